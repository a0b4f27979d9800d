/*
 * Turns a theme's scope rules into one format per element by letting sample tokens vote on the
 * colour. reduceEditorTheme first settles the page's colours, then builds a ScopeMatcher, which
 * sorts the rules and loads them into a tree of TrieNodes keyed by the dotted parts of scope
 * names. For each probe's stack, formatOf goes from the outermost scope inward, gets the tree's
 * rules for that scope, best first, and applies the first whose parent scopes fit. Rules must go
 * in sorted, because a new node copies what its parent node holds at that moment; once the matcher
 * is built, the tree is only read.
 */
#include "ScopeRules.h"

#include "Color.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string_view>

namespace tintwell {

namespace {

// The stacks the editor's C++ grammar gives tokens of each element (outermost scope first).
struct Probe {
    Element element;
    std::string_view stack;
};
// The trailing space matters: stackOf puts this straight before the rest of the stack and then
// splits at spaces, so without it two scope names would fuse into one.
constexpr std::string_view ns = "source.cpp meta.block.namespace.cpp meta.body.namespace.cpp ";
// Each entry is one vote for its element's colour in reduceEditorTheme, so adding or repeating one
// shifts the result, and the order decides ties. Every element but Normal needs at least one
// entry.
constexpr std::array probes = {
    Probe{Element::Comment,
          "source.cpp comment.line.double-slash.cpp punctuation.definition.comment.cpp"},
    Probe{Element::Comment, "source.cpp comment.line.double-slash.cpp"},
    Probe{Element::Comment, "source.cpp comment.block.cpp"},
    Probe{Element::Keyword, "source.cpp meta.block.namespace.cpp meta.head.namespace.cpp "
                            "keyword.other.namespace.definition.cpp "
                            "storage.type.namespace.definition.cpp"},
    Probe{Element::Keyword, "@meta.function.definition.cpp storage.modifier.constexpr.cpp"},
    Probe{Element::Keyword, "@meta.function.definition.cpp meta.qualified-type.cpp "
                            "storage.type.primitive.cpp storage.type.built-in.primitive.cpp"},
    Probe{Element::Keyword, "@meta.function.definition.cpp meta.body.function.definition.cpp "
                            "keyword.control.if.cpp"},
    Probe{Element::Keyword, "@meta.function.definition.cpp meta.body.function.definition.cpp "
                            "keyword.control.return.cpp"},
    Probe{Element::Keyword, "@meta.function.definition.cpp meta.body.function.definition.cpp "
                            "constant.language.true.cpp"},
    Probe{Element::Keyword, "@meta.function.definition.cpp meta.body.function.definition.cpp "
                            "meta.block.cpp keyword.operator.wordlike.cpp "
                            "keyword.operator.cast.static_cast.cpp"},
    Probe{Element::Keyword, "@meta.block.class.cpp meta.head.class.cpp storage.type.class.cpp"},
    Probe{Element::Numbers, "@meta.function.definition.cpp meta.body.function.definition.cpp "
                            "constant.numeric.decimal.cpp"},
    Probe{Element::Numbers, "@meta.function.definition.cpp meta.body.function.definition.cpp "
                            "meta.parens.cpp constant.numeric.hexadecimal.cpp"},
    Probe{Element::Numbers, "@meta.function.definition.cpp meta.body.function.definition.cpp "
                            "meta.assignment.cpp constant.numeric.exponent.decimal.cpp"},
    Probe{Element::Pragma,
          "source.cpp meta.preprocessor.include.cpp keyword.control.directive.include.cpp"},
    Probe{Element::Pragma,
          "source.cpp meta.preprocessor.include.cpp keyword.control.directive.include.cpp "
          "punctuation.definition.directive.cpp"},
    Probe{Element::Pragma,
          "source.cpp meta.preprocessor.macro.cpp keyword.control.directive.define.cpp"},
    Probe{Element::Text, "@meta.function.definition.cpp meta.body.function.definition.cpp "
                         "meta.assignment.cpp string.quoted.double.cpp"},
    Probe{Element::Text, "@meta.function.definition.cpp meta.body.function.definition.cpp "
                         "string.quoted.single.cpp"},
    Probe{Element::Text, "@meta.function.definition.cpp meta.body.function.definition.cpp "
                         "string.quoted.double.raw.cpp"},
};

// Keeps empty parts: two separators in a row give an empty string between them, and an empty text
// gives one empty string rather than no parts. A caller that wants an empty list for an empty text
// has to test for it first.
std::vector<std::string> split(std::string_view text, char by) {
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t at = text.find(by);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// "@" stands for the namespace body the stacks inside a function share.
std::vector<std::string> stackOf(std::string_view written) {
    std::string full(written);
    if (full.starts_with('@')) full = std::string(ns) + full.substr(1);
    return split(full, ' ');
}

// A selector word matches a scope that is it or starts with it and a dot.
bool matchesScope(std::string_view scope, std::string_view selector) {
    // The dot test keeps matches to whole name parts: "string" matches "string.quoted.double.cpp"
    // but not "strings.cpp". The size test comes first so that the index stays inside the scope.
    return scope == selector || (scope.size() > selector.size() && scope.starts_with(selector) &&
                                 scope[selector.size()] == '.');
}

// A rule as it sits in the tree of scope names, with the properties it took from the less
// specific rules above it.
struct TrieRule {
    // The number of dotted parts in the selector that last wrote this rule: 2 for "string.quoted".
    // A copy inherited by a deeper node keeps its old depth until a rule for that node overwrites
    // it.
    int scopeDepth = 0;
    std::vector<std::string> parentScopes; // innermost first
    int fontStyle = unsetFontStyle;
    std::optional<std::uint32_t> foreground, background;

    // Lays a rule over what is already here: a value the new rule leaves unset stays as inherited,
    // while the depth is taken in any case. After "comment" sets a colour and "comment.line" only
    // italic, the node for "comment.line" has both, at depth 2.
    void acceptOverwrite(int depth, int style, std::optional<std::uint32_t> fg,
                         std::optional<std::uint32_t> bg) {
        scopeDepth = depth;
        if (style != unsetFontStyle) fontStyle = style;
        if (fg) foreground = fg;
        if (bg) background = bg;
    }
};

// The more specific first: the deeper match, then longer parent scope names one by one, then
// more parent scopes.
bool moreSpecific(const TrieRule& a, const TrieRule& b) {
    if (a.scopeDepth != b.scopeDepth) return a.scopeDepth > b.scopeDepth;
    std::size_t i = 0, j = 0;
    for (;;) {
        // A ">" only marks the name after it as a direct parent, so it is skipped here and lengths
        // are compared name with name.
        if (i < a.parentScopes.size() && a.parentScopes[i] == ">") ++i;
        if (j < b.parentScopes.size() && b.parentScopes[j] == ">") ++j;
        if (i >= a.parentScopes.size() || j >= b.parentScopes.size()) break;
        // Length stands for precision: at the same depth, the parent "source.cpp" (10 characters)
        // beats "source" (6). The innermost parents are compared first, and the first difference
        // decides.
        if (a.parentScopes[i].size() != b.parentScopes[j].size())
            return a.parentScopes[i].size() > b.parentScopes[j].size();
        ++i;
        ++j;
    }
    // Here one list has run out with equal lengths so far. The sizes include the ">" entries, so
    // "meta > string" (two entries) goes before "meta string" (one), and a rule with parents goes
    // before one without.
    return a.parentScopes.size() > b.parentScopes.size();
}

// One node per dotted part of a scope name. main_ is the rule that asks for no parent scopes,
// withParents_ holds one rule per distinct parent list, and both already include what was
// inherited from the nodes above.
class TrieNode {
public:
    explicit TrieNode(TrieRule main, std::vector<TrieRule> withParents = {})
        : main_(std::move(main)), withParents_(std::move(withParents)) {}

    // Uses up one dotted part per level: "string.quoted" at depth 0 goes to the child "string"
    // with "quoted" at depth 1, then to the child "quoted" with an empty rest at depth 2, where it
    // is stored.
    void insert(int depth, std::string_view scope, const std::vector<std::string>* parents,
                int style, std::optional<std::uint32_t> fg, std::optional<std::uint32_t> bg) {
        if (scope.empty()) {
            insertHere(depth, parents, style, fg, bg);
            return;
        }
        const std::size_t dot = scope.find('.');
        const std::string head(scope.substr(0, dot));
        const std::string_view tail =
            dot == std::string_view::npos ? std::string_view() : scope.substr(dot + 1);
        auto& child = children_[head];
        // A child starts as a copy of this node's rules, and later changes here do not reach it. A
        // rule for "comment" therefore has to go in before one for "comment.line", which the sort
        // by parsedBefore ensures.
        if (!child) child = std::make_unique<TrieNode>(main_, withParents_);
        child->insert(depth + 1, tail, parents, style, fg, bg);
    }

    // Goes down as far as the tree knows the name and answers from there: with rules for "comment"
    // only, "comment.line.cpp" gets the rules of the node "comment". The result is never empty, as
    // main_ is always part of it.
    std::vector<TrieRule> match(std::string_view scope) const {
        if (!scope.empty()) {
            const std::size_t dot = scope.find('.');
            const auto child = children_.find(std::string(scope.substr(0, dot)));
            if (child != children_.end())
                return child->second->match(dot == std::string_view::npos ? std::string_view()
                                                                          : scope.substr(dot + 1));
        }
        std::vector<TrieRule> rules = withParents_;
        rules.push_back(main_);
        // Needed because an inherited rule with parents can be shallower than main_: "source
        // comment" has depth 1, so in the node "comment.line" a plain rule of depth 2 has to come
        // before it.
        std::stable_sort(rules.begin(), rules.end(), moreSpecific);
        return rules;
    }

private:
    void insertHere(int depth, const std::vector<std::string>* parents, int style,
                    std::optional<std::uint32_t> fg, std::optional<std::uint32_t> bg) {
        if (!parents) {
            main_.acceptOverwrite(depth, style, fg, bg);
            return;
        }
        // The same parent list again means the same selector, so the later rule overwrites the
        // earlier one instead of standing beside it.
        for (TrieRule& r : withParents_)
            if (r.parentScopes == *parents) {
                r.acceptOverwrite(depth, style, fg, bg);
                return;
            }
        // Values the rule leaves unset come from main_ as it is now, which is why parsedBefore
        // puts the rule without parents ahead of those with parents for the same scope.
        withParents_.push_back({depth, *parents, style == unsetFontStyle ? main_.fontStyle : style,
                                fg ? fg : main_.foreground, bg ? bg : main_.background});
    }

    TrieRule main_;
    std::vector<TrieRule> withParents_;
    std::map<std::string, std::unique_ptr<TrieNode>> children_;
};

// Whether the outer scopes (innermost first) hold the rule's parent scopes in order.
bool matchesParents(const std::vector<std::string>& outer,
                    const std::vector<std::string>& parents) {
    // Moves outward only: each parent name takes the nearest fitting scope beyond the last one
    // taken, and that choice is not revisited. An empty parent list fits any stack.
    std::size_t at = 0; // into outer, counting outward
    for (std::size_t n = 0; n < parents.size(); ++n) {
        std::string_view selector = parents[n];
        bool child = false;
        // The list runs innermost first, so "meta > string" arrives as ">", "meta": the mark comes
        // before the name it binds. That name must then match the very next scope outward, with
        // none skipped. A mark with no name after it never matches.
        if (selector == ">") {
            if (n + 1 == parents.size()) return false;
            selector = parents[++n];
            child = true;
        }
        while (at < outer.size() && !matchesScope(outer[at], selector)) {
            if (child) return false;
            ++at;
        }
        if (at >= outer.size()) return false;
        ++at;
    }
    return true;
}

// A rule prepared for sorting: the last name of its path, and the names before it turned round. It
// points into the caller's rules, so it must not outlive them.
struct ParsedRule {
    std::string scope;
    std::optional<std::vector<std::string>> parentScopes;
    std::size_t index;
    const ScopeRule* rule;
};

// The insertion order the tree relies on. A name sorts before its own extensions ("comment" before
// "comment.line"), a rule without parents before those with, and equal selectors keep the order
// written, so that the later one overwrites.
bool parsedBefore(const ParsedRule& a, const ParsedRule& b) {
    if (a.scope != b.scope) return a.scope < b.scope;
    const bool aHas = a.parentScopes.has_value(), bHas = b.parentScopes.has_value();
    if (aHas != bHas) return !aHas;
    if (aHas) {
        if (a.parentScopes->size() != b.parentScopes->size())
            return a.parentScopes->size() < b.parentScopes->size();
        if (*a.parentScopes != *b.parentScopes) return *a.parentScopes < *b.parentScopes;
    }
    return a.index < b.index;
}

class ScopeMatcher {
public:
    ScopeMatcher(const std::vector<ScopeRule>& rules, std::uint32_t foreground,
                 std::uint32_t background) {
        std::vector<ParsedRule> parsed;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const std::vector<std::string>& path = rules[i].path;
            ParsedRule p{path.empty() ? std::string() : path.back(), std::nullopt, i, &rules[i]};
            // For the path "source.cpp meta.block string" the scope is "string" and the parents
            // are "meta.block", "source.cpp". A path of one name leaves the parents unset, which
            // sends the rule to main_.
            if (path.size() > 1) p.parentScopes.emplace(path.rbegin() + 1, path.rend());
            parsed.push_back(std::move(p));
        }
        std::stable_sort(parsed.begin(), parsed.end(), parsedBefore);
        // The font style starts at 0, not unset, so that formatOf has a definite style to begin
        // with. The colours are always present for the same reason: formatOf reads the foreground
        // without a check.
        defaults_ = {0, {}, 0, foreground, background};
        std::size_t first = 0;
        // Rules without a scope sort to the front, as the empty string comes before any name. They
        // change the defaults, a later one over an earlier one, and do not enter the tree.
        for (; first < parsed.size() && parsed[first].scope.empty(); ++first) {
            const ScopeRule& r = *parsed[first].rule;
            if (r.fontStyle != unsetFontStyle) defaults_.fontStyle = r.fontStyle;
            if (r.foreground) defaults_.foreground = r.foreground;
            if (r.background) defaults_.background = r.background;
        }
        for (std::size_t i = first; i < parsed.size(); ++i) {
            const ScopeRule& r = *parsed[i].rule;
            root_.insert(0, parsed[i].scope,
                         parsed[i].parentScopes ? &*parsed[i].parentScopes : nullptr, r.fontStyle,
                         r.foreground, r.background);
        }
    }

    const TrieRule& defaults() const { return defaults_; }

    // The element format a token of that stack gets: each scope's match, outermost first,
    // overrides what it sets.
    ElementFormat formatOf(const std::vector<std::string>& stack) const {
        int style = defaults_.fontStyle;
        std::uint32_t color = *defaults_.foreground;
        std::vector<std::string> outer; // innermost first
        // An inner scope overrides only what its rule sets: an unset font style keeps the outer
        // bold, while a style of 0 clears it. A scope the tree does not know gets the root's rule,
        // which sets nothing.
        for (const std::string& scope : stack) {
            for (const TrieRule& r : root_.match(scope))
                if (matchesParents(outer, r.parentScopes)) {
                    if (r.fontStyle != unsetFontStyle) style = r.fontStyle;
                    if (r.foreground) color = *r.foreground;
                    break;
                }
            // Added only after the scope has been matched, so a scope never counts as its own
            // parent. Inserting at the front keeps the list innermost first, as the parent lists
            // are.
            outer.insert(outer.begin(), scope);
        }
        return {static_cast<std::uint8_t>((style & boldStyle) != 0),
                static_cast<std::uint8_t>((style & italicStyle) != 0),
                static_cast<std::uint8_t>((style & underlineStyle) != 0), 0,
                static_cast<TColor>(color)};
    }

private:
    TrieRule defaults_;
    TrieNode root_{TrieRule{}};
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::uint32_t> editorColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    std::array<int, 3> rgb{};
    // Checks the alpha digits too: they are dropped from the result, but a bad one still rejects
    // the whole text. The arithmetic below can then rely on digits from 0 to 15.
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (hexDigit(digits[i]) < 0) return std::nullopt;
    // A short form doubles each digit, and 17 times a digit does that: F gives 255 and 8 gives
    // 136. "#F80" thus becomes 0x0088FF, with red in the lowest byte.
    for (std::size_t c = 0; c < 3; ++c)
        rgb[c] = digits.size() <= 4 ? hexDigit(digits[c]) * 17
                                    : hexDigit(digits[2 * c]) * 16 + hexDigit(digits[2 * c + 1]);
    return static_cast<std::uint32_t>(rgb[0] | rgb[1] << 8 | rgb[2] << 16);
}

// Appends one rule per selector, each a copy of `style` with its own path. A blank selector gives
// a rule with an empty path, which sets the theme's defaults; an empty list appends nothing.
void addSelectors(std::vector<ScopeRule>& rules, const ScopeRule& style,
                  const std::vector<std::string>& selectors) {
    for (const std::string& selector : selectors) {
        ScopeRule r = style;
        const std::size_t first = selector.find_first_not_of(" \t\r\n");
        const std::size_t last = selector.find_last_not_of(" \t\r\n");
        const std::string_view trimmed =
            first == std::string::npos ? std::string_view()
                                       : std::string_view(selector).substr(first, last - first + 1);
        r.path = trimmed.empty() ? std::vector<std::string>{} : split(trimmed, ' ');
        rules.push_back(std::move(r));
    }
}

ReducedTheme reduceEditorTheme(const EditorTheme& theme) {
    std::optional<std::uint32_t> foreground = theme.editorForeground;
    std::optional<std::uint32_t> background = theme.editorBackground;
    // Has to come before the choice of dark or light, as a rule without a scope can replace the
    // page colour that choice may rest on. The last such rule that sets a colour wins.
    for (const ScopeRule& r : theme.rules)
        if (r.path.empty()) {
            if (r.foreground) foreground = r.foreground;
            if (r.background) background = r.background;
        }
    // The theme's own word goes first, then the luminance of its page. With neither given the
    // theme counts as light, and the fallback colours below follow from that.
    const bool dark = theme.dark ? *theme.dark : background && relativeLuminance(*background) < 0.5;
    if (!foreground) foreground = dark ? 0xBBBBBBu : 0x333333u;
    if (!background) background = dark ? 0x1E1E1Eu : 0xFEFFFFu;

    const ScopeMatcher matcher(theme.rules, *foreground, *background);
    ReducedTheme out{};
    out.dark = dark;
    out.background = *background;
    out.formats[static_cast<std::size_t>(toInt(Element::Normal))] = {
        0, 0, 0, 0, static_cast<TColor>(*foreground)};
    for (int e = 1; e < elementCount; ++e) {
        const Element element = elementFromInt(e);
        std::vector<ElementFormat> got;
        for (const Probe& p : probes)
            if (p.element == element) got.push_back(matcher.formatOf(stackOf(p.stack)));
        const auto count = [&](TColor c) {
            return std::ranges::count_if(got, [c](const ElementFormat& f) { return f.color == c; });
        };
        // The vote counts colours only; the font style comes with the first probe that got the
        // winning colour. Only a strictly higher count replaces the best: colours A, B, B give the
        // second probe's format, while A, B, C keep the first's.
        const ElementFormat* best = &got.front();
        for (const ElementFormat& f : got)
            if (count(f.color) > count(best->color)) best = &f;
        out.formats[static_cast<std::size_t>(e)] = *best;
    }
    return out;
}

} // namespace tintwell

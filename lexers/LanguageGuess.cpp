// The guess weighs many small pieces of evidence instead of trusting one marker: real code
// quotes the other language in comments and strings, and a window of a few lines may hold
// none of the strong markers. One pass, no allocation. What cannot tell the languages apart
// (shared words such as "if" or "const", prose) counts for neither; comments whose opener
// only one language has are skipped once counted, so that code quoted in them is not.
#include "LanguageGuess.h"

#include "CharClass.h"
#include "core/Ascii.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tintwell {
namespace {

constexpr std::size_t readLimit = 64 * 1024;

struct Points {
    std::int8_t cpp = 0;
    std::int8_t pascal = 0;
};
constexpr Points cpp(int n) {
    return {static_cast<std::int8_t>(n), 0};
}
constexpr Points pascal(int n) {
    return {0, static_cast<std::int8_t>(n)};
}

// Words that are code in one language only. Pascal words match in any case, C++ words only
// as written: C++ is case-sensitive, and "Char" or "Void" would be Pascal names.
struct WordEvidence {
    std::string_view word; // lower case
    Points points;
    // A Pascal word that may stand where a value does ("nil", type names, operators). The
    // others are statement or declaration words: next to "(", "," or "=" they are names.
    bool operand = false;
};
constexpr WordEvidence wordEvidence[] = {
    {"begin", pascal(2)},
    {"end", pascal(1)},
    {"procedure", pascal(3)},
    {"function", pascal(1)},
    {"then", pascal(2)},
    {"unit", pascal(1)},
    {"uses", pascal(2)},
    {"interface", pascal(1)},
    {"implementation", pascal(3)},
    {"var", pascal(1)},
    {"program", pascal(1)},
    {"record", pascal(1)},
    {"nil", pascal(2), true},
    {"downto", pascal(3)},
    {"repeat", pascal(1)},
    {"until", pascal(1)},
    {"inherited", pascal(3)},
    {"initialization", pascal(3)},
    {"finalization", pascal(3)},
    {"div", pascal(1), true},
    {"mod", pascal(1), true},
    {"shl", pascal(2), true},
    {"shr", pascal(2), true},
    {"xor", pascal(1), true},
    {"and", pascal(1), true},
    {"or", pascal(1), true},
    {"not", pascal(1), true},
    {"of", pascal(1)},
    {"with", pascal(1)},
    {"integer", pascal(1), true},
    {"longint", pascal(2), true},
    {"cardinal", pascal(1), true},
    {"boolean", pascal(1), true},
    {"pchar", pascal(2), true},
    {"ansistring", pascal(2), true},
    {"longword", pascal(2), true},
    {"sizeint", pascal(2), true},
    {"ptrint", pascal(2), true},
    {"constructor", pascal(1)},
    {"destructor", pascal(2)},
    {"published", pascal(2)},
    {"resourcestring", pascal(3)},
    {"exit", pascal(1)},
    {"external", pascal(1)},
    {"property", pascal(2)},
    {"absolute", pascal(2)},
    {"overload", pascal(2)},
    {"stdcall", pascal(2)},
    {"cdecl", pascal(1)},
    {"raise", pascal(2)},
    {"except", pascal(2)},
    {"finally", pascal(2)},
    {"self", pascal(1), true},
    {"void", cpp(2)},
    {"struct", cpp(2)},
    {"typedef", cpp(3)},
    {"return", cpp(2)},
    {"unsigned", cpp(2)},
    {"namespace", cpp(3)},
    {"template", cpp(3)},
    {"typename", cpp(3)},
    {"switch", cpp(1)},
    {"enum", cpp(1)},
    {"extern", cpp(1)},
    {"union", cpp(1)},
    {"static", cpp(1)},
    {"int", cpp(1)},
    {"long", cpp(1)},
    {"nullptr", cpp(2)},
    {"std", cpp(2)},
    {"bool", cpp(1)},
    {"this", cpp(1)},
    {"delete", cpp(1)},
    {"volatile", cpp(1)},
    {"friend", cpp(2)},
    {"explicit", cpp(2)},
    {"constexpr", cpp(3)},
    {"noexcept", cpp(3)},
    {"using", cpp(1)},
    {"auto", cpp(1)},
    {"decltype", cpp(3)},
    {"static_cast", cpp(3)},
    {"reinterpret_cast", cpp(3)},
    {"consteval", cpp(3)},
    {"constinit", cpp(3)},
    {"co_await", cpp(3)},
    {"co_return", cpp(3)},
    {"co_yield", cpp(3)},
    {"static_assert", cpp(3)},
    {"char8_t", cpp(3)},
    {"reintroduce", pascal(3)},
    {"const_cast", cpp(3)},
    {"size_t", cpp(1)},
    {"throw", cpp(2)},
    {"catch", cpp(2)},
    {"float", cpp(1)},
    {"short", cpp(1)},
    {"signed", cpp(1)},
};

constexpr std::size_t longestWord = 16;
static_assert(std::all_of(std::begin(wordEvidence), std::end(wordEvidence),
                          [](const WordEvidence& e) { return e.word.size() <= longestWord; }));

// Two-byte operators that one language has and the other does not. A doubled byte counts
// only where it stands alone: "=====" and "||||" are banners, not comparisons.
struct OperatorEvidence {
    std::string_view op;
    Points points;
};
constexpr OperatorEvidence operatorEvidence[] = {
    {":=", pascal(2)}, {"<>", pascal(1)}, {"::", cpp(3)}, {"->", cpp(2)},
    {"!=", cpp(2)},    {"==", cpp(2)},    {"&&", cpp(2)}, {"||", cpp(2)},
    {"++", cpp(1)},    {"*/", cpp(3)},    {"};", cpp(1)}, {"*}", pascal(3)},
};

constexpr chars::ByteSet operatorStarts = [] {
    chars::ByteSet set{};
    for (const OperatorEvidence& e : operatorEvidence)
        set[static_cast<unsigned char>(e.op[0])] = true;
    return set;
}();

// Preprocessor directives, which open a C++ line when "#" starts it.
constexpr std::string_view directives[] = {"include", "define", "if",     "ifdef", "ifndef",
                                           "endif",   "else",   "elif",   "undef", "pragma",
                                           "error",   "line",   "warning"};

// Words that stand alone on a line to open a Pascal section or block. C++ would follow
// "public" with a colon and never writes the others alone.
constexpr std::string_view sectionWords[] = {"type",           "var",   "begin",   "interface",
                                             "implementation", "const", "private", "public",
                                             "protected"};

// Open addressing over the lowered word: one hash and usually one comparison per word.
constexpr std::size_t slotCount = 256;

constexpr std::uint32_t wordHash(std::string_view w) {
    std::uint32_t h = 2166136261u;
    for (char c : w)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr auto slots = [] {
    std::array<std::int16_t, slotCount> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < std::size(wordEvidence); ++i) {
        std::size_t slot = wordHash(wordEvidence[i].word) % slotCount;
        while (table[slot] >= 0)
            slot = (slot + 1) % slotCount;
        table[slot] = static_cast<std::int16_t>(i);
    }
    return table;
}();

const WordEvidence* findWord(std::string_view lowered) {
    for (std::size_t slot = wordHash(lowered) % slotCount; slots[slot] >= 0;
         slot = (slot + 1) % slotCount) {
        const WordEvidence& e = wordEvidence[static_cast<std::size_t>(slots[slot])];
        if (e.word == lowered) return &e;
    }
    return nullptr;
}

constexpr chars::ByteSet hexDigits = chars::withHexLetters(chars::byteSet(chars::isDigit));

// Bytes that mark code, or the end of the line, inside braces.
constexpr chars::ByteSet notInProse = chars::byteSet([](unsigned char c) {
    return c == ';' || c == '=' || c == '(' || c == '"' || c == '{' || c == '\n' || c == '\r';
});

constexpr bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// A byte of the text, or 0 past its end.
unsigned char byteAt(std::string_view t, std::size_t i) {
    return i < t.size() ? static_cast<unsigned char>(t[i]) : 0;
}
std::size_t skipBlanks(std::string_view t, std::size_t i) {
    while (i < t.size() && isBlank(static_cast<unsigned char>(t[i])))
        ++i;
    return i;
}
std::size_t skipWord(std::string_view t, std::size_t i) {
    while (i < t.size() && chars::isWordChar(static_cast<unsigned char>(t[i])))
        ++i;
    return i;
}
bool lineEndsAt(std::string_view t, std::size_t i) {
    return i >= t.size() || chars::isLineEnd(static_cast<unsigned char>(t[i]));
}

// The word in lower case, in `buffer`; empty when it is too long to be evidence.
std::string_view lowered(std::string_view word, std::array<char, longestWord>& buffer) {
    if (word.size() > buffer.size()) return {};
    for (std::size_t i = 0; i < word.size(); ++i)
        buffer[i] = lowerAscii(word[i]);
    return {buffer.data(), word.size()};
}

// Closers of raw literals and text blocks, which a text opens with any delimiter or number
// of quotes: once found missing from some place on, they are missing from any later place
// too, so that stray openers do not search the rest of the text again and again.
struct Missing {
    std::string_view opener; // the raw literal's delimiter, or the text block's quotes
    std::size_t from = std::string_view::npos;
};

bool knownMissing(const std::array<Missing, 4>& missing, std::string_view opener, std::size_t at) {
    return std::any_of(missing.begin(), missing.end(), [&](const Missing& m) {
        return m.from != std::string_view::npos && m.from <= at && m.opener == opener;
    });
}

void noteMissing(std::array<Missing, 4>& missing, std::string_view opener, std::size_t from) {
    std::rotate(missing.rbegin(), missing.rbegin() + 1, missing.rend());
    missing.front() = {opener, from};
}

class Evidence {
public:
    explicit Evidence(std::string_view text) : text_(text.substr(0, readLimit)) {}

    Language decide(Language fallback) {
        while (at_ < text_.size())
            step();
        if (braceEndedLine_) add(cpp(1));
        if (cpp_ == pascal_) return fallback;
        return cpp_ > pascal_ ? Language::Cpp : Language::Delphi;
    }

private:
    void add(Points p) {
        cpp_ += p.cpp;
        pascal_ += p.pascal;
    }
    unsigned char peek(std::size_t ahead = 0) const { return byteAt(text_, at_ + ahead); }

    void step();
    bool lineStart();
    bool directiveLine();
    bool commentStars() const;
    bool sectionWordLine() const;
    void word();
    bool operandPosition(std::size_t start) const;
    void punctuation();
    bool comment();
    bool operatorPair();
    bool resultTypeFollows() const;
    bool declaredType() const;
    bool pointerType() const;
    bool bracedProse();
    void apostropheLiteral();
    bool digitSeparator() const;
    bool rawLiteral(std::string_view prefix);
    bool textBlock();
    void skipQuoted(unsigned char quote);
    void skipPast(std::string_view closer);
    // Up to the line end, which then starts the next line.
    void skipLine() { at_ = std::min(text_.find('\n', at_), text_.size()); }
    std::size_t findCloser(std::string_view closer);

    std::string_view text_;
    std::size_t at_ = 0;
    bool atLineStart_ = true;
    bool starRun_ = false;        // the line before began as a comment's star column
    bool braceEndedLine_ = false; // the line before ended with "{"
    int cpp_ = 0;
    int pascal_ = 0;

    // The last place found for each closer, so that stray openers do not search the rest
    // of the text again and again.
    struct Found {
        std::string_view closer;
        std::size_t at = 0;
    };
    std::array<Found, 4> found_{};
    std::array<Missing, 4> missingRaw_{};   // raw literals' delimiters
    std::array<Missing, 4> missingBlock_{}; // text blocks' quotes
};

void Evidence::step() {
    const unsigned char c = peek();
    if (chars::isLineEnd(c)) {
        atLineStart_ = true;
        ++at_;
        return;
    }
    if (isBlank(c)) {
        at_ = skipBlanks(text_, at_);
        return;
    }
    if (atLineStart_) {
        atLineStart_ = false;
        if (lineStart()) return;
    }
    if (chars::isWordStart(c))
        word();
    else
        punctuation();
}

// The first byte of a line that is not blank.
bool Evidence::lineStart() {
    // A "{" that ended the line before opened a C++ block, unless a comment's star column
    // follows it: then it opened a Pascal comment written in the C style.
    const bool afterBrace = braceEndedLine_;
    braceEndedLine_ = false;
    const bool stars = commentStars();
    if (afterBrace) add(stars ? pascal(3) : cpp(1));
    const bool wasRun = starRun_;
    starRun_ = stars;
    if (stars) {
        // One piece of evidence per comment block, however long.
        if (!wasRun && !afterBrace) add(cpp(3));
        skipLine();
        return true;
    }
    if (wasRun && peek() == '}') add(pascal(5)); // the star column closed by a brace
    if (peek() == '#') return directiveLine();
    if (sectionWordLine()) add(pascal(2));
    return false;
}

bool Evidence::directiveLine() {
    const std::size_t name = skipBlanks(text_, at_ + 1);
    const std::string_view found = text_.substr(name, skipWord(text_, name) - name);
    if (std::find(std::begin(directives), std::end(directives), found) == std::end(directives))
        return false;
    add(cpp(4));
    skipLine();
    return true;
}

// "*" or "**" and a blank: a C block comment's continued line ("**" is a house style of
// its own). A longer run of stars is a banner, which Pascal writes too.
bool Evidence::commentStars() const {
    std::size_t n = 0;
    while (peek(n) == '*')
        ++n;
    const unsigned char after = peek(n);
    return (n == 1 || n == 2) &&
           (isBlank(after) || lineEndsAt(text_, at_ + n) || (n == 1 && after == '/'));
}

bool Evidence::sectionWordLine() const {
    const std::size_t end = skipWord(text_, at_);
    if (end == at_ || !lineEndsAt(text_, skipBlanks(text_, end))) return false;
    std::array<char, longestWord> buffer;
    const std::string_view w = lowered(text_.substr(at_, end - at_), buffer);
    return std::find(std::begin(sectionWords), std::end(sectionWords), w) != std::end(sectionWords);
}

void Evidence::word() {
    const std::size_t start = at_;
    at_ = skipWord(text_, at_);
    const std::string_view w = text_.substr(start, at_ - start);
    // A member or a qualified name is an identifier, whatever it is called.
    const std::string_view lead =
        text_.substr(start >= 2 ? start - 2 : 0, std::min<std::size_t>(start, 2));
    if (lead.ends_with('.') || lead == "::" || lead == "->") return;
    // "public:" labels a C++ class section; Pascal writes the word alone.
    if ((w == "public" || w == "private" || w == "protected") && peek() == ':' && peek(1) != ':')
        add(cpp(2));
    if (peek() == '"' && rawLiteral(w)) return;
    if (w == "strict") {
        // "strict private" and "strict protected" open Delphi class sections.
        const std::size_t next = skipBlanks(text_, at_);
        const std::string_view after = text_.substr(next, skipWord(text_, next) - next);
        if (after == "private" || after == "protected") add(pascal(3));
    }
    std::array<char, longestWord> buffer;
    const std::string_view lower = lowered(w, buffer);
    const WordEvidence* e = lower.empty() ? nullptr : findWord(lower);
    if (!e) return;
    if (e->points.cpp && lower == w) add(e->points);
    // begin() and end() are C++ iterators, not Pascal blocks.
    if (e->points.pascal && peek() != '(' && (e->operand || !operandPosition(start))) {
        add(e->points);
        if (e->word == "end" && (peek() == ';' || peek() == '.')) add(pascal(1));
    }
}

// Between "(" or "," and ")", "," or "=": where a name or a value stands, not a keyword.
bool Evidence::operandPosition(std::size_t start) const {
    std::size_t before = start;
    while (before > 0 && isBlank(byteAt(text_, before - 1)))
        --before;
    const unsigned char prior = before > 0 ? byteAt(text_, before - 1) : 0;
    const unsigned char next = peek(skipBlanks(text_, at_) - at_);
    return prior == '(' || prior == ',' || next == ')' || next == ',' ||
           (next == '=' && peek(skipBlanks(text_, at_) - at_ + 1) != '=');
}

void Evidence::punctuation() {
    if (comment() || operatorPair()) return;
    const unsigned char c = peek();
    const unsigned char n = peek(1);
    ++at_;
    if (c == '"') {
        add(cpp(1));
        skipQuoted('"');
    } else if (c == '\'') {
        if (digitSeparator())
            add(cpp(2));
        else if (!textBlock())
            apostropheLiteral();
    } else if (c == '{') {
        if (lineEndsAt(text_, skipBlanks(text_, at_)))
            braceEndedLine_ = true; // the next line tells what it opened
        else if (bracedProse())
            add(pascal(2));
    } else if (c == ')') {
        if (resultTypeFollows()) add(pascal(2));
    } else if (c == ':') {
        if (declaredType()) add(pascal(1));
    } else if (c == '^') {
        if (chars::isWordStart(n) && pointerType()) add(pascal(2));
    } else if (c == '#') {
        if (chars::isDigit(n) || n == '$') add(pascal(1)); // a character code: #13, #$0D
    } else if (c == '$') {
        if (hexDigits[n]) add(pascal(1)); // a hexadecimal number: $FF
    }
}

// Comments and directives whose openers one language has: counted, then skipped. Where a
// closer does not come, only the rest of the line is skipped, so that a stray opener in
// prose cannot hide the code after it. "//" is both languages' and skipped uncounted.
bool Evidence::comment() {
    const unsigned char c = peek();
    const unsigned char n = peek(1);
    if (c == '/' && n == '/') {
        skipLine();
    } else if (c == '/' && n == '*') {
        add(cpp(3));
        skipPast("*/");
    } else if (c == '{' && n == '$') {
        add(pascal(5));
        skipPast("}");
    } else if (c == '(' && n == '*' &&
               (isBlank(peek(2)) || peek(2) == '*' || lineEndsAt(text_, at_ + 2))) {
        // "(*p)" is C; a Pascal comment leaves room after its opener.
        add(pascal(3));
        skipPast("*)");
    } else {
        return false;
    }
    return true;
}

bool Evidence::operatorPair() {
    const unsigned char c = peek();
    if (!operatorStarts[c]) return false;
    const unsigned char n = peek(1);
    for (const OperatorEvidence& e : operatorEvidence) {
        if (c != static_cast<unsigned char>(e.op[0]) || n != static_cast<unsigned char>(e.op[1]))
            continue;
        const bool doubled = c == n;
        const bool inRun = doubled && (peek(2) == n || (at_ > 0 && byteAt(text_, at_ - 1) == c));
        if (!inRun) add(e.points);
        at_ += 2;
        return true;
    }
    return false;
}

// "): Type;" ends a Pascal function heading.
bool Evidence::resultTypeFollows() const {
    const std::size_t colon = skipBlanks(text_, at_);
    if (byteAt(text_, colon) != ':' || byteAt(text_, colon + 1) == ':') return false;
    const std::size_t type = skipBlanks(text_, colon + 1);
    const std::size_t end = skipWord(text_, type);
    return end != type && byteAt(text_, skipBlanks(text_, end)) == ';';
}

// "name: Type;" or "name: Type)": a Pascal declaration. The C++ look-alikes are the end of
// a conditional expression ("a ? b : c;"), labels ("default: break;") and the range of a
// for loop ("for (auto x : items)"), written with a blank before the colon, so ")" counts
// only after a name that the colon follows directly.
bool Evidence::declaredType() const {
    const std::size_t colon = at_ - 1;
    std::size_t name = colon;
    while (name > 0 && isBlank(byteAt(text_, name - 1)))
        --name;
    if (name == 0 || !chars::isWordChar(byteAt(text_, name - 1))) return false;
    for (std::size_t i = colon; i > 0 && text_[i - 1] != '\n';)
        if (text_[--i] == '?') return false;
    const std::size_t type = skipBlanks(text_, at_);
    const std::size_t end = skipWord(text_, type);
    if (end == type || !chars::isWordStart(byteAt(text_, type))) return false;
    const std::string_view typeName = text_.substr(type, end - type);
    if (typeName == "break" || typeName == "return") return false;
    const unsigned char next = byteAt(text_, skipBlanks(text_, end));
    return next == ';' || (next == ')' && name == colon);
}

// "^Name" right after ":" or "=" is a Pascal pointer type; in C "^" only follows operands.
bool Evidence::pointerType() const {
    std::size_t i = at_ - 1; // the "^"
    while (i > 0 && isBlank(byteAt(text_, i - 1)))
        --i;
    return i > 0 && (text_[i - 1] == ':' || text_[i - 1] == '=');
}

// "{ some words }" on one line: Pascal comment prose. A C++ brace list has commas,
// semicolons or operators between its words, not only blanks. Skipped when taken.
bool Evidence::bracedProse() {
    std::size_t close = at_;
    for (; close < text_.size() && text_[close] != '}'; ++close)
        if (notInProse[static_cast<unsigned char>(text_[close])]) return false;
    if (close == text_.size()) return false;
    const std::string_view body = text_.substr(at_, close - at_);
    for (std::size_t i = skipWord(body, 0); i < body.size(); i = skipWord(body, i + 1)) {
        const std::size_t next = skipBlanks(body, i);
        if (next != i && i > 0 && chars::isWordChar(byteAt(body, i - 1)) &&
            chars::isWordStart(byteAt(body, next))) {
            at_ = close + 1;
            return true;
        }
    }
    return false;
}

// 'x' and '\n' are C character literals; '' and 'two or more' are Pascal strings.
void Evidence::apostropheLiteral() {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != '\'') {
        if (chars::isLineEnd(peek())) return; // prose ("don't"): no literal at all
        at_ += (peek() == '\\' && !lineEndsAt(text_, at_ + 1)) ? 2 : 1;
    }
    if (at_ >= text_.size()) return;
    const std::string_view body = text_.substr(start, at_ - start);
    ++at_;
    if (!body.empty() && body[0] == '\\' && body.size() <= 4)
        add(cpp(1));
    else if (body.size() != 1)
        add(pascal(1));
}

// "1'000" and "0xFF'FF": a digit separator inside a C++ number (the "'" is just behind `at_`).
bool Evidence::digitSeparator() const {
    const std::size_t quote = at_ - 1;
    if (!chars::isWordChar(peek())) return false;
    std::size_t start = quote;
    while (start > 0 && chars::isWordChar(byteAt(text_, start - 1)))
        --start;
    return start < quote && chars::isDigit(byteAt(text_, start));
}

// R"delimiter( ... )delimiter": a C++ raw literal, counted and skipped whole, since what it
// holds is text, often code of another language.
bool Evidence::rawLiteral(std::string_view prefix) {
    if (prefix != "R" && prefix != "LR" && prefix != "uR" && prefix != "UR" && prefix != "u8R")
        return false;
    const std::size_t open = text_.find('(', at_ + 1);
    if (open == std::string_view::npos || open - (at_ + 1) > 16) return false;
    const std::string_view delimiter = text_.substr(at_ + 1, open - (at_ + 1));
    if (delimiter.find_first_of(" )\\\"\t\v\f\r\n") != std::string_view::npos) return false;
    add(cpp(3));
    if (!knownMissing(missingRaw_, delimiter, at_)) {
        for (std::size_t at = text_.find(')', open + 1); at != std::string_view::npos;
             at = text_.find(')', at + 1)) {
            if (text_.substr(at + 1, delimiter.size()) == delimiter &&
                byteAt(text_, at + 1 + delimiter.size()) == '"') {
                at_ = at + delimiter.size() + 2;
                return true;
            }
        }
        noteMissing(missingRaw_, delimiter, at_);
    }
    skipLine();
    return true;
}

// An odd number of quotes, three or more, and a line end: a Delphi text block, counted and
// skipped up to the line that closes it (the "'" is just behind `at_`).
bool Evidence::textBlock() {
    std::size_t quotes = 1;
    while (peek(quotes - 1) == '\'')
        ++quotes;
    if (quotes < 3 || quotes % 2 == 0 || !chars::isLineEnd(peek(quotes - 1))) return false;
    const std::string_view opener = text_.substr(at_ - 1, quotes);
    if (knownMissing(missingBlock_, opener, at_)) return false;
    for (std::size_t line = text_.find('\n', at_); line != std::string_view::npos;
         line = text_.find('\n', line + 1)) {
        const std::size_t first = skipBlanks(text_, line + 1);
        if (text_.substr(first, quotes) == opener) {
            add(pascal(4));
            at_ = first + quotes;
            return true;
        }
    }
    // Unclosed, it is no evidence: quotes in prose must not hide the code after them.
    noteMissing(missingBlock_, opener, at_);
    return false;
}

// A string on one line; an unclosed one ends at the line end.
void Evidence::skipQuoted(unsigned char quote) {
    while (at_ < text_.size() && !chars::isLineEnd(peek())) {
        const unsigned char c = peek();
        at_ += (c == '\\' && !lineEndsAt(text_, at_ + 1)) ? 2 : 1;
        if (c == quote) return;
    }
}

void Evidence::skipPast(std::string_view closer) {
    const std::size_t end = findCloser(closer);
    if (end != std::string_view::npos)
        at_ = end + closer.size();
    else
        skipLine();
}

std::size_t Evidence::findCloser(std::string_view closer) {
    for (Found& f : found_) {
        if (!f.closer.empty() && f.closer != closer) continue;
        // Not found once means not found from any later place either.
        if (f.closer.empty() || (f.at != std::string_view::npos && f.at < at_)) {
            f.closer = closer;
            f.at = text_.find(closer, at_);
        }
        return f.at;
    }
    return text_.find(closer, at_);
}

} // namespace

Language guessLanguage(std::string_view text, Language fallback) {
    return Evidence(text).decide(fallback);
}

} // namespace tintwell

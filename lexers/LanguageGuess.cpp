// The guess weighs many small pieces of evidence instead of trusting one marker: real code
// quotes the other language in comments and strings, and a window of a few lines may hold
// none of the strong markers. One pass, no allocation; what cannot be told apart (comment
// prose, shared words such as "if" or "const") counts for neither side.
#include "LanguageGuess.h"

#include "CharClass.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tintwell {
namespace {

constexpr std::size_t readLimit = 64 * 1024;

// Words that occur as code in one language only. Pascal words match in any case; C++ words
// only as written (C++ is case-sensitive, and "Char" or "Void" would be Pascal names).
struct WordEvidence {
    std::string_view word; // lower case
    std::int8_t cpp;
    std::int8_t pascal;
};

constexpr WordEvidence wordEvidence[] = {
    // Pascal
    {"begin", 0, 2},
    {"end", 0, 1},
    {"procedure", 0, 3},
    {"function", 0, 1},
    {"then", 0, 2},
    {"unit", 0, 1},
    {"uses", 0, 2},
    {"interface", 0, 1},
    {"implementation", 0, 3},
    {"var", 0, 1},
    {"program", 0, 1},
    {"record", 0, 1},
    {"nil", 0, 2},
    {"downto", 0, 3},
    {"repeat", 0, 1},
    {"until", 0, 1},
    {"inherited", 0, 3},
    {"initialization", 0, 3},
    {"finalization", 0, 3},
    {"div", 0, 1},
    {"mod", 0, 1},
    {"shl", 0, 2},
    {"shr", 0, 2},
    {"xor", 0, 1},
    {"and", 0, 1},
    {"or", 0, 1},
    {"not", 0, 1},
    {"of", 0, 1},
    {"with", 0, 1},
    {"integer", 0, 1},
    {"longint", 0, 2},
    {"cardinal", 0, 1},
    {"boolean", 0, 1},
    {"pchar", 0, 2},
    {"ansistring", 0, 2},
    {"longword", 0, 2},
    {"sizeint", 0, 2},
    {"ptrint", 0, 2},
    {"constructor", 0, 1},
    {"destructor", 0, 2},
    {"published", 0, 2},
    {"resourcestring", 0, 3},
    {"exit", 0, 1},
    {"external", 0, 1},
    // C++
    {"void", 2, 0},
    {"struct", 2, 0},
    {"typedef", 3, 0},
    {"return", 2, 0},
    {"unsigned", 2, 0},
    {"namespace", 3, 0},
    {"template", 3, 0},
    {"typename", 3, 0},
    {"switch", 1, 0},
    {"enum", 1, 0},
    {"extern", 1, 0},
    {"union", 1, 0},
    {"static", 1, 0},
    {"int", 1, 0},
    {"long", 1, 0},
    {"nullptr", 2, 0},
    {"std", 2, 0},
    {"bool", 1, 0},
    {"this", 1, 0},
    {"delete", 1, 0},
    {"volatile", 1, 0},
    {"friend", 2, 0},
    {"explicit", 2, 0},
    {"constexpr", 3, 0},
    {"noexcept", 3, 0},
    {"using", 1, 0},
    {"auto", 1, 0},
    {"decltype", 3, 0},
    {"static_cast", 3, 0},
    {"reinterpret_cast", 3, 0},
    {"const_cast", 3, 0},
    {"size_t", 1, 0},
};

constexpr std::size_t longestWord = 16;
static_assert(std::all_of(std::begin(wordEvidence), std::end(wordEvidence),
                          [](const WordEvidence& e) { return e.word.size() <= longestWord; }));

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

bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Preprocessor directives that open a C++ line when "#" starts it.
constexpr std::string_view directives[] = {"include", "define", "if",     "ifdef", "ifndef",
                                           "endif",   "else",   "elif",   "undef", "pragma",
                                           "error",   "line",   "warning"};

// Words that stand alone on a line to open a Pascal section or block; C++ would follow
// "public" with a colon and never writes the others alone.
constexpr std::size_t pascalSectionCount = 9;
constexpr std::string_view pascalSectionWords[pascalSectionCount] = {
    "type",  "var",     "begin",  "interface", "implementation",
    "const", "private", "public", "protected"};

class Evidence {
public:
    explicit Evidence(std::string_view text) : text_(text.substr(0, readLimit)) {}

    Language decide(Language fallback) {
        while (at_ < text_.size())
            step();
        if (cpp_ == pascal_) return fallback;
        return cpp_ > pascal_ ? Language::Cpp : Language::Delphi;
    }

private:
    unsigned char peek(std::size_t ahead = 0) const {
        const std::size_t i = at_ + ahead;
        return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0;
    }
    bool startsWith(std::string_view s) const { return text_.substr(at_, s.size()) == s; }
    unsigned char before() const {
        return at_ > 0 ? static_cast<unsigned char>(text_[at_ - 1]) : 0;
    }

    bool restOfLineIsBlank() const {
        std::size_t i = at_;
        while (i < text_.size() && isBlank(static_cast<unsigned char>(text_[i])))
            ++i;
        return i == text_.size() || text_[i] == '\n' || text_[i] == '\r';
    }

    void step();
    void atLineStart();
    bool commentStars() const;
    bool lineIsOneWordOf(const std::string_view (&words)[pascalSectionCount]) const;
    bool resultTypeFollows() const;
    bool pointerTypeContext() const;
    bool declaredType() const;
    bool bracedProse();
    void punctuation(unsigned char c);
    void word();
    void apostropheLiteral();
    void skipPast(std::string_view closer, std::string_view orElseUntil);
    // Up to the line end, which then starts the next line.
    void skipLine() { at_ = std::min(text_.find('\n', at_), text_.size()); }
    void skipQuoted(unsigned char quote);

    // The next place of a closer at or after the current one. Each closer's last search is
    // remembered: searching the rest of the text afresh at every stray opener is quadratic.
    std::size_t findCloser(std::string_view closer) {
        for (Found& f : found_) {
            if (f.closer != closer && !f.closer.empty()) continue;
            if (f.closer.empty() || (f.at != std::string_view::npos && f.at < at_)) {
                f.closer = closer;
                f.at = text_.find(closer, at_);
            }
            return f.at;
        }
        return text_.find(closer, at_);
    }
    struct Found {
        std::string_view closer;
        std::size_t at = 0;
    };
    std::array<Found, 4> found_{};

    std::string_view text_;
    std::size_t at_ = 0;
    bool lineStart_ = true;
    bool starRun_ = false; // the line before began as a C comment's continued line
    int cpp_ = 0;
    int pascal_ = 0;
};

void Evidence::step() {
    const unsigned char c = peek();
    if (c == '\n' || c == '\r') {
        lineStart_ = true;
        ++at_;
        return;
    }
    if (isBlank(c)) {
        ++at_;
        return;
    }
    if (lineStart_) {
        lineStart_ = false;
        const std::size_t was = at_;
        atLineStart();
        if (at_ != was) return;
    }
    if (chars::isWordStart(c))
        word();
    else
        punctuation(c);
}

// The first byte of a line that is not blank: preprocessor lines, and the " * " that
// continues a C block comment whose opener lies before the text.
void Evidence::atLineStart() {
    if (peek() == '#') {
        std::size_t i = at_ + 1;
        while (i < text_.size() && isBlank(static_cast<unsigned char>(text_[i])))
            ++i;
        for (std::string_view d : directives) {
            if (text_.substr(i, d.size()) == d &&
                !chars::isWordChar(i + d.size() < text_.size()
                                       ? static_cast<unsigned char>(text_[i + d.size()])
                                       : 0)) {
                cpp_ += 4;
                skipLine();
                return;
            }
        }
        return;
    }
    const bool starLine = commentStars();
    if (starLine) {
        // One piece of evidence per comment block, however long.
        if (!starRun_) cpp_ += 3;
        skipPast("*/", "\n");
    } else if (lineIsOneWordOf(pascalSectionWords)) {
        pascal_ += 2;
    }
    starRun_ = starLine;
}

// "*" or "**" and a blank: a C block comment's continued line ("**" is a common house
// style). A longer run of stars is a banner, which Pascal writes too.
bool Evidence::commentStars() const {
    std::size_t n = 0;
    while (peek(n) == '*')
        ++n;
    const unsigned char after = peek(n);
    return (n == 1 || n == 2) && (isBlank(after) || after == '\n' || after == '\r' || after == 0 ||
                                  (n == 1 && after == '/'));
}

bool Evidence::lineIsOneWordOf(const std::string_view (&words)[pascalSectionCount]) const {
    std::size_t end = at_;
    while (end < text_.size() && chars::isWordChar(static_cast<unsigned char>(text_[end])))
        ++end;
    const std::string_view w = text_.substr(at_, end - at_);
    if (w.empty() || w.size() > longestWord) return false;
    while (end < text_.size() && isBlank(static_cast<unsigned char>(text_[end])))
        ++end;
    if (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') return false;
    char lowered[longestWord];
    for (std::size_t i = 0; i < w.size(); ++i)
        lowered[i] = static_cast<char>(chars::toLower(static_cast<unsigned char>(w[i])));
    const std::string_view l(lowered, w.size());
    return std::find(std::begin(words), std::end(words), l) != std::end(words);
}

void Evidence::word() {
    const std::size_t start = at_;
    while (at_ < text_.size() && chars::isWordChar(static_cast<unsigned char>(text_[at_])))
        ++at_;
    const std::size_t length = at_ - start;
    if (length > longestWord) return;
    // A member or a qualified name is an identifier, whatever it is called.
    const std::string_view lead =
        text_.substr(start >= 2 ? start - 2 : 0, std::min<std::size_t>(start, 2));
    if (lead.ends_with('.') || lead == "::" || lead == "->") return;
    char lowered[longestWord];
    bool lower = true;
    for (std::size_t i = 0; i < length; ++i) {
        const auto ch = static_cast<unsigned char>(text_[start + i]);
        lower = lower && chars::toLower(ch) == ch;
        lowered[i] = static_cast<char>(chars::toLower(ch));
    }
    const WordEvidence* e = findWord(std::string_view(lowered, length));
    if (!e) return;
    if (e->cpp && lower) cpp_ += e->cpp;
    // begin() and end() are C++ iterators, not Pascal blocks.
    if (e->pascal && peek() != '(') {
        pascal_ += e->pascal;
        if (e->word == "end" && (peek() == ';' || peek() == '.')) ++pascal_;
    }
}

void Evidence::punctuation(unsigned char c) {
    const unsigned char n = peek(1);
    at_ += 1;
    switch (c) {
    case '/':
        if (n == '/') {
            skipLine();
        } else if (n == '*') {
            cpp_ += 3;
            skipPast("*/", "\n");
        }
        return;
    case '*':
        if (n == '/') cpp_ += 3, ++at_;
        return;
    case '(':
        if (n == '*' &&
            (isBlank(peek(1)) || peek(1) == '*' || peek(1) == '\n' || peek(1) == '\r')) {
            pascal_ += 3;
            skipPast("*)", "\n");
        }
        return;
    case '{':
        if (n == '$') {
            pascal_ += 5;
            skipPast("}", "\n");
        } else if (restOfLineIsBlank()) {
            cpp_ += 1; // a block opened at the end of a line
        } else if (bracedProse()) {
            pascal_ += 2;
        }
        return;
    case ')':
        if (resultTypeFollows()) pascal_ += 2;
        return;
    case '^':
        if (chars::isWordStart(n) && pointerTypeContext()) pascal_ += 2;
        return;
    case '}':
        if (n == ';') cpp_ += 1;
        return;
    case '"':
        cpp_ += 1;
        skipQuoted('"');
        return;
    case '\'':
        --at_;
        apostropheLiteral();
        return;
    case ':':
        if (n == '=')
            pascal_ += 2, ++at_;
        else if (n == ':')
            cpp_ += 3, ++at_;
        else if (declaredType())
            pascal_ += 1;
        return;
    case '-':
        if (n == '>') cpp_ += 2, ++at_;
        return;
    case '!':
        if (n == '=') cpp_ += 2, ++at_;
        return;
    case '=':
        if (n == '=') cpp_ += 2, ++at_;
        return;
    case '&':
        if (n == '&') cpp_ += 2, ++at_;
        return;
    case '|':
        if (n == '|') cpp_ += 2, ++at_;
        return;
    case '+':
        if (n == '+') cpp_ += 1, ++at_;
        return;
    case '<':
        if (n == '>') pascal_ += 1, ++at_;
        return;
    case '#':
        if (chars::isDigit(n) || n == '$') pascal_ += 1;
        return;
    case '$':
        if (chars::isDigit(n) || (chars::toUpper(n) >= 'A' && chars::toUpper(n) <= 'F'))
            pascal_ += 1;
        return;
    default:
        return;
    }
}

// "): Type;" ends a Pascal function heading.
bool Evidence::resultTypeFollows() const {
    std::size_t i = at_;
    const auto skipBlanks = [&] {
        while (i < text_.size() && isBlank(static_cast<unsigned char>(text_[i])))
            ++i;
    };
    skipBlanks();
    if (i >= text_.size() || text_[i] != ':' || (i + 1 < text_.size() && text_[i + 1] == ':'))
        return false;
    ++i;
    skipBlanks();
    const std::size_t wordStart = i;
    while (i < text_.size() && chars::isWordChar(static_cast<unsigned char>(text_[i])))
        ++i;
    if (i == wordStart) return false;
    skipBlanks();
    return i < text_.size() && text_[i] == ';';
}

// "name: Type;" or "name: Type)": a Pascal declaration. The C++ look-alikes are the end of
// a conditional expression ("a ? b : c;") and labels, which the checks leave out.
bool Evidence::declaredType() const {
    const std::size_t colon = at_ - 1;
    if (colon == 0 || !chars::isWordChar(static_cast<unsigned char>(text_[colon - 1])))
        return false;
    const std::size_t lineStart = text_.find_last_of("\n?", colon);
    if (lineStart != std::string_view::npos && text_[lineStart] == '?') return false;
    std::size_t i = at_;
    while (i < text_.size() && isBlank(static_cast<unsigned char>(text_[i])))
        ++i;
    const std::size_t wordStart = i;
    while (i < text_.size() && chars::isWordChar(static_cast<unsigned char>(text_[i])))
        ++i;
    if (i == wordStart || !chars::isWordStart(static_cast<unsigned char>(text_[wordStart])))
        return false;
    const std::string_view type = text_.substr(wordStart, i - wordStart);
    if (type == "break" || type == "return") return false;
    while (i < text_.size() && isBlank(static_cast<unsigned char>(text_[i])))
        ++i;
    return i < text_.size() && (text_[i] == ';' || text_[i] == ')');
}

// "^Name" right after ":" or "=" is a Pascal pointer type; in C "^" only follows operands.
bool Evidence::pointerTypeContext() const {
    std::size_t i = at_ - 1; // the "^"
    while (i > 0 && isBlank(static_cast<unsigned char>(text_[i - 1])))
        --i;
    return i > 0 && (text_[i - 1] == ':' || text_[i - 1] == '=');
}

// "{ some words }" on one line: Pascal comment prose. A C++ brace list holds commas,
// semicolons or operators between its words, not plain blanks.
bool Evidence::bracedProse() {
    const std::size_t close = text_.find_first_of("}\n", at_);
    if (close == std::string_view::npos || text_[close] != '}') return false;
    const std::string_view body = text_.substr(at_, close - at_);
    if (body.find_first_of(";=(\"{") != std::string_view::npos) return false;
    bool wordThenBlank = false;
    for (std::size_t i = 0; i + 1 < body.size(); ++i) {
        const auto c = static_cast<unsigned char>(body[i]);
        if (chars::isWordChar(c) && isBlank(static_cast<unsigned char>(body[i + 1]))) {
            std::size_t j = i + 1;
            while (j < body.size() && isBlank(static_cast<unsigned char>(body[j])))
                ++j;
            if (j < body.size() && chars::isWordStart(static_cast<unsigned char>(body[j]))) {
                wordThenBlank = true;
                break;
            }
        }
    }
    if (wordThenBlank) at_ = close + 1;
    return wordThenBlank;
}

// 'x' and '\n' are C character literals; '' and 'two or more' are Pascal strings.
void Evidence::apostropheLiteral() {
    const std::size_t start = ++at_;
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c == '\n' || c == '\r') return; // prose ("don't"): no literal at all
        if (c == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] != '\n') {
            at_ += 2;
            continue;
        }
        if (c == '\'') break;
        ++at_;
    }
    if (at_ >= text_.size()) return;
    const std::string_view body = text_.substr(start, at_ - start);
    ++at_;
    if (!body.empty() && body[0] == '\\' && body.size() <= 4)
        cpp_ += 1;
    else if (body.size() != 1)
        pascal_ += 1;
}

void Evidence::skipQuoted(unsigned char quote) {
    while (at_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '\n' || c == '\r') return;
        ++at_;
        if (c == '\\')
            ++at_;
        else if (c == quote)
            return;
    }
}

// Skips past the closer; where it does not come, only up to `orElseUntil`, so that a
// stray opener cannot hide the rest of the text.
void Evidence::skipPast(std::string_view closer, std::string_view orElseUntil) {
    const std::size_t end = findCloser(closer);
    if (end != std::string_view::npos) {
        at_ = end + closer.size();
        return;
    }
    const std::size_t stop =
        orElseUntil.empty() ? std::string_view::npos : text_.find(orElseUntil, at_);
    at_ = stop == std::string_view::npos ? text_.size() : stop;
}

} // namespace

Language guessLanguage(std::string_view text, Language fallback) {
    return Evidence(text).decide(fallback);
}

} // namespace tintwell

// The guess weighs many small pieces of evidence instead of trusting one marker: real code
// quotes other languages in comments and strings, and a window of a few lines may hold none
// of the strong markers. One pass, no allocation. Each row of the language table gives its
// points for the shapes found (see GuessEvidence.h); what no row lists (shared words such
// as "if" or "const", prose) counts for none. Comments whose opener a row has are skipped
// once counted, so that code quoted in them is not.
#include "LanguageGuess.h"

#include "CharClass.h"
#include "Languages.h"
#include "core/Ascii.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

namespace tintwell {
namespace {

constexpr std::size_t readLimit = 64 * 1024;

constexpr std::size_t longestWord = 16;

// Every row's word, by the lowered word: open addressing, one hash and usually one
// comparison per word. Built once, from every row's words.
struct WordEntry {
    const WordClue* clue = nullptr;
    std::size_t row = 0;
};

constexpr std::uint32_t wordHash(std::string_view w) {
    std::uint32_t h = 2166136261u;
    for (char c : w)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

class WordTable {
public:
    WordTable() {
        std::size_t count = 0;
        for (const LanguageRow& row : languages())
            count += row.evidence.words.size();
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        slots_.resize(size);
        for (std::size_t row = 0; row < languages().size(); ++row)
            for (const WordClue& clue : languages()[row].evidence.words)
                place({&clue, row});
    }

    // Calls `take` with each row's entry for the lowered word.
    template <class Take> void find(std::string_view lowered, Take take) const {
        for (std::size_t slot = wordHash(lowered) & (slots_.size() - 1); slots_[slot].clue;
             slot = (slot + 1) & (slots_.size() - 1))
            if (slots_[slot].clue->word == lowered) take(slots_[slot]);
    }

private:
    void place(WordEntry entry) {
        std::size_t slot = wordHash(entry.clue->word) & (slots_.size() - 1);
        while (slots_[slot].clue)
            slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = entry;
    }

    std::vector<WordEntry> slots_;
};

// Two bytes as one number, for comparing them in one step.
constexpr std::uint16_t pairOf(unsigned char first, unsigned char second) {
    return static_cast<std::uint16_t>(first << 8 | second);
}
constexpr std::uint16_t pairOf(std::string_view two) {
    return pairOf(static_cast<unsigned char>(two[0]), static_cast<unsigned char>(two[1]));
}

// What every guess reads of the rows, gathered once.
struct Rows {
    // Every row's operators and comment openers, in the rows' order.
    struct RowOperator {
        std::uint16_t pair;
        std::size_t row;
        int points;
    };
    struct RowComment {
        std::uint16_t pair;
        std::size_t row;
        const CommentClue* clue;
    };

    Rows() {
        for (std::size_t row = 0; row < languageCount; ++row) {
            const GuessEvidence& e = languages()[row].evidence;
            evidence[row] = &e;
            for (const OperatorClue& clue : e.operators) {
                operatorStarts[static_cast<unsigned char>(clue.op[0])] = true;
                operators.push_back({pairOf(clue.op), row, clue.points});
                operatorPairs.set(pairOf(clue.op));
            }
            for (const CommentClue& clue : e.comments) {
                commentStarts[static_cast<unsigned char>(clue.opener[0])] = true;
                comments.push_back({pairOf(clue.opener), row, &clue});
            }
            for (std::string_view word : e.labelWords)
                sectionStarts[static_cast<unsigned char>(word[0])] = true;
            if (!e.sectionQualifier.empty())
                sectionStarts[static_cast<unsigned char>(e.sectionQualifier[0])] = true;
        }
    }

    std::array<const GuessEvidence*, languageCount> evidence{};
    WordTable words;
    std::vector<RowOperator> operators;
    std::bitset<65536> operatorPairs; // every pair that some row's operator is
    std::vector<RowComment> comments;
    chars::ByteSet operatorStarts{}; // the first bytes of every row's operators
    chars::ByteSet commentStarts{};  // and of every row's comment openers
    chars::ByteSet sectionStarts{};  // and of its label words and section qualifier
};

const Rows& rows() {
    static const Rows gathered;
    return gathered;
}

bool listed(std::span<const std::string_view> words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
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

// Closers of prefixed literals and quote blocks, which a text opens with any delimiter or
// number of quotes: once found missing from some place on, they are missing from any later
// place too, so that stray openers do not search the rest of the text again and again.
struct Missing {
    std::size_t row = 0;
    std::string_view opener; // the literal's delimiter, or the block's quotes
    std::size_t from = std::string_view::npos;
};

bool knownMissing(const std::array<Missing, 4>& missing, std::size_t row, std::string_view opener,
                  std::size_t at) {
    return std::any_of(missing.begin(), missing.end(), [&](const Missing& m) {
        return m.from != std::string_view::npos && m.from <= at && m.row == row &&
               m.opener == opener;
    });
}

void noteMissing(std::array<Missing, 4>& missing, std::size_t row, std::string_view opener,
                 std::size_t from) {
    std::rotate(missing.rbegin(), missing.rbegin() + 1, missing.rend());
    missing.front() = {row, opener, from};
}

class Evidence {
public:
    explicit Evidence(std::string_view text) : text_(text.substr(0, readLimit)), rows_(rows()) {}

    Language decide(Language fallback) {
        while (at_ < text_.size())
            step();
        if (braceEndedLine_) addAll(Clue::BraceOpensBlock);
        const auto best = std::max_element(score_.begin(), score_.end());
        if (std::count(score_.begin(), score_.end(), *best) > 1) return fallback;
        return languages()[static_cast<std::size_t>(best - score_.begin())].language;
    }

private:
    const GuessEvidence& evidenceOf(std::size_t row) const { return *rows_.evidence[row]; }
    void add(std::size_t row, int points) { score_[row] += points; }
    void add(std::size_t row, Clue clue) { score_[row] += evidenceOf(row).points[clue]; }
    // Every row's points for the clue.
    void addAll(Clue clue) {
        for (std::size_t row = 0; row < score_.size(); ++row)
            add(row, clue);
    }
    unsigned char peek(std::size_t ahead = 0) const { return byteAt(text_, at_ + ahead); }

    void step();
    bool lineStart();
    bool directiveLine();
    bool commentStars() const;
    void sectionWordLine();
    void word();
    void labelsAndSections(std::string_view w);
    void wordClue(const WordEntry& entry, std::string_view w, std::string_view lower,
                  std::size_t start);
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
    bool prefixedLiteral(std::string_view prefix);
    bool quoteBlock();
    bool quoteBlockOf(std::size_t row);
    void skipQuoted(unsigned char quote);
    void skipPast(std::string_view closer);
    // Up to the line end, which then starts the next line.
    void skipLine() { at_ = std::min(text_.find('\n', at_), text_.size()); }
    std::size_t findCloser(std::string_view closer);

    std::string_view text_;
    const Rows& rows_;
    std::size_t at_ = 0;
    bool atLineStart_ = true;
    bool starRun_ = false;        // the line before began as a comment's star column
    bool braceEndedLine_ = false; // the line before ended with "{"
    std::array<int, languageCount> score_{};

    // The last place found for each closer, so that stray openers do not search the rest
    // of the text again and again.
    struct Found {
        std::string_view closer;
        std::size_t at = 0;
    };
    std::array<Found, 4> found_{};
    std::array<Missing, 4> missingLiteral_{}; // prefixed literals' delimiters
    std::array<Missing, 4> missingBlock_{};   // quote blocks' quotes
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
    // A "{" that ended the line before opened a block, unless a comment's star column
    // follows it: then it opened a comment written in the style of block comments.
    const bool afterBrace = braceEndedLine_;
    braceEndedLine_ = false;
    const bool stars = commentStars();
    if (afterBrace) addAll(stars ? Clue::BraceThenStars : Clue::BraceOpensBlock);
    const bool wasRun = starRun_;
    starRun_ = stars;
    if (stars) {
        // One piece of evidence per comment block, however long.
        if (!wasRun && !afterBrace) addAll(Clue::StarColumn);
        skipLine();
        return true;
    }
    if (wasRun && peek() == '}') addAll(Clue::StarsClosedByBrace);
    if (peek() == '#') return directiveLine();
    sectionWordLine();
    return false;
}

bool Evidence::directiveLine() {
    const std::size_t name = skipBlanks(text_, at_ + 1);
    const std::string_view found = text_.substr(name, skipWord(text_, name) - name);
    bool directive = false;
    for (std::size_t row = 0; row < score_.size(); ++row) {
        if (!listed(evidenceOf(row).directives, found)) continue;
        add(row, Clue::LineDirective);
        directive = true;
    }
    if (directive) skipLine();
    return directive;
}

// "*" or "**" and a blank: a block comment's continued line ("**" is a house style of its
// own). A longer run of stars is a banner, which every language writes.
bool Evidence::commentStars() const {
    std::size_t n = 0;
    while (peek(n) == '*')
        ++n;
    const unsigned char after = peek(n);
    return (n == 1 || n == 2) &&
           (isBlank(after) || lineEndsAt(text_, at_ + n) || (n == 1 && after == '/'));
}

void Evidence::sectionWordLine() {
    const std::size_t end = skipWord(text_, at_);
    if (end == at_ || !lineEndsAt(text_, skipBlanks(text_, end))) return;
    std::array<char, longestWord> buffer;
    const std::string_view w = lowered(text_.substr(at_, end - at_), buffer);
    for (std::size_t row = 0; row < score_.size(); ++row)
        if (listed(evidenceOf(row).sectionWords, w)) add(row, Clue::SectionWordLine);
}

void Evidence::word() {
    const std::size_t start = at_;
    at_ = skipWord(text_, at_);
    const std::string_view w = text_.substr(start, at_ - start);
    // A member or a qualified name is an identifier, whatever it is called.
    const std::string_view lead =
        text_.substr(start >= 2 ? start - 2 : 0, std::min<std::size_t>(start, 2));
    if (lead.ends_with('.') || lead == "::" || lead == "->") return;
    if (rows_.sectionStarts[static_cast<unsigned char>(w[0])]) labelsAndSections(w);
    if (peek() == '"' && prefixedLiteral(w)) return;
    std::array<char, longestWord> buffer;
    const std::string_view lower = lowered(w, buffer);
    if (lower.empty()) return;
    rows_.words.find(lower, [&](const WordEntry& e) { wordClue(e, w, lower, start); });
}

// "public:" labels a class section in one language, "strict private" opens one in another.
void Evidence::labelsAndSections(std::string_view w) {
    const bool labelled = peek() == ':' && peek(1) != ':';
    for (std::size_t row = 0; row < score_.size(); ++row) {
        const GuessEvidence& evidence = evidenceOf(row);
        if (labelled && listed(evidence.labelWords, w)) add(row, Clue::SectionLabel);
        if (!evidence.sectionQualifier.empty() && w == evidence.sectionQualifier) {
            const std::size_t next = skipBlanks(text_, at_);
            const std::string_view after = text_.substr(next, skipWord(text_, next) - next);
            if (listed(evidence.qualifiedWords, after)) add(row, Clue::QualifiedSection);
        }
    }
}

void Evidence::wordClue(const WordEntry& entry, std::string_view w, std::string_view lower,
                        std::size_t start) {
    const WordClue& clue = *entry.clue;
    if (evidenceOf(entry.row).wordsMatchCase) {
        if (lower == w) add(entry.row, clue.points);
        return;
    }
    // begin() and end() are iterators of a language that calls them, not blocks.
    if (peek() == '(' || (!clue.operand && operandPosition(start))) return;
    add(entry.row, clue.points);
    if (clue.strongerBefore.find(static_cast<char>(peek())) != std::string_view::npos && peek())
        add(entry.row, 1);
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
        addAll(Clue::DoubleQuoted);
        skipQuoted('"');
    } else if (c == '\'') {
        if (digitSeparator())
            addAll(Clue::DigitSeparator);
        else if (!quoteBlock())
            apostropheLiteral();
    } else if (c == '{') {
        if (lineEndsAt(text_, skipBlanks(text_, at_)))
            braceEndedLine_ = true; // the next line tells what it opened
        else if (bracedProse())
            addAll(Clue::BracedProse);
    } else if (c == ')') {
        if (resultTypeFollows()) addAll(Clue::ResultType);
    } else if (c == ':') {
        if (declaredType()) addAll(Clue::DeclaredType);
    } else if (c == '^') {
        if (chars::isWordStart(n) && pointerType()) addAll(Clue::PointerType);
    } else if (c == '#') {
        if (chars::isDigit(n) || n == '$') addAll(Clue::CharacterCode); // #13, #$0D
    } else if (c == '$') {
        if (hexDigits[n]) addAll(Clue::DollarNumber); // $FF
    }
}

// Comments and directives whose openers a row has: counted, then skipped. Where a closer
// does not come, only the rest of the line is skipped, so that a stray opener in prose
// cannot hide the code after it. The first row's opener that matches decides the skip.
bool Evidence::comment() {
    const unsigned char c = peek();
    if (!rows_.commentStarts[c]) return false;
    const std::uint16_t pair = pairOf(c, peek(1));
    for (const Rows::RowComment& comment : rows_.comments) {
        if (comment.pair != pair) continue;
        const CommentClue& e = *comment.clue;
        if (e.roomAfter && !(isBlank(peek(2)) || peek(2) == '*' || lineEndsAt(text_, at_ + 2)))
            continue;
        add(comment.row, e.points);
        if (e.closer.empty())
            skipLine();
        else
            skipPast(e.closer);
        return true;
    }
    return false;
}

bool Evidence::operatorPair() {
    const unsigned char c = peek();
    if (!rows_.operatorStarts[c]) return false;
    const unsigned char n = peek(1);
    const std::uint16_t pair = pairOf(c, n);
    if (!rows_.operatorPairs[pair]) return false;
    const bool doubled = c == n;
    const bool inRun = doubled && (peek(2) == n || (at_ > 0 && byteAt(text_, at_ - 1) == c));
    if (!inRun)
        for (const Rows::RowOperator& op : rows_.operators)
            if (op.pair == pair) add(op.row, op.points);
    at_ += 2;
    return true;
}

// "): Type;" ends a function heading that names its result after it.
bool Evidence::resultTypeFollows() const {
    const std::size_t colon = skipBlanks(text_, at_);
    if (byteAt(text_, colon) != ':' || byteAt(text_, colon + 1) == ':') return false;
    const std::size_t type = skipBlanks(text_, colon + 1);
    const std::size_t end = skipWord(text_, type);
    return end != type && byteAt(text_, skipBlanks(text_, end)) == ';';
}

// "name: Type;" or "name: Type)": a declaration with the type after the name. The look-alikes
// are the end of a conditional expression ("a ? b : c;"), labels ("default: break;") and
// the range of a for loop ("for (auto x : items)"), written with a blank before the colon,
// so ")" counts only after a name that the colon follows directly.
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

// "^Name" right after ":" or "=" is a pointer type; as an operator "^" only follows operands.
bool Evidence::pointerType() const {
    std::size_t i = at_ - 1; // the "^"
    while (i > 0 && isBlank(byteAt(text_, i - 1)))
        --i;
    return i > 0 && (text_[i - 1] == ':' || text_[i - 1] == '=');
}

// "{ some words }" on one line: comment prose. A brace list has commas, semicolons or
// operators between its words, not only blanks. Skipped when taken.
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

// 'x' and '\n' are character literals; '' and 'two or more' are strings.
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
        addAll(Clue::EscapedCharacter);
    else if (body.size() != 1)
        addAll(Clue::ApostropheString);
}

// "1'000" and "0xFF'FF": a digit separator inside a number (the "'" is just behind `at_`).
bool Evidence::digitSeparator() const {
    const std::size_t quote = at_ - 1;
    if (!chars::isWordChar(peek())) return false;
    std::size_t start = quote;
    while (start > 0 && chars::isWordChar(byteAt(text_, start - 1)))
        --start;
    return start < quote && chars::isDigit(byteAt(text_, start));
}

// A literal that `prefix` opens at the double quote at `at_` (a raw literal, say), counted
// and skipped whole, since what it holds is text, often code of another language.
bool Evidence::prefixedLiteral(std::string_view prefix) {
    for (std::size_t row = 0; row < score_.size(); ++row) {
        const PrefixedLiteralRule* rule = evidenceOf(row).prefixedLiteral;
        if (!rule || !rule->isPrefix(prefix)) continue;
        const std::optional<std::string_view> delimiter = rule->delimiter(text_.substr(at_ + 1));
        if (!delimiter) continue;
        add(row, Clue::PrefixedLiteral);
        if (!knownMissing(missingLiteral_, row, *delimiter, at_)) {
            const std::size_t open = at_ + 1 + delimiter->size();
            if (const std::size_t end = rule->end(text_, open + 1, *delimiter);
                end != std::string_view::npos) {
                at_ = end;
                return true;
            }
            noteMissing(missingLiteral_, row, *delimiter, at_);
        }
        skipLine();
        return true;
    }
    return false;
}

// Quotes that open a row's quote block (a text block, say), counted and skipped up to the
// line that closes it (the "'" is just behind `at_`).
bool Evidence::quoteBlock() {
    for (std::size_t row = 0; row < score_.size(); ++row)
        if (evidenceOf(row).quoteBlock && quoteBlockOf(row)) return true;
    return false;
}

bool Evidence::quoteBlockOf(std::size_t row) {
    const std::size_t quotes = evidenceOf(row).quoteBlock(text_.substr(at_));
    if (quotes == 0) return false;
    const std::string_view opener = text_.substr(at_ - 1, quotes);
    if (knownMissing(missingBlock_, row, opener, at_)) return false;
    for (std::size_t line = text_.find('\n', at_); line != std::string_view::npos;
         line = text_.find('\n', line + 1)) {
        const std::size_t first = skipBlanks(text_, line + 1);
        if (text_.substr(first, quotes) == opener) {
            add(row, Clue::QuoteBlock);
            at_ = first + quotes;
            return true;
        }
    }
    // Unclosed, it is no evidence: quotes in prose must not hide the code after them.
    noteMissing(missingBlock_, row, opener, at_);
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

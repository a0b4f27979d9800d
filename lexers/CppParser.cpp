#include "CppParser.h"

#include "CharClass.h"
#include "CppContextWords.h"

#include <algorithm>

namespace tintwell {
namespace {

using chars::byteSet;
using chars::ByteSet;
using chars::noneOf;
using State = Parser::State;

// Bytes that open a token or not by the byte after them.
enum : State { slash = Parser::firstDecider, dot };

// The lexer's own states.
enum : State {
    number = Parser::firstOwnState,
    doubleQuoted,
    singleQuoted,
    escaped,    // the byte after a backslash in a literal
    escapedCr,  // an escaped CR, whose LF is escaped with it
    rawOpening, // a raw literal's delimiter, up to its "("
    rawLiteral,
    literalSuffix,      // the identifier right after a literal's closing quote
    blockCommentOpened, // "/" before its "*", which cannot start the closer: "/*/" is open
    blockComment,
    lineCommentBackslash,   // the last byte of a line comment that is not blank is a backslash
    lineCommentBackslashCr, // the CR after such a backslash, whose LF may follow
    directive,
    directiveQuoted,      // a literal on a preprocessor line
    directiveComment,     // a block comment opened on a preprocessor line
    directiveLineComment, // a line comment on a preprocessor line
    directiveStep,        // a byte that look-ahead has decided, then state after_
    directiveBackslash,   // the last byte on the line that is not blank is a backslash
    directiveBackslashCr, // the CR after such a backslash, whose LF may follow
    stateCount
};
static_assert(stateCount <= Parser::maxStates);

constexpr Parser::StartTable starts = Parser::startTable(
    number,
    {{'"', doubleQuoted}, {'\'', singleQuoted}, {'#', directive}, {'/', slash}, {'.', dot}});

constexpr ByteSet numberBytes =
    byteSet([](unsigned char c) { return chars::isWordChar(c) || c == '.'; });
constexpr ByteSet doubleQuotedBody = noneOf<'"', '\\', '\r', '\n'>;
constexpr ByteSet singleQuotedBody = noneOf<'\'', '\\', '\r', '\n'>;
constexpr ByteSet lineBody = noneOf<'\r', '\n', '\\'>;
constexpr ByteSet directiveBody = noneOf<'\r', '\n', '\\', '/', '"', '\''>;
constexpr ByteSet directiveQuotedBody = noneOf<'\r', '\n', '\\', '"', '\''>;
constexpr ByteSet afterBackslash = byteSet(
    [](unsigned char c) { return c == '\\' || c == ' ' || c == '\t' || c == '\v' || c == '\f'; });
constexpr ByteSet quotes = byteSet([](unsigned char c) { return c == '"' || c == '\''; });
constexpr ByteSet commentSecond = byteSet([](unsigned char c) { return c == '/' || c == '*'; });
constexpr ByteSet digits = byteSet([](unsigned char c) { return chars::isDigit(c); });
// Plain text that shows a class head has ended (attributes, alignas and macros such as
// __declspec(dllexport) may stand in it).
constexpr ByteSet endsClassHead =
    byteSet([](unsigned char c) { return c == ';' || c == '{' || c == '}' || c == '='; });

// A raw literal's delimiter: at most 16 bytes, none of them one of these.
constexpr std::size_t maxRawDelimiter = 16;
constexpr ByteSet notInRawDelimiter = byteSet([](unsigned char c) {
    return c == ' ' || c == '(' || c == ')' || c == '\\' || c == '"' || c == '\t' || c == '\v' ||
           c == '\f' || c == '\r' || c == '\n';
});

bool isEncodingPrefix(std::string_view word) {
    return word == "L" || word == "u" || word == "U" || word == "u8";
}
constexpr bool isExponentMark(char c) {
    return c == 'e' || c == 'E' || c == 'p' || c == 'P';
}
bool isBlank(char c) {
    return chars::isWhite(static_cast<unsigned char>(c));
}

// `text` without the white space it begins with.
std::string_view skipWhite(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    return text.substr(static_cast<std::size_t>(first - text.begin()));
}
// `text` begins with the word `word`, not with a longer one.
bool startsWithWord(std::string_view text, std::string_view word) {
    return text.starts_with(word) &&
           (text.size() == word.size() ||
            !chars::isWordChar(static_cast<unsigned char>(text[word.size()])));
}

// After a virt-specifier in a function declaration: its end, its body, "= 0", "= default",
// "= delete", a comment before its body, or the other virt-specifier.
bool endsDeclarator(std::string_view after) {
    after = skipWhite(after);
    if (after.empty()) return true;
    switch (after.front()) {
    case ';':
    case '{':
        return true;
    case '/':
        return after.size() > 1 && (after[1] == '/' || after[1] == '*');
    case '=':
        after = skipWhite(after.substr(1));
        return (!after.empty() && after.front() == '0') || startsWithWord(after, "default") ||
               startsWithWord(after, "delete");
    default:
        return cppWordAt(after) == CppWord::virtSpecifier;
    }
}

// After final in a class head: the class body or its bases.
bool opensClassBody(std::string_view after) {
    after = skipWhite(after);
    return after.empty() || after.front() == '{' ||
           (after.front() == ':' && (after.size() == 1 || after[1] != ':'));
}

// After import or module opening a declaration: a module or header name, a partition, or
// the ";" of a global module fragment.
bool opensModuleName(std::string_view after) {
    after = skipWhite(after);
    if (after.empty()) return false;
    const auto c = static_cast<unsigned char>(after.front());
    return chars::isWordStart(c) || c == '<' || c == '"' || c == ';' ||
           (c == ':' && (after.size() == 1 || after[1] != ':'));
}

} // namespace

bool isRawPrefix(std::string_view word) {
    return word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
}

std::optional<std::string_view> rawDelimiter(std::string_view afterQuote) {
    const std::string_view head = afterQuote.substr(0, maxRawDelimiter + 1);
    const auto end = std::find_if(head.begin(), head.end(), [](char c) {
        return notInRawDelimiter[static_cast<unsigned char>(c)];
    });
    if (end == head.end() || *end != '(') return std::nullopt;
    return head.substr(0, static_cast<std::size_t>(end - head.begin()));
}

std::size_t rawLiteralEnd(std::string_view text, std::size_t from, std::string_view delimiter) {
    for (std::size_t at = text.find(')', from); at != std::string_view::npos;
         at = text.find(')', at + 1)) {
        if (text.substr(at + 1, delimiter.size()) == delimiter &&
            at + 1 + delimiter.size() < text.size() && text[at + 1 + delimiter.size()] == '"')
            return at + delimiter.size() + 2;
    }
    return std::string_view::npos;
}

CppParser::CppParser() : Parser(true, CppKeywords, starts) {
    using P = CppParser;
    using E = Element;
    decider(slash, &P::handleSlash);
    decider(dot, &P::handleDot);
    classifyWords(&P::classifyWord);
    wordEnd(quotes, &P::handleWordBeforeQuote);
    // Whatever the context, "/" opens a comment only before "/" or "*", "." a number only
    // before a digit.
    plainWhenQuietUnlessBefore('/', commentSecond);
    plainWhenQuietUnlessBefore('.', digits);
    setQuiet(true);
    // clang-format off
    // state                 handler                     element      runs                  closer
    row(number,                 &P::handleNumber,           E::Numbers,  &numberBytes);
    row(doubleQuoted,           &P::handleQuoted,           E::Text,     &doubleQuotedBody);
    row(singleQuoted,           &P::handleQuoted,           E::Text,     &singleQuotedBody);
    row(escaped,                &P::handleEscaped,          E::Text);
    row(escapedCr,              &P::handleEscapedCr,        E::Text);
    row(rawOpening,             &P::handleRawOpening,       E::Text,     &noneOf<'('>);
    row(rawLiteral,             &P::handleRawLiteral,       E::Text,     &noneOf<'"'>);
    row(literalSuffix,          &P::handleRun,              E::Text,     &chars::wordChars);
    row(blockCommentOpened,     &P::handleStep,             E::Comment,  nullptr,             {}, blockComment);
    row(blockComment,           &P::handleUntilCloser,      E::Comment,  &noneOf<'*'>,        "*/");
    row(lineComment,            &P::handleCommentLine,      E::Comment,  &lineBody);
    row(lineCommentBackslash,   &P::handleSplice,           E::Comment,  &afterBackslash);
    row(lineCommentBackslashCr, &P::handleSpliceCr,         E::Comment);
    row(directive,              &P::handleDirective,        E::Pragma,   &directiveBody);
    row(directiveQuoted,        &P::handleDirectiveQuoted,  E::Pragma,   &directiveQuotedBody);
    row(directiveComment,       &P::handleDirectiveComment, E::Pragma,   &noneOf<'*'>);
    row(directiveLineComment,   &P::handleCommentLine,      E::Pragma,   &lineBody);
    row(directiveStep,          &P::handleStepToAfter,      E::Pragma);
    row(directiveBackslash,     &P::handleSplice,           E::Pragma,   &afterBackslash);
    row(directiveBackslashCr,   &P::handleSpliceCr,         E::Pragma);
    // clang-format on
}

void CppParser::handleSlash(unsigned char, std::string_view chs) {
    const int next = peek(chs);
    if (next == '/')
        startToken(lineComment, chs);
    else if (next == '*')
        startToken(blockCommentOpened, chs);
    else
        pending.append(chs);
}

void CppParser::handleDot(unsigned char, std::string_view chs) {
    if (chars::isDigit(static_cast<unsigned char>(peek(chs))))
        startToken(number, chs);
    else
        pending.append(chs);
}

// Every word closes here, read whole: the few of CppContextWords are placed, the others
// looked up.
Element CppParser::classifyWord(std::string_view word) {
    const CppWord kind = cppWordOf(word, textEnd());
    if (kind == CppWord::other)
        return CppKeywords.contains(word, textEnd()) ? Element::Keyword : Element::Normal;
    return placeWord(kind, word);
}

void CppParser::handleWordBeforeQuote(unsigned char ch, std::string_view chs) {
    if (isEncodingPrefix(pending)) {
        pending.append(chs);
        state = ch == '"' ? doubleQuoted : singleQuoted;
    } else if (!(ch == '"' && isRawPrefix(pending) && openRawLiteral(chs))) {
        endTokenThenRescan(ch, chs);
    }
}

CppParser::Before CppParser::standingBefore(std::string_view word) const {
    const std::string_view back = behind(word, std::string_view::npos);
    std::size_t i = back.size();
    while (i > 0 && isBlank(back[i - 1]))
        --i;
    const auto endsAt = [&](std::size_t k) { return back.data() + k; };
    if (i == 0 || endsAt(i) == transparentEnd_) return Before::declaration;
    if (endsAt(i) == contextWordEnd_) return Before::word;
    const char last = back[i - 1];
    // "*/" stands in plain text only as the end of a comment.
    if (last == ';' || last == '{' || last == '}' || (last == '/' && i > 1 && back[i - 2] == '*'))
        return Before::declaration;
    const std::size_t ref = i;
    for (int n = 0; n < 2 && i > 0 && back[i - 1] == '&'; ++n)
        --i;
    if (i != ref)
        while (i > 0 && isBlank(back[i - 1]))
            --i;
    if (i > 0 && back[i - 1] == ')') return Before::paren;
    if (i != ref && endsAt(i) == contextWordEnd_) return Before::wordAndRef;
    return Before::other;
}

// Whether the class head opened by the last class key is still open before `word`, with a
// name in it. What has been read of the head is not read again.
bool CppParser::classHeadNamed(std::string_view word) {
    if (classHead_ == ClassHead::none) return false;
    for (const char* p = classHeadFrom_; p != word.data(); ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (endsClassHead[c]) {
            classHead_ = ClassHead::none;
            return false;
        }
        if (chars::isWordChar(c)) classHead_ = ClassHead::named;
    }
    classHeadFrom_ = word.data();
    return classHead_ == ClassHead::named;
}

Element CppParser::placeWord(CppWord kind, std::string_view word) {
    // A parser run again starts from no context: the pointers are into the text before.
    const std::string_view rest = ahead(word.substr(word.size() - 1), std::string_view::npos);
    if (rest.data() + rest.size() != contextText_) {
        contextText_ = rest.data() + rest.size();
        contextWordEnd_ = nullptr;
        declaratorGoesOn_ = exportOpens_ = false;
        classHead_ = ClassHead::none;
    }
    const Before before = standingBefore(word);
    const bool afterDeclarator =
        before == Before::paren ||
        ((before == Before::word || before == Before::wordAndRef) && declaratorGoesOn_);
    const bool opensDeclaration =
        before == Before::declaration || (before == Before::word && exportOpens_);
    declaratorGoesOn_ = kind == CppWord::qualifier && afterDeclarator;
    exportOpens_ = kind == CppWord::exportWord && before == Before::declaration;
    contextWordEnd_ = word.data() + word.size();
    switch (kind) {
    case CppWord::classKey:
        classHead_ = ClassHead::key;
        classHeadFrom_ = contextWordEnd_;
        return Element::Keyword;
    case CppWord::virtSpecifier: {
        const bool inClassHead = classHeadNamed(word) && opensClassBody(rest);
        const bool inDeclarator = !inClassHead && afterDeclarator && endsDeclarator(rest);
        declaratorGoesOn_ = inDeclarator;
        if (inClassHead) classHead_ = ClassHead::none;
        return inClassHead || inDeclarator ? Element::Keyword : Element::Normal;
    }
    case CppWord::moduleWord:
        return opensDeclaration && opensModuleName(rest) ? Element::Keyword : Element::Normal;
    default:
        return Element::Keyword; // the words they hang on are keywords wherever they stand
    }
}

void CppParser::handleNumber(unsigned char ch, std::string_view chs) {
    const bool goesOn = numberBytes[ch] ||
                        (ch == '\'' && chars::isWordChar(static_cast<unsigned char>(peek(chs)))) ||
                        ((ch == '+' || ch == '-') && isExponentMark(pending.back()));
    if (goesOn)
        pending.append(chs);
    else
        endTokenThenRescan(ch, chs);
}

void CppParser::handleQuoted(unsigned char ch, std::string_view chs) {
    const unsigned char quote = state == doubleQuoted ? '"' : '\'';
    if (ch == quote) {
        closeLiteral(chs);
    } else if (chars::isLineEnd(ch)) {
        endTokenThenRescan(ch, chs); // an unclosed literal stays on its line
    } else {
        pending.append(chs);
        if (ch == '\\') {
            literal_ = state;
            state = escaped;
        }
    }
}

void CppParser::closeLiteral(std::string_view chs) {
    pending.append(chs);
    if (chars::isWordStart(static_cast<unsigned char>(peek(chs))))
        state = literalSuffix;
    else
        endToken();
}

void CppParser::handleEscaped(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    state = ch == '\r' ? State{escapedCr} : literal_;
}

void CppParser::handleEscapedCr(unsigned char ch, std::string_view chs) {
    if (ch == '\n') {
        pending.append(chs); // a backslash before CR LF splices the line
        state = literal_;
    } else {
        handleAs(literal_, ch, chs);
    }
}

void CppParser::handleRawOpening(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (ch == '(') state = rawLiteral;
}

void CppParser::handleRawLiteral(unsigned char ch, std::string_view chs) {
    // The opener ends in "(", so a closer that ends at this quote lies wholly in the body.
    if (ch == '"' && pending.view().ends_with({rawCloser_.data(), rawCloserSize_}))
        closeLiteral(chs);
    else
        pending.append(chs);
}

bool CppParser::openRawLiteral(std::string_view chs) {
    const std::optional<std::string_view> found = rawDelimiter(ahead(chs, maxRawDelimiter + 1));
    if (!found) return false;
    const std::string_view delimiter = *found;
    rawCloser_[0] = ')';
    std::copy(delimiter.begin(), delimiter.end(), rawCloser_.begin() + 1);
    rawCloserSize_ = delimiter.size() + 1;
    pending.append(chs);
    state = rawOpening;
    return true;
}

// A line comment, on its own or on a preprocessor line.
void CppParser::handleCommentLine(unsigned char ch, std::string_view chs) {
    if (chars::isLineEnd(ch)) {
        transparentEnd_ = chs.data();
        endTokenBefore(chs); // the line end belongs to the text after the line
    } else {
        pending.append(chs);
        if (ch == '\\') spliceFrom(state);
    }
}

void CppParser::spliceFrom(State body) {
    spliced_ = body;
    state = body == lineComment ? lineCommentBackslash : directiveBackslash;
}

// After a backslash and the blanks after it: a line end splices the line (a CR LF pair as
// one), any other byte is more of the line.
void CppParser::handleSplice(unsigned char ch, std::string_view chs) {
    if (ch == '\r') {
        pending.append(chs);
        state = state == lineCommentBackslash ? lineCommentBackslashCr : directiveBackslashCr;
    } else if (ch == '\n') {
        pending.append(chs);
        state = spliced_;
    } else if (afterBackslash[ch]) {
        pending.append(chs);
    } else {
        handleAs(spliced_, ch, chs);
    }
}

void CppParser::handleSpliceCr(unsigned char ch, std::string_view chs) {
    if (ch == '\n') {
        pending.append(chs);
        state = spliced_;
    } else {
        handleAs(spliced_, ch, chs); // a second line end is a blank line: the line ends
    }
}

void CppParser::handleDirective(unsigned char ch, std::string_view chs) {
    if (chars::isLineEnd(ch)) {
        transparentEnd_ = chs.data();
        return endTokenBefore(chs);
    }
    pending.append(chs);
    switch (ch) {
    case '\\':
        spliceFrom(directive);
        break;
    case '/':
        if (const int next = peek(chs); next == '*' || next == '/') {
            after_ = next == '*' ? directiveComment : directiveLineComment;
            state = directiveStep;
        }
        break;
    case '\'':
        // A digit separator (1'000) opens no literal.
        if (pending.size() > 1 &&
            chars::isDigit(static_cast<unsigned char>(pending[pending.size() - 2])) &&
            chars::isWordChar(static_cast<unsigned char>(peek(chs))))
            break;
        [[fallthrough]];
    case '"':
        quote_ = static_cast<char>(ch);
        state = directiveQuoted;
        break;
    default:
        break;
    }
}

void CppParser::handleDirectiveQuoted(unsigned char ch, std::string_view chs) {
    if (chars::isLineEnd(ch)) return handleAs(directive, ch, chs); // the line ends it
    pending.append(chs);
    if (ch == static_cast<unsigned char>(quote_)) {
        state = directive;
    } else if (ch == '\\') {
        if (chars::isLineEnd(static_cast<unsigned char>(peek(chs)))) {
            spliceFrom(directiveQuoted);
        } else {
            after_ = directiveQuoted; // the escaped byte
            state = directiveStep;
        }
    }
}

void CppParser::handleDirectiveComment(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (ch == '*' && peek(chs) == '/') {
        after_ = directive; // the line goes on after the comment
        state = directiveStep;
    }
}

void CppParser::handleStepToAfter(unsigned char, std::string_view chs) {
    pending.append(chs);
    state = after_;
}

} // namespace tintwell

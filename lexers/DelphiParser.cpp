#include "DelphiParser.h"

#include "CharClass.h"

namespace tintwell {
namespace {

using chars::byteSet;
using chars::ByteSet;
using chars::noneOf;
using State = Parser::State;

constexpr char quote = '\'';

// Bytes that open a token or not by what follows them.
enum : State {
    quoteByte = Parser::firstDecider,
    paren,
    brace,
    slash,
    dollar,
    percent,
    punctuation, // ";" and brackets, which end or nest a directive's place
};

// The lexer's own states.
enum : State {
    decimal = Parser::firstOwnState,
    fraction,
    exponentStart, // the sign or first digit after an exponent's E
    exponent,
    hexNumber,
    binaryNumber,
    asmNumber,          // an assembler's hexadecimal number, after its first hex letter
    literal,            // inside an open literal: an odd number of quotes so far
    literalClosed,      // after a closing quote, which a next quote would turn into a doubled one
    textBlock,          // inside a text block's line
    textBlockLineStart, // blanks at the start of a text block's line: its closer may follow
    textBlockCloser,    // the closing quotes
    parenOpened,        // "(" before its "*", which cannot start the closer: "(*)" is open
    parenDollarOpened,  // the same for "(*$"
    braceComment,
    parenStarComment,
    braceDirective,
    parenDirective,
    stateCount
};
static_assert(stateCount <= Parser::maxStates);

constexpr Parser::StartTable starts = Parser::startTable(decimal, {{quote, quoteByte},
                                                                   {'(', paren},
                                                                   {'{', brace},
                                                                   {'/', slash},
                                                                   {'$', dollar},
                                                                   {'%', percent},
                                                                   {';', punctuation},
                                                                   {')', punctuation},
                                                                   {'[', punctuation},
                                                                   {']', punctuation}});

constexpr bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
constexpr bool isHexDigit(int c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

constexpr ByteSet decimalDigits = byteSet([](unsigned char c) { return isDigit(c) || c == '_'; });
constexpr ByteSet hexDigits = byteSet([](unsigned char c) { return isHexDigit(c) || c == '_'; });
constexpr ByteSet asmHexDigits = byteSet([](unsigned char c) { return isHexDigit(c); });
constexpr ByteSet binaryDigits =
    byteSet([](unsigned char c) { return c == '0' || c == '1' || c == '_'; });
constexpr ByteSet literalBody = noneOf<quote, '\r', '\n'>;
// What makes "(" and "/" open a comment.
constexpr ByteSet star = byteSet([](unsigned char c) { return c == '*'; });
constexpr ByteSet slashByte = byteSet([](unsigned char c) { return c == '/'; });
constexpr ByteSet textBlockLine = noneOf<'\r', '\n'>;
constexpr ByteSet lineStartBlanks =
    byteSet([](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

// How many quotes stand in a row from the start of `s`.
std::size_t quotesAtStart(std::string_view s) {
    const std::size_t end = s.find_first_not_of(quote);
    return end == std::string_view::npos ? s.size() : end;
}

constexpr std::size_t npos = std::string_view::npos;

// Where `s` goes on after its blanks and comments from `i`; its size if nothing follows. Each
// byte is read once: a look-ahead stops at the first token, before any word that could look
// ahead again.
std::size_t skipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size()) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        std::size_t end;
        if (chars::isWhite(static_cast<unsigned char>(c))) {
            end = i + 1;
        } else if (c == '{') {
            end = s.find('}', i + 1);
            end = end == npos ? npos : end + 1;
        } else if (c == '(' && next == '*') {
            end = s.find("*)", i + 2);
            end = end == npos ? npos : end + 2;
        } else if (c == '/' && next == '/') {
            end = s.find_first_of("\r\n", i + 2);
        } else {
            return i;
        }
        if (end == npos) return s.size();
        i = end;
    }
    return i;
}

// The end of the one-line literal that starts at `i`, or npos if it does not close.
std::size_t literalEnd(std::string_view s, std::size_t i) {
    for (std::size_t j = i + 1;;) {
        j = s.find_first_of("'\r\n", j);
        if (j == npos || s[j] != quote) return npos;
        if (j + 1 < s.size() && s[j + 1] == quote) {
            j += 2; // a doubled quote
            continue;
        }
        return j + 1;
    }
}

// The word that starts at `i`, empty if none does.
std::string_view wordAt(std::string_view s, std::size_t i) {
    if (i >= s.size() || !chars::isWordStart(static_cast<unsigned char>(s[i]))) return {};
    const char* const end = chars::skipRun(s.data() + i, s.data() + s.size(), chars::wordChars);
    return s.substr(i, static_cast<std::size_t>(end - (s.data() + i)));
}

} // namespace

std::size_t textBlockQuotes(std::string_view afterQuote) {
    const std::size_t quotes = 1 + quotesAtStart(afterQuote);
    const bool lineEnds = quotes - 1 < afterQuote.size() &&
                          chars::isLineEnd(static_cast<unsigned char>(afterQuote[quotes - 1]));
    return quotes >= 3 && quotes % 2 == 1 && lineEnds ? quotes : 0;
}

DelphiParser::DelphiParser() : Parser(false, DelphiKeywords, starts) {
    using P = DelphiParser;
    using E = Element;
    decider(quoteByte, &P::handleQuote);
    decider(paren, &P::handleParen);
    decider(brace, &P::handleBrace);
    decider(slash, &P::handleSlash);
    decider(dollar, &P::handleDollar);
    decider(percent, &P::handlePercent);
    decider(punctuation, &P::handlePunctuation);
    classifyWords(&P::classifyWord);
    plainWhenQuiet(
        byteSet([](unsigned char c) { return c == ';' || c == ')' || c == '[' || c == ']'; }));
    plainWhenQuietUnlessBefore('(', star);
    plainWhenQuietUnlessBefore('/', slashByte);
    setQuiet(true);
    // clang-format off
    // state             handler                       element     runs              closer
    row(decimal,            &P::handleDecimal,            E::Numbers, &decimalDigits);
    row(fraction,           &P::handleDecimal,            E::Numbers, &decimalDigits);
    row(exponentStart,      &P::handleStep,               E::Numbers, nullptr,          {},     exponent);
    row(exponent,           &P::handleRun,                E::Numbers, &decimalDigits);
    row(hexNumber,          &P::handleRun,                E::Numbers, &hexDigits);
    row(binaryNumber,       &P::handleRun,                E::Numbers, &binaryDigits);
    row(asmNumber,          &P::handleAsmNumber,          E::Numbers, &asmHexDigits);
    row(literal,            &P::handleLiteral,            E::Text,    &literalBody);
    row(literalClosed,      &P::handleLiteralClosed,      E::Text);
    row(textBlock,          &P::handleTextBlock,          E::Text,    &textBlockLine);
    row(textBlockLineStart, &P::handleTextBlockLineStart, E::Text,    &lineStartBlanks);
    row(textBlockCloser,    &P::handleTextBlockCloser,    E::Text);
    row(parenOpened,        &P::handleStep,               E::Comment, nullptr,          {},     parenStarComment);
    row(parenDollarOpened,  &P::handleStep,               E::Pragma,  nullptr,          {},     parenDirective);
    row(braceComment,       &P::handleUntilCloser,        E::Comment, &noneOf<'}'>,     "}");
    row(parenStarComment,   &P::handleUntilCloser,        E::Comment, &noneOf<'*'>,     "*)");
    row(braceDirective,     &P::handleUntilCloser,        E::Pragma,  &noneOf<'}'>,     "}");
    row(parenDirective,     &P::handleUntilCloser,        E::Pragma,  &noneOf<'*'>,     "*)");
    // clang-format on
}

void DelphiParser::handleQuote(unsigned char, std::string_view chs) {
    if (const std::size_t quotes = textBlockQuotes(ahead(chs, std::string_view::npos))) {
        blockQuotes_ = quotes;
        return startToken(textBlock, chs); // its other quotes start the block's first line
    }
    startToken(literal, chs);
}

void DelphiParser::handleParen(unsigned char, std::string_view chs) {
    if (peek(chs) != '*') {
        if (place_ == Place::typeHead) setPlace(Place::code); // "class sealed(TBase)"
        if (place_ != Place::code) ++depth_;
        return pending.append(chs);
    }
    startToken(peek(chs, 1) == '$' ? parenDollarOpened : parenOpened, chs);
}

void DelphiParser::handleBrace(unsigned char, std::string_view chs) {
    // The first byte after "{" may already close it: "{}" is a whole comment.
    startToken(peek(chs) == '$' ? braceDirective : braceComment, chs);
}

void DelphiParser::handleSlash(unsigned char, std::string_view chs) {
    if (peek(chs) == '/')
        startToken(lineComment, chs);
    else
        pending.append(chs);
}

void DelphiParser::handleDollar(unsigned char, std::string_view chs) {
    if (isHexDigit(peek(chs)))
        startToken(hexNumber, chs);
    else
        pending.append(chs);
}

void DelphiParser::handlePercent(unsigned char, std::string_view chs) {
    const int next = peek(chs);
    if (next == '0' || next == '1')
        startToken(binaryNumber, chs);
    else
        pending.append(chs);
}

void DelphiParser::handleDecimal(unsigned char ch, std::string_view chs) {
    if (decimalDigits[ch]) {
        pending.append(chs);
    } else if (asm_ && state == decimal && (ch == 'h' || ch == 'H')) {
        endTokenWith(chs);
    } else if (asm_ && state == decimal && isHexDigit(ch)) {
        pending.append(chs);
        state = asmNumber;
    } else if (ch == '.' && state == decimal && isDigit(peek(chs))) {
        pending.append(chs);
        state = fraction;
    } else if (!openExponent(ch, chs)) {
        endTokenThenRescan(ch, chs);
    }
}

void DelphiParser::handleAsmNumber(unsigned char ch, std::string_view chs) {
    if (asmHexDigits[ch])
        pending.append(chs);
    else if (ch == 'h' || ch == 'H')
        endTokenWith(chs);
    else
        endTokenThenRescan(ch, chs);
}

bool DelphiParser::openExponent(unsigned char ch, std::string_view chs) {
    if (ch != 'e' && ch != 'E') return false;
    const int next = peek(chs);
    if (!isDigit(next == '+' || next == '-' ? peek(chs, 1) : next)) return false;
    pending.append(chs);
    state = exponentStart;
    return true;
}

void DelphiParser::handleLiteral(unsigned char ch, std::string_view chs) {
    if (chars::isLineEnd(ch)) return endTokenThenRescan(ch, chs); // unclosed: ends on its line
    pending.append(chs);
    if (ch == quote) state = literalClosed;
}

void DelphiParser::handleLiteralClosed(unsigned char ch, std::string_view chs) {
    if (ch == quote) {
        pending.append(chs); // a doubled quote: the literal goes on
        state = literal;
    } else {
        endTokenThenRescan(ch, chs);
    }
}

void DelphiParser::handleTextBlock(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (chars::isLineEnd(ch) && closerMayFollow(chs)) state = textBlockLineStart;
}

bool DelphiParser::closerMayFollow(std::string_view lineEnd) const {
    // Only this line's blanks: a line end after them is read in its turn.
    const std::string_view after = ahead(lineEnd, npos);
    std::size_t i = 0;
    while (i < after.size() && (after[i] == ' ' || after[i] == '\t'))
        ++i;
    if (after.size() - i < blockQuotes_) return false;
    for (std::size_t k = i; k < i + blockQuotes_; ++k)
        if (after[k] != quote) return false;
    return true;
}

void DelphiParser::handleTextBlockLineStart(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (ch == quote && quotesAtStart(ahead(chs, blockQuotes_ - 1)) == blockQuotes_ - 1) {
        closerLeft_ = blockQuotes_ - 1;
        state = textBlockCloser;
    } else if (!lineStartBlanks[ch]) {
        state = textBlock;
    }
}

void DelphiParser::handleTextBlockCloser(unsigned char, std::string_view chs) {
    pending.append(chs);
    if (--closerLeft_ == 0) endToken(); // quotes after the closer are read afresh
}

void DelphiParser::handlePunctuation(unsigned char ch, std::string_view chs) {
    pending.append(chs);
    if (place_ == Place::code) return; // brackets count from where a place begins
    if (ch == '[') {
        if (place_ == Place::property && depth_ == 0) arrayProperty_ = true;
        ++depth_;
    } else if (ch != ';') {
        if (depth_ > 0) --depth_;
    } else if (depth_ == 0) {
        endClause();
    }
}

void DelphiParser::endClause() {
    switch (place_) {
    case Place::property:
        setPlace(arrayProperty_ ? Place::afterArrayProperty : Place::code);
        break;
    case Place::heading:
    case Place::directiveItem:
        setPlace(Place::directives);
        break;
    case Place::directives:
        break; // an empty item
    default:
        setPlace(Place::code);
        break;
    }
}

Element DelphiParser::classifyWord(std::string_view word) {
    // The hot path: most words are names in code, where they change nothing.
    const delphi::WordKind kind = delphi::kindOf(word, textEnd());
    if (kind == 0 && place_ == Place::code) return Element::Normal;
    return classifyInPlace(word, kind, ahead(word.substr(word.size() - 1), npos));
}

Element DelphiParser::classifyInPlace(std::string_view word, delphi::WordKind kind,
                                      std::string_view after) {
    using namespace delphi;
    const int before = byteBefore(word);
    if (before == '&' || (before == '.' && byteBefore(word, 1) != '.')) kind = 0; // a name
    if (kind & reserved) {
        enterReserved(kind);
        return Element::Keyword;
    }
    switch (place_) {
    case Place::propertyName:
        setPlace(Place::property);
        return Element::Normal;
    case Place::property:
        return depth_ == 0 && (kind & propertyDirective) ? Element::Keyword : Element::Normal;
    case Place::heading:
        return Element::Normal;
    case Place::directives:
        if (kind & routineDirective) {
            setPlace(Place::directiveItem);
            externalItem_ = kind & opensExternal;
            return Element::Keyword;
        }
        setPlace(Place::code);
        break;
    case Place::directiveItem: {
        const bool directive =
            (kind & routineDirective) || (externalItem_ && (kind & externalDirective));
        return directive ? Element::Keyword : Element::Normal;
    }
    case Place::afterArrayProperty:
        setPlace(Place::code);
        if (kind & arrayDefault) return Element::Keyword;
        break;
    case Place::typeHead:
        if (kind & typeDirective) return Element::Keyword;
        setPlace(Place::code);
        break;
    case Place::code:
        break;
    }
    const bool byWhatFollows = kind & (beforeTo | beforeSection | hintDirective);
    return byWhatFollows && keywordByWhatFollows(kind, after) ? Element::Keyword : Element::Normal;
}

void DelphiParser::enterReserved(delphi::WordKind kind) {
    using namespace delphi;
    if (place_ == Place::directives && (kind & routineDirective)) {
        setPlace(Place::directiveItem); // "inline" is reserved and a directive
        externalItem_ = false;
        return;
    }
    if (kind & opensProperty) {
        setPlace(Place::propertyName);
        depth_ = 0;
        arrayProperty_ = false;
    } else if (kind & opensHeading) {
        setPlace(Place::heading);
        depth_ = 0;
    } else if (kind & opensTypeHead) {
        // "class" inside a heading or a property is a type ("class of T").
        if (place_ != Place::heading && place_ != Place::property) setPlace(Place::typeHead);
    } else if (kind & (opensAsm | opensBody | endsBlock)) {
        setPlace(Place::code);
        asm_ = kind & opensAsm;
    } else if (place_ == Place::directives || place_ == Place::afterArrayProperty ||
               place_ == Place::typeHead) {
        setPlace(Place::code); // any other word ends what only the next word could continue
    } else if (place_ == Place::propertyName) {
        setPlace(Place::property);
    }
}

bool DelphiParser::keywordByWhatFollows(delphi::WordKind kind, std::string_view after) const {
    using namespace delphi;
    std::size_t i = skipBlanks(after, 0);
    if (kind & hintDirective) {
        if (i < after.size() && after[i] == quote) {
            const std::size_t end = literalEnd(after, i);
            if (end == npos) return false;
            i = skipBlanks(after, end);
        }
        return i < after.size() && after[i] == ';';
    }
    const WordKind next = kindOf(wordAt(after, i));
    return (kind & beforeTo) ? (next & toWord) != 0 : (next & sectionWord) != 0;
}

} // namespace tintwell

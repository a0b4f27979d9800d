/*
 * Runs the C++ lexer over short texts and compares every token, kind and bytes, with a table of
 * expected splits. Most of the checking is in that table, which one parameterized test reads row
 * by row; the tests after it call the parser directly, for a null pointer and for text ended by a
 * NUL, and sample the keyword set. The lexer never rejects input: unclosed literals, lone slashes
 * and stray bytes all come out as tokens.
 */
#include "lexers/CppParser.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;

// Adds nothing to the fixture; it exists to carry one row as the parameter. Rows run under the
// suite name Cases/CppLexer, which keeps them apart from the plain tests named CppLexer further
// down.
class CppLexer : public ::testing::TestWithParam<LexCase> {};

TEST_P(CppLexer, SplitsIntoTheExpectedTokens) {
    // The whole list is compared, so text that is complete but split in the wrong place fails as
    // well.
    EXPECT_EQ(lex(GetParam().input, Language::Cpp), GetParam().expected);
}

// Joined in order, a row's tokens give back its input byte for byte; keep this when adding rows.
// Words stand alone, while punctuation and blanks between them run together: "a /= 2" gives "a", "
// /= " and "2". A sign stays in a number only after an exponent mark, so "1'000+0xe+1" splits at
// the first plus but not at the second. A raw delimiter may have 16 bytes; with a 17th, R is a
// plain word and the quote opens an ordinary literal. A blank line ends a continued directive, yet
// the blanks on it still belong to the directive's token.
const LexCase cases[] = {
    // Numbers are preprocessing numbers: suffixes, digit separators and signed exponents stay in.
    {"HexNumber", "0x1F", {Num("0x1F")}},
    {"HexNumberWithSuffix", "0X1fL", {Num("0X1fL")}},
    {"DigitSeparators", "1'000'000;", {Num("1'000'000"), N(";")}},
    {"BinaryWithSeparatorAndSuffix", "0b1010'1010u", {Num("0b1010'1010u")}},
    {"SignedExponentWithSuffix", "1.5e-3f", {Num("1.5e-3f")}},
    {"HexFloat", "0x1.8p+3 0x1.8p3", {Num("0x1.8p+3"), N(" "), Num("0x1.8p3")}},
    {"UserDefinedSuffix", "12_km", {Num("12_km")}},
    {"LeadingDot", "x=.5f;", {N("x"), N("="), Num(".5f"), N(";")}},
    {"DotWithoutDigitIsPlain", "a.b", {N("a"), N("."), N("b")}},
    {"WholePreprocessingNumbers",
     "00x1 123abc 1E-5",
     {Num("00x1"), N(" "), Num("123abc"), N(" "), Num("1E-5")}},
    {"DotsStayInNumber", "1.2.3", {Num("1.2.3")}},
    {"SignOnlyAfterExponentMark", "1'000+0xe+1", {Num("1'000"), N("+"), Num("0xe+1")}},
    {"SeparatorNeedsADigitOrLetterAfterIt", "1'", {Num("1"), C("'")}},
    {"ByteEndingNumberIsReadAfresh", "1//x", {Num("1"), Com("//x")}},
    // Slashes: a comment or plain text in the run around it.
    {"SlashAfterWordIsPlain", "x/2", {N("x"), N("/"), Num("2")}},
    {"SlashThenDigit", "x /2", {N("x"), N(" /"), Num("2")}},
    {"LineCommentRightAfterWord", "x//c", {N("x"), Com("//c")}},
    {"BlockCommentRightAfterWord", "f/*c*/()", {N("f"), Com("/*c*/"), N("()")}},
    {"LineCommentAfterSpace", "x //c", {N("x"), N(" "), Com("//c")}},
    {"LoneSlashAtEndIsNormal", "a /", {N("a"), N(" /")}},
    {"SlashEqualsJoinsThePlainText", "a /= 2", {N("a"), N(" /= "), Num("2")}},
    {"KeywordThenComment", "p=nullptr;//x", {N("p"), N("="), K("nullptr"), N(";"), Com("//x")}},
    // Literals: prefixes, escapes, splices, and no literal beyond its line.
    {"EncodingPrefixes",
     "L\"a\" u\"b\" U'c' u8\"d\" u8'e'",
     {C("L\"a\""), N(" "), C("u\"b\""), N(" "), C("U'c'"), N(" "), C("u8\"d\""), N(" "),
      C("u8'e'")}},
    {"Utf8LiteralInAssignment",
     "x = u8\"\xC3\xA9\";",
     {N("x"), N(" = "), C("u8\"\xC3\xA9\""), N(";")}},
    {"OtherWordsBeforeAQuoteArePlainWords",
     "u16\"a\" LL'b'",
     {N("u16"), C("\"a\""), N(" "), N("LL"), C("'b'")}},
    {"UserDefinedLiteralOperator", "operator\"\"_km", {K("operator"), C("\"\""), N("_km")}},
    {"EscapedQuoteStaysInLiteral", R"("a\"b" x)", {C(R"("a\"b")"), N(" "), N("x")}},
    {"TwoBackslashesCloseCharLiteral", R"('\\';)", {C(R"('\\')"), N(";")}},
    {"UnclosedLiteralEndsBeforeLf", "\"abc\nint", {C("\"abc"), N("\n"), K("int")}},
    {"UnclosedLiteralEndsBeforeCrLf", "'a\r\nb'", {C("'a"), N("\r\n"), N("b"), C("'")}},
    {"SplicedLiteralGoesOnOverCrLf", "\"a\\\r\nb\";", {C("\"a\\\r\nb\""), N(";")}},
    {"SplicedLiteralGoesOnOverLf", "\"a\\\nb\"", {C("\"a\\\nb\"")}},
    {"UnterminatedLiteralReachesEnd", "x = \"abc", {N("x"), N(" = "), C("\"abc")}},
    {"BackslashAtTheEndOfTheText", "'\\", {C("'\\")}},
    // Raw literals, and each way a delimiter can fail to open one.
    {"RawLiteralWithDelimiter", "R\"x(a\")\"b)x\"+1", {C("R\"x(a\")\"b)x\""), N("+"), Num("1")}},
    {"RawLiteralWithoutDelimiter", "R\"(a)\"", {C("R\"(a)\"")}},
    {"RawLiteralHidesCommentsAndSpansLines",
     "R\"x(say \"hi\" // no\r\n)x\";",
     {C("R\"x(say \"hi\" // no\r\n)x\""), N(";")}},
    {"RawPrefixes",
     "LR\"(a)\" uR\"(b)\" UR\"(c)\" u8R\"(d)\"",
     {C("LR\"(a)\""), N(" "), C("uR\"(b)\""), N(" "), C("UR\"(c)\""), N(" "), C("u8R\"(d)\"")}},
    {"NearMissClosersStayInside", "R\"ab()a)b)ab\"", {C("R\"ab()a)b)ab\"")}},
    {"SixteenByteDelimiter",
     "R\"0123456789abcdef(x)0123456789abcdef\"",
     {C("R\"0123456789abcdef(x)0123456789abcdef\"")}},
    {"SeventeenthByteInsteadOfParen",
     "R\"0123456789abcdefg(x)\"",
     {N("R"), C("\"0123456789abcdefg(x)\"")}},
    {"SpaceInDelimiter", "R\"a b(c)a b\"", {N("R"), C("\"a b(c)a b\"")}},
    {"BackslashInDelimiter", "R\"a\\(b)a\\\"", {N("R"), C("\"a\\(b)a\\\"")}},
    {"LineEndBeforeParen", "R\"a\nb", {N("R"), C("\"a"), N("\n"), N("b")}},
    {"TextEndsBeforeParen", "R\"abc", {N("R"), C("\"abc")}},
    {"UnclosedRawLiteralReachesEnd", "R\"x(a)\"\n)y\"", {C("R\"x(a)\"\n)y\"")}},
    {"RawOnlyWithDoubleQuote", "R'a'", {N("R"), C("'a'")}},
    // Comments and preprocessor lines.
    {"PragmaLineThenLineEnd", "#define A 1\r\n", {P("#define A 1"), N("\r\n")}},
    {"LineCommentLeavesCrLf", "// c\r\nx", {Com("// c"), N("\r\n"), N("x")}},
    {"BlockCommentClosedAfterAsterisks", "/* a **/x", {Com("/* a **/"), N("x")}},
    {"BannerWithOddAsterisks", "/*****/", {Com("/*****/")}},
    {"SlashRightAfterOpenerDoesNotClose", "/*/ */", {Com("/*/ */")}},
    {"BlockCommentSpansLines", "/* a\r\nb */", {Com("/* a\r\nb */")}},
    {"HashAnywhereOpensPragma", "a #b\nc", {N("a"), N(" "), P("#b"), N("\n"), N("c")}},
    {"BackslashContinuesPragma",
     "#define A \\\r\n  B\nx",
     {P("#define A \\\r\n  B"), N("\n"), N("x")}},
    {"BackslashWithTrailingBlanksContinues", "#if \\ \t\n1\n", {P("#if \\ \t\n1"), N("\n")}},
    // A backslash carries a directive over one line end (a CR LF pair counts as one), never
    // over a blank line.
    {"BackslashContinuesOverLf", "#a\\\nb\nc", {P("#a\\\nb"), N("\n"), N("c")}},
    {"BlanksAfterBackslashAllowed", "#a \\  \nb\n", {P("#a \\  \nb"), N("\n")}},
    {"BackslashContinuesOverCrLf", "#a\\\r\nb\r\n", {P("#a\\\r\nb"), N("\r\n")}},
    {"BlankLineEndsContinuedDirective",
     "#a\\\n\nint x;",
     {P("#a\\\n"), N("\n"), K("int"), N(" "), N("x"), N(";")}},
    {"BlankCrLfLineEndsContinuedDirective",
     "#a\\\r\n \t\r\nint",
     {P("#a\\\r\n \t"), N("\r\n"), K("int")}},
    {"SecondCrEndsContinuedDirective", "#a\\\r\rb", {P("#a\\\r"), N("\r"), N("b")}},
    // Keywords: the old extensions, today's words, the operator spellings; case-sensitive.
    {"KeywordAtEndOfText", "return", {K("return")}},
    {"KeywordsAreCaseSensitive", "Return", {N("Return")}},
    {"ExtendedKeywords",
     "__fastcall wchar_t stdcall",
     {K("__fastcall"), N(" "), K("wchar_t"), N(" "), N("stdcall")}},
    {"ModernKeywords",
     "constexpr noexcept override decltype static_assert co_await",
     {K("constexpr"), N(" "), K("noexcept"), N(" "), K("override"), N(" "), K("decltype"), N(" "),
      K("static_assert"), N(" "), K("co_await")}},
    {"OperatorSpellings",
     "a and not b",
     {N("a"), N(" "), K("and"), N(" "), K("not"), N(" "), N("b")}},
    {"HighByteEndsWord",
     "ab\xE9"
     "c",
     {N("ab"), N("\xE9"), N("c")}},
    {"EmptyText", "", {}},
};

// The last argument names each test. GoogleTest needs those names to be unique within the suite
// and free of blanks and punctuation, which is why the rows are labelled in run-together words.
INSTANTIATE_TEST_SUITE_P(Cases, CppLexer, ::testing::ValuesIn(cases), caseName);

TEST(CppLexer, NullTextYieldsNoTokens) {
    TokenList list;
    CppParser parser;
    // The cast hands over a char pointer that is null, the same kind of argument as the
    // NUL-terminated text below. It must be taken as empty text and not be read.
    parser.run(static_cast<const char*>(nullptr), list);
    EXPECT_TRUE(list.empty());
}

TEST(CppLexer, NulTerminatedRunStopsAtTheNul) {
    TokenList list;
    CppParser parser;
    // The array goes on after the first NUL with a second declaration. The parser gets no length,
    // so that NUL alone tells it where to stop; reading on would add "int y;" to the joined text.
    const char text[] = "int x;\0int y;";
    parser.run(text, list);
    EXPECT_EQ(list.joinedText(), "int x;");
}

TEST(CppKeywords, HoldTheExtendedAndTheModernWordsAndNoOthers) {
    // A sample of old extensions, standard words and newer ones. Words that C++ treats as special
    // only in some places, such as final, count as keywords wherever they stand, because the set
    // is asked about the word alone.
    for (const char* w : {"__asm", "reinterpret_cast", "__published", "typeid", "while", "alignas",
                          "char8_t", "consteval", "co_yield", "export", "final", "nullptr",
                          "requires", "thread_local", "xor_eq"})
        EXPECT_TRUE(CppKeywords.contains(w)) << w;
    // The words import and module stay plain although C++20 gives them a meaning in places, and so
    // do library names such as size_t. The capital in "Void" has to match too: no case is folded.
    for (const char* w : {"stdcall", "Void", "import", "module", "size_t", "std", "NULL"})
        EXPECT_FALSE(CppKeywords.contains(w)) << w;
}

} // namespace
} // namespace tintwell

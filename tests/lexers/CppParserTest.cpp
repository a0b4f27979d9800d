#include "lexers/CppParser.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;

class CppLexer : public ::testing::TestWithParam<LexCase> {};

TEST_P(CppLexer, SplitsIntoTheExpectedTokens) {
    EXPECT_EQ(lex(GetParam().input, Language::Cpp), GetParam().expected);
}

const LexCase cases[] = {
    {"HexNumber", "0x1F", {Num("0x1F")}},
    {"HexNumberWithSuffix", "0X1fL", {Num("0X1fL")}},
    {"XOnlyAfterALoneZero", "00x1", {Num("00"), N("x"), Num("1")}},
    {"LettersEndADecimalNumber", "123abc", {Num("123"), N("a"), N("bc")}},
    {"NoSignInExponent", "1E-5", {Num("1E"), N("-"), Num("5")}},
    {"DotsStayInNumber", "1.2.3", {Num("1.2.3")}},
    {"USuffixEndsNumber", "10u", {Num("10"), N("u")}},
    {"SlashAfterWordIsPlain", "x/2", {N("x"), N("/"), Num("2")}},
    {"SlashThenDigitIsOneNormalToken", "x /2", {N("x"), N(" "), N("/2")}},
    {"DoubleSlashAfterWordIsNoComment", "x//c", {N("x"), N("/"), N("/c")}},
    {"LineCommentAfterSpace", "x //c", {N("x"), N(" "), Com("//c")}},
    {"PragmaLineThenLineEnd", "#define A 1\r\n", {P("#define A 1"), N("\r\n")}},
    {"EscapedQuoteStaysInLiteral", R"("a\"b" x)", {C(R"("a\"b")"), N(" "), N("x")}},
    {"TwoBackslashesCloseCharLiteral", R"('\\';)", {C(R"('\\')"), N(";")}},
    {"LiteralRunsOverLineEnd", "\"a\nb\";", {C("\"a\nb\""), N(";")}},
    {"UnterminatedLiteralReachesEnd", "x = \"abc", {N("x"), N(" = "), C("\"abc")}},
    {"LineCommentLeavesCrLf", "// c\r\nx", {Com("// c"), N("\r\n"), N("x")}},
    {"BlockCommentClosedAfterAsterisks", "/* a **/x", {Com("/* a **/"), N("x")}},
    {"BannerWithOddAsterisks", "/*****/", {Com("/*****/")}},
    {"SlashRightAfterOpenerDoesNotClose", "/*/ */", {Com("/*/ */")}},
    {"BlockCommentSpansLines", "/* a\r\nb */", {Com("/* a\r\nb */")}},
    {"WideLiteralPrefixIsNotALiteral", "L\"x\"", {N("L"), N("\""), N("x"), N("\"")}},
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
    {"LoneSlashAtEndIsNormal", "a /", {N("a"), N(" "), N("/")}},
    {"SlashEqualsIsOneNormalToken", "a /= 2", {N("a"), N(" "), N("/="), N(" "), Num("2")}},
    {"KeywordAtEndOfText", "return", {K("return")}},
    {"KeywordsAreCaseSensitive", "Return", {N("Return")}},
    {"ExtendedKeywords",
     "__fastcall wchar_t export",
     {K("__fastcall"), N(" "), K("wchar_t"), N(" "), N("export")}},
    {"HighByteEndsWord",
     "ab\xE9"
     "c",
     {N("ab"), N("\xE9"), N("c")}},
    {"EmptyText", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CppLexer, ::testing::ValuesIn(cases), caseName);

TEST(CppLexer, NullTextYieldsNoTokens) {
    TokenList list;
    CppParser parser;
    parser.run(static_cast<const char*>(nullptr), list);
    EXPECT_TRUE(list.empty());
}

TEST(CppLexer, NulTerminatedRunStopsAtTheNul) {
    TokenList list;
    CppParser parser;
    const char text[] = "int x;\0int y;";
    parser.run(text, list);
    EXPECT_EQ(list.joinedText(), "int x;");
}

TEST(CppKeywords, HoldTheExtendedWordsAndNoOthers) {
    for (const char* w : {"__asm", "reinterpret_cast", "__published", "typeid", "while"})
        EXPECT_TRUE(CppKeywords.contains(w)) << w;
    for (const char* w : {"export", "and", "or", "not", "stdcall", "Void", "nullptr"})
        EXPECT_FALSE(CppKeywords.contains(w)) << w;
}

} // namespace
} // namespace tintwell

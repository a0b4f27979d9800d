#include "lexers/DelphiParser.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;

class DelphiLexer : public ::testing::TestWithParam<LexCase> {};

TEST_P(DelphiLexer, SplitsIntoTheExpectedTokens) {
    EXPECT_EQ(lex(GetParam().input, Language::Delphi), GetParam().expected);
}

const LexCase cases[] = {
    {"EmptyText", "", {}},
    {"KeywordsInAnyCaseKeepTheirSpelling",
     "Begin END bEgIn",
     {K("Begin"), N(" "), K("END"), N(" "), K("bEgIn")}},
    {"TypeNamesAreNormalButStringIsKeyword",
     "boolean string file writeonly _x1",
     {N("boolean"), N(" "), K("string"), N(" "), K("file"), N(" "), K("writeonly"), N(" "),
      N("_x1")}},
    {"ParenAfterWordOpensNothing",
     "procedure Foo(Numeric: boolean);",
     {K("procedure"), N(" "), N("Foo"), N("("), N("Numeric"), N(": "), N("boolean"), N(");")}},
    {"OperatorsBetweenWords",
     "if a<>b then",
     {K("if"), N(" "), N("a"), N("<>"), N("b"), N(" "), K("then")}},
    {"DoubledQuoteStaysInLiteral", "x := 'it''s';", {N("x"), N(" := "), C("'it''s'"), N(";")}},
    {"EmptyLiteral", "s:='';", {N("s"), N(":="), C("''"), N(";")}},
    {"LeadingDoubledQuote", "'''a'", {C("'''a'")}},
    {"UnterminatedLiteralReachesEnd", "'abc", {C("'abc")}},
    {"OpenLiteralRunsOverLineEnd", "'a\r\nb' x", {C("'a\r\nb'"), N(" "), N("x")}},
    {"CharacterCodesAreNormalAndNumbers", "#13#10", {N("#"), Num("13"), N("#"), Num("10")}},
    {"HexCharacterCode", "#$0D;", {N("#"), Num("$0D"), N(";")}},
    {"QuoteEndingNumberIsOneByteToken",
     "'a'#13'b'",
     {C("'a'"), N("#"), Num("13"), N("'"), N("b"), N("'")}},
    {"RangeIsOneNumber", "1..10", {Num("1..10")}},
    {"ExponentThenParen", "3.3E5)", {Num("3.3E5"), N(")")}},
    {"NoSignInExponent", "1E+5", {Num("1E"), N("+"), Num("5")}},
    {"LowerCaseExponent", "3.3e5", {Num("3.3e5")}},
    {"HexNumber", "$ff", {Num("$ff")}},
    {"HexEndsAtG", "$FFG", {Num("$FF"), N("G")}},
    {"LoneDollarIsNumber", "$", {Num("$")}},
    {"AsmStyleHexIsNotHex", "0FFh", {Num("0"), N("F"), N("Fh")}},
    {"Directive", "{$define Foo}", {P("{$define Foo}")}},
    {"ResourceDirective", "{$R *.RES}", {P("{$R *.RES}")}},
    {"ParenStarDollarIsComment", "(*$I+*)", {Com("(*$I+*)")}},
    {"EmptyBraceComment", "{}x", {Com("{}"), N("x")}},
    {"OpenerStarDoesNotClose", "(*)x*)", {Com("(*)x*)")}},
    {"DoubleStarBeforeClose", "(*a**)b", {Com("(*a**)"), N("b")}},
    {"CommentAfterSpace", "Foo (*x*)", {N("Foo"), N(" "), Com("(*x*)")}},
    {"BraceAfterWordIsPlain", "Foo{x}", {N("Foo"), N("{"), N("x"), N("}")}},
    {"LineCommentLeavesCrLf", "// Foo\r\nx", {Com("// Foo"), N("\r\n"), N("x")}},
    {"LineCommentLeavesLf", "// Foo\nx", {Com("// Foo"), N("\n"), N("x")}},
    {"BraceCommentSpansLines", "{ a\r\n b }", {Com("{ a\r\n b }")}},
    {"CommentsDoNotNest", "{ (* }(* { *)", {Com("{ (* }"), Com("(* { *)")}},
    {"SlashesInsideBraceComment", "{ // }x", {Com("{ // }"), N("x")}},
    {"BraceInsideLiteral", "'{'", {C("'{'")}},
    {"LineCommentAfterStatement", "x := 1;//x", {N("x"), N(" := "), Num("1"), N(";"), Com("//x")}},
    {"SlashEndingNumberThenLoneSlash", "1//x", {Num("1"), N("/"), N("/"), N("x")}},
    {"Division", "a/b", {N("a"), N("/"), N("b")}},
    {"Parens", "(x)", {N("("), N("x"), N(")")}},
    {"TrailingParenIsNormal", "a (", {N("a"), N(" "), N("(")}},
    {"TrailingSlashIsNormal", "a /", {N("a"), N(" "), N("/")}},
    {"TrailingBraceIsComment", "a {", {N("a"), N(" "), Com("{")}},
    {"KeywordAtEnd", "end", {K("end")}},
    {"DoubleQuoteIsPlain", "\"x\"", {N("\""), N("x"), N("\"")}},
    {"HighByteIsNoWordChar", "caf\xE9 := 1", {N("caf"), N("\xE9 := "), Num("1")}},
    {"NoAsmMode",
     "mov eax, 0FFh",
     {N("mov"), N(" "), N("eax"), N(", "), Num("0"), N("F"), N("Fh")}},
    {"UnterminatedLineCommentAtEnd", "x //c", {N("x"), N(" "), Com("//c")}},
    {"UnterminatedDirective", "{$ifdef X", {P("{$ifdef X")}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DelphiLexer, ::testing::ValuesIn(cases), caseName);

TEST(DelphiKeywords, HoldTheDirectivesAndReservedWordsInLowerCase) {
    for (const char* w : {"absolute", "resident", "stringresource", "writeonly", "xor"})
        EXPECT_TRUE(DelphiKeywords.contains(w)) << w;
    EXPECT_FALSE(DelphiKeywords.contains("Begin")); // the set itself does not fold case
    EXPECT_FALSE(DelphiKeywords.contains("integer"));
}

} // namespace
} // namespace tintwell

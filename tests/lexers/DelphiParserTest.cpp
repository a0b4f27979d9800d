/*
 * Runs the Delphi lexer over short texts and compares the exact token lists, then samples its
 * keyword set directly. The table covers what sets the language apart: keywords in any case, three
 * forms of comment of which two can also be directives, doubled quotes inside literals, text
 * blocks, and numbers with a dollar or percent sign in front. As in the C++ tests, unfinished
 * constructs still give tokens, and the two sets of rows can share names because each file keeps
 * its own in an unnamed namespace.
 */
#include "lexers/DelphiParser.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;

// Only passes one row to the test below. A row holds a label, an input and the tokens expected
// from it, so a new case needs no new code.
class DelphiLexer : public ::testing::TestWithParam<LexCase> {};

TEST_P(DelphiLexer, SplitsIntoTheExpectedTokens) {
    // The language given here picks the lexer; the same input can split differently in C++, where
    // "0FFh" would be one number and not "0" followed by a word. Keywords are compared in the
    // spelling of the input, so folding case must not change a token's text.
    EXPECT_EQ(lex(GetParam().input, Language::Delphi), GetParam().expected);
}

// Here too a row's tokens join up to its input. A number takes a dot or exponent only if a digit
// follows: "1..10" keeps its range dots, and "1e+ " gives "1", "e" and "+ ". An ampersand makes
// just the next word plain, so in "&&Type type" the second is still a keyword. The star of an
// opener cannot also close: "(*)x*)" is one comment. Three quotes and a line end open a text
// block, closed by three quotes that only blanks precede on their line; four quotes are a literal
// holding one quote, and the line end after them stays outside.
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
    {"UnclosedLiteralEndsBeforeLineEnd", "'a\r\nb' x", {C("'a"), N("\r\n"), N("b"), C("' x")}},
    {"UnclosedLiteralEndsBeforeLf",
     "s := 'abc\nend",
     {N("s"), N(" := "), C("'abc"), N("\n"), K("end")}},
    {"CharacterCodesAreNormalAndNumbers", "#13#10", {N("#"), Num("13"), N("#"), Num("10")}},
    {"HexCharacterCode", "#$0D;", {N("#"), Num("$0D"), N(";")}},
    {"LiteralAfterCharacterCodes",
     "'a'#13#10'b'",
     {C("'a'"), N("#"), Num("13"), N("#"), Num("10"), C("'b'")}},
    {"Range", "a[1..10]", {N("a"), N("["), Num("1"), N(".."), Num("10"), N("]")}},
    {"FractionNeedsADigit",
     "1.e5 1.5.3",
     {Num("1"), N("."), N("e5"), N(" "), Num("1.5"), N("."), Num("3")}},
    {"DigitSeparators",
     "1_000_000 $FF_FF %1010_1010",
     {Num("1_000_000"), N(" "), Num("$FF_FF"), N(" "), Num("%1010_1010")}},
    {"SignedExponent", "1.5E-3 2e+10", {Num("1.5E-3"), N(" "), Num("2e+10")}},
    {"ExponentNeedsADigit",
     "1e+ 1e5_ 1ex",
     {Num("1"), N("e"), N("+ "), Num("1e5_"), N(" "), Num("1"), N("ex")}},
    {"BinaryNumber", "%101;", {Num("%101"), N(";")}},
    {"LoneDollarAndPercentArePlain", "a $ % b %2", {N("a"), N(" $ % "), N("b"), N(" %"), Num("2")}},
    {"AmpersandBeforeDigitIsPlain", "&17", {N("&"), Num("17")}},
    {"ExponentThenParen", "3.3E5)", {Num("3.3E5"), N(")")}},
    {"SignInExponent", "1E+5", {Num("1E+5")}},
    {"LowerCaseExponent", "3.3e5", {Num("3.3e5")}},
    {"HexNumber", "$ff", {Num("$ff")}},
    {"HexEndsAtG", "$FFG", {Num("$FF"), N("G")}},
    {"LoneDollarIsPlain", "$", {N("$")}},
    {"AsmStyleHexIsNotHex", "0FFh", {Num("0"), N("FFh")}},
    {"Directive", "{$define Foo}", {P("{$define Foo}")}},
    {"ResourceDirective", "{$R *.RES}", {P("{$R *.RES}")}},
    {"ParenStarDollarIsDirective", "(*$I+*)x", {P("(*$I+*)"), N("x")}},
    {"ParenStarDollarSpansLines", "(*$R *.res\r\n*)", {P("(*$R *.res\r\n*)")}},
    {"EscapedNamesAndDirectives",
     "&begin (*$R *.res*) strict",
     {N("&"), N("begin"), N(" "), P("(*$R *.res*)"), N(" "), K("strict")}},
    {"EscapeCoversOnlyTheWordAfterIt", "&&Type type", {N("&&"), N("Type"), N(" "), K("type")}},
    {"EmptyBraceComment", "{}x", {Com("{}"), N("x")}},
    {"OpenerStarDoesNotClose", "(*)x*)", {Com("(*)x*)")}},
    {"DoubleStarBeforeClose", "(*a**)b", {Com("(*a**)"), N("b")}},
    {"CommentAfterSpace", "Foo (*x*)", {N("Foo"), N(" "), Com("(*x*)")}},
    {"CommentsRightAfterWords",
     "Foo(*note*) end{note} x//note",
     {N("Foo"), Com("(*note*)"), N(" "), K("end"), Com("{note}"), N(" "), N("x"), Com("//note")}},
    {"LineCommentLeavesCrLf", "// Foo\r\nx", {Com("// Foo"), N("\r\n"), N("x")}},
    {"LineCommentLeavesLf", "// Foo\nx", {Com("// Foo"), N("\n"), N("x")}},
    {"BraceCommentSpansLines", "{ a\r\n b }", {Com("{ a\r\n b }")}},
    {"CommentsDoNotNest", "{ (* }(* { *)", {Com("{ (* }"), Com("(* { *)")}},
    {"SlashesInsideBraceComment", "{ // }x", {Com("{ // }"), N("x")}},
    {"BraceInsideLiteral", "'{'", {C("'{'")}},
    {"LineCommentAfterStatement", "x := 1;//x", {N("x"), N(" := "), Num("1"), N(";"), Com("//x")}},
    {"ByteEndingNumberIsReadAfresh", "1//x", {Num("1"), Com("//x")}},
    {"ParenAfterNumberInCharacterCodes",
     "#13'(a' + 'b'",
     {N("#"), Num("13"), C("'(a'"), N(" + "), C("'b'")}},
    {"Division", "a/b", {N("a"), N("/"), N("b")}},
    {"Parens", "(x)", {N("("), N("x"), N(")")}},
    {"TrailingParenIsNormal", "a (", {N("a"), N(" (")}},
    {"TrailingSlashIsNormal", "a /", {N("a"), N(" /")}},
    {"PlainRunsAreOneToken",
     "x := (a / b);",
     {N("x"), N(" := ("), N("a"), N(" / "), N("b"), N(");")}},
    {"TrailingBraceIsComment", "a {", {N("a"), N(" "), Com("{")}},
    {"KeywordAtEnd", "end", {K("end")}},
    {"DoubleQuoteIsPlain", "\"x\"", {N("\""), N("x"), N("\"")}},
    {"HighByteIsNoWordChar", "caf\xE9 := 1", {N("caf"), N("\xE9 := "), Num("1")}},
    {"NoAsmMode", "mov eax, 0FFh", {N("mov"), N(" "), N("eax"), N(", "), Num("0"), N("FFh")}},
    {"UnterminatedLineCommentAtEnd", "x //c", {N("x"), N(" "), Com("//c")}},
    {"UnterminatedDirective", "{$ifdef X", {P("{$ifdef X")}},
    // Text blocks: an odd number of quotes and a line end open one; as many quotes after blanks
    // at the start of a line close it.
    {"TextBlock", "s := '''\n  it's\n  ''';", {N("s"), N(" := "), C("'''\n  it's\n  '''"), N(";")}},
    {"TextBlockWithCrLfAndTabs", "'''\r\nit's\r\n\t'''x", {C("'''\r\nit's\r\n\t'''"), N("x")}},
    {"FiveQuotesCloseWhatFiveOpened",
     "'''''\r\n'''\r\n ''''' x",
     {C("'''''\r\n'''\r\n '''''"), N(" "), N("x")}},
    {"QuotesAfterTheCloserOpenALiteral", "'''\n''''a'", {C("'''\n'''"), C("'a'")}},
    {"QuotesAfterOtherTextDoNotClose", "'''\nx '''\n'''", {C("'''\nx '''\n'''")}},
    {"UnclosedTextBlockReachesEnd", "'''\nit's\n", {C("'''\nit's\n")}},
    {"FourQuotesAreALiteralHoldingOneQuote", "''''\nx", {C("''''"), N("\n"), N("x")}},
    {"ThreeQuotesBeforeOtherTextAreALiteral", "'''a'", {C("'''a'")}},
    // Keywords Delphi gained since, in any case.
    {"ModernDirectives",
     "strict private overload; reintroduce sealed helper reference to",
     {K("strict"), N(" "), K("private"), N(" "), K("overload"), N("; "), K("reintroduce"), N(" "),
      K("sealed"), N(" "), K("helper"), N(" "), K("reference"), N(" "), K("to")}},
    {"MoreModernDirectives",
     "Deprecated experimental delayed final implements on operator static unsafe varargs winapi",
     {K("Deprecated"), N(" "), K("experimental"), N(" "), K("delayed"), N(" "),
      K("final"),      N(" "), K("implements"),   N(" "), K("on"),      N(" "),
      K("operator"),   N(" "), K("static"),       N(" "), K("unsafe"),  N(" "),
      K("varargs"),    N(" "), K("winapi")}},
};

// Without this line the rows would not run at all. The prefix and the fixture's name together form
// the suite name, so the same prefix can serve in the C++ tests.
INSTANTIATE_TEST_SUITE_P(Cases, DelphiLexer, ::testing::ValuesIn(cases), caseName);

TEST(DelphiKeywords, HoldTheDirectivesAndReservedWordsInLowerCase) {
    // The set holds directives such as absolute and writeonly beside reserved words such as xor,
    // with no distinction between them. A directive is therefore a keyword even where a program
    // uses it as an ordinary name, unless an ampersand comes before it.
    for (const char* w : {"absolute", "resident", "stringresource", "writeonly", "xor"})
        EXPECT_TRUE(DelphiKeywords.contains(w)) << w;
    // The table has "Begin" and "END" come out as keywords, so the word must be folded to lower
    // case before the set is asked. Words added to the set must be in lower case, or no lookup
    // would find them.
    EXPECT_FALSE(DelphiKeywords.contains("Begin")); // the set itself does not fold case
    // Names of types stay plain, as boolean does in the table; string is the exception there,
    // being a reserved word.
    EXPECT_FALSE(DelphiKeywords.contains("integer"));
}

} // namespace
} // namespace tintwell

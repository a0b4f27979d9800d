/*
 * Checks which language guessLanguage picks for a text, and when it gives up and returns the
 * fallback it was handed. The table's rows each run under both fallbacks, so a decided text must
 * win against the opposite fallback and an undecided one must follow either. The two tests at the
 * end fix how far the guess reads and how much an unclosed comment opener may hide.
 */
#include "lexers/LanguageGuess.h"

#include <gtest/gtest.h>
#include <string>

namespace tintwell {
namespace {

struct GuessCase {
    const char* name;
    std::string text;
    // Even: neither language has the better evidence, so the fallback wins.
    enum { Cpp, Delphi, Even } expected;
};

// The row's name ends the test's name, so it must be unique among the rows and made of letters,
// digits and underscores.
std::string caseName(const ::testing::TestParamInfo<GuessCase>& info) {
    return info.param.name;
}

class LanguageGuess : public ::testing::TestWithParam<GuessCase> {};

TEST_P(LanguageGuess, FollowsTheEvidence) {
    const GuessCase& c = GetParam();
    for (Language fallback : {Language::Cpp, Language::Delphi}) {
        // Even stands for the fallback of this round, so such a row expects Cpp and then Delphi
        // for the same text.
        const Language expected = c.expected == GuessCase::Even     ? fallback
                                  : c.expected == GuessCase::Delphi ? Language::Delphi
                                                                    : Language::Cpp;
        EXPECT_EQ(guessLanguage(c.text, fallback), expected)
            << "fallback " << static_cast<int>(fallback);
    }
}

// In the row with the 16-letter delimiter, a to p, the raw literal opens and hides the Delphi
// line, so the text stays C++. With one letter more, the q, no raw literal opens, so begin, := and
// nil count and Delphi wins. Four quotes in a row are a complete Delphi string, so the lines after
// them are read as code.
const GuessCase cases[] = {
    {"EmptyText", "", GuessCase::Even},
    {"OnlyBlanks", " \r\n\t\n", GuessCase::Even},
    {"SharedWordsOnly", "if (x) y = 1;\n", GuessCase::Even},
    {"IncludeLine", "#include <stdio.h>\n", GuessCase::Cpp},
    {"Assignment", "x := 1;\n", GuessCase::Delphi},
    {"BeginEndBlock", "begin\n  Inc(I);\nend;\n", GuessCase::Delphi},
    {"CompilerDirective", "{$mode objfpc}{$H+}\n", GuessCase::Delphi},
    {"ScopeAndArrow", "a::b(p->c);\n", GuessCase::Cpp},
    {"PascalStringsAndCharCodes", "S := 'it''s' + #13#10;\n", GuessCase::Delphi},
    {"CStringAndCharLiteral", "puts(\"hi\"); c = '\\n';\n", GuessCase::Cpp},
    {"BracesAsBlocks", "void f() {\n  return;\n}\n", GuessCase::Cpp},
    {"ParenStarComment", "(* a comment *)\nprocedure P;\n", GuessCase::Delphi},
    {"CFunctionPointerIsNoPascalComment", "int (*fp)(void);\n", GuessCase::Cpp},
    {"CodeQuotedInCommentsIsNotEvidence",
     "// begin x := 1; end;\n/* procedure P; begin end; */\nint main() { return 0; }\n",
     GuessCase::Cpp},
    {"CIteratorsAreNoPascalBlocks", "for (auto it = v.begin(); it != v.end(); ++it) {\n}\n",
     GuessCase::Cpp},
    {"CNamesThatArePascalKeywords", "f(repeat, until);\nint downto = 0;\n", GuessCase::Cpp},
    {"MemberNamedLikeAPascalWord", "x = a.then + b.begin;\n", GuessCase::Even},
    {"CaseOfPascalWordsIsFree", "PROCEDURE Foo; BEGIN END;\n", GuessCase::Delphi},
    {"CapitalisedCppWordsAreNames", "Void Struct Typedef\n", GuessCase::Even},
    {"MiddleOfABlockComment", " * Returns the value.\n * of the thing\n */\n", GuessCase::Cpp},
    {"StarColumnInABraceComment", "{\n * Returns the value.\n * of the thing\n }\n",
     GuessCase::Delphi},
    {"BannerOfEqualSignsIsNoComparison", "{ ====================\n  notes\n}\nx := 1;\n",
     GuessCase::Delphi},
    {"DeclarationsWithBlanksBeforeTheColon", "  FName : string;\n  FSize : Integer;\n",
     GuessCase::Delphi},
    {"RangeForIsNoDeclaration", "for (Item x : items)\n  f(x);\n", GuessCase::Even},
    {"RawLiteralHoldsText", "auto s = R\"x(a\" begin x := 1; end;)x\";\n", GuessCase::Cpp},
    {"TextBlockHoldsText", "S := \'\'\'\n  #include <a.h>\n  a->b::c();\n  \'\'\';\n",
     GuessCase::Delphi},
    // The lexers' own limits decide what is skipped: a raw literal's delimiter has at most 16
    // bytes, a text block opens with an odd number of quotes.
    {"RawLiteralOfTheLongestDelimiterHoldsText",
     "auto s = R\"abcdefghijklmnop(\nbegin x := nil; y := 1; end;\n)abcdefghijklmnop\";\n",
     GuessCase::Cpp},
    {"DelimiterTooLongOpensNoRawLiteral",
     "auto s = R\"abcdefghijklmnopq(\nbegin x := nil; y := 1; end;\n)abcdefghijklmnopq\";\n",
     GuessCase::Delphi},
    {"EvenQuotesOpenNoTextBlock",
     "S := ''''\n  #include <vector>\n  std::vector<int> v; return nullptr;\n  '''';\n",
     GuessCase::Cpp},
    {"DigitSeparatorsAreNoPascalStrings", "x = 1'000'000;\n", GuessCase::Cpp},
    {"StrictSection", "strict private\n", GuessCase::Delphi},
    {"Coroutine", "co_return co_await next();\n", GuessCase::Cpp},
    {"UnitHeading", "unit Foo;\n\ninterface\n\nuses SysUtils;\n\nimplementation\n\nend.\n",
     GuessCase::Delphi},
};

INSTANTIATE_TEST_SUITE_P(Texts, LanguageGuess, ::testing::ValuesIn(cases), caseName);

TEST(LanguageGuessLimits, ReadsOnlyTheFirst64KiB) {
    // These 65,536 blanks, which are no evidence, fill the range the guess reads.
    std::string text(64 * 1024, ' ');
    // The assignment starts at byte 65,536, the first one out of reach, so the fallback stands.
    EXPECT_EQ(guessLanguage(text + "x := 1;\n", Language::Cpp), Language::Cpp);
    // The new text is eight bytes long, as is what it replaces, so the length stays at 64 KiB and
    // the #include below still starts past the limit.
    text.replace(0, 8, "x := 1;\n");
    EXPECT_EQ(guessLanguage(text + "#include <a.h>\n", Language::Cpp), Language::Delphi);
}

TEST(LanguageGuessLimits, UnclosedOpenersHideNoMoreThanTheirLine) {
    // A stray "/*" or "(* " in prose must not swallow the code after it.
    EXPECT_EQ(guessLanguage("{ see /* here }\nbegin x := 1; end;\n", Language::Cpp),
              Language::Delphi);
    // The fallback is the language not expected, so the result must come from evidence: the code
    // on the second line, with its ->, has to be read.
    EXPECT_EQ(guessLanguage("y = (* p);\nint f() { return a->b; }\n", Language::Delphi),
              Language::Cpp);
}

} // namespace
} // namespace tintwell

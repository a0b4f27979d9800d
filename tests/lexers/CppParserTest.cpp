/*
 * Holds the C++ lexer to exact token lists: a text goes through the lexer, and the result must
 * equal a hand-written list in order, text and kind of each token. One table carries nearly all
 * the cases, and each row runs as a test of its own through the lex helper. Three tests after it
 * call CppParser::run directly, because they need a null pointer, a text with a NUL inside or one
 * parser used twice. The last test asks the CppKeywords set alone, without a lexer. No test relies
 * on another having run.
 */
#include "lexers/CppParser.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;

// The parameter is one row of the table below, and the fixture needs no members of its own. The
// plain TESTs further down carry the same suite name without clashing, because the parameterized
// suite is registered under its instantiation prefix, as Cases/CppLexer, while theirs is plain
// CppLexer on the default fixture.
class CppLexer : public ::testing::TestWithParam<LexCase> {};

// A word, a number, a literal, a comment and a directive each make a token of their own, while the
// blanks and punctuation between them run together into one plain token. So "a /= 2" gives "a", "
// /= " and "2": the four bytes between the word and the number stay together. Literals that touch
// do not merge. A new row has to be written to this rule, or it fails on the split even when the
// kinds are right.
TEST_P(CppLexer, SplitsIntoTheExpectedTokens) {
    // lex gives the tokens as a list of Tok values, so one comparison covers the number of tokens,
    // their order, their texts and their kinds. Bytes that the lexer drops or takes twice show up
    // here as well, since the expected texts, read one after another, spell the input again: "x",
    // " /" and "2" spell "x /2".
    EXPECT_EQ(lex(GetParam().input, Language::Cpp), GetParam().expected);
}

// A row is a test name, the text and its tokens, where the helper gives the kind: N for names and
// plain text, Num for numbers, C for literals, K for keywords, P for preprocessor lines, Com for
// comments. The high-byte row is written as two adjacent strings because a hex escape takes in as
// many hex digits as follow, so "\xE9c" would be one escape. Limits are tried from both sides: a
// raw delimiter of sixteen bytes, 0 to f, still opens a raw literal, and one more, the g, leaves R
// a plain word before an ordinary literal.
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
    {"UserDefinedLiteralOperator", "operator\"\"_km", {K("operator"), C("\"\"_km")}},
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
     "constexpr noexcept decltype static_assert co_await",
     {K("constexpr"), N(" "), K("noexcept"), N(" "), K("decltype"), N(" "), K("static_assert"),
      N(" "), K("co_await")}},
    {"OperatorSpellings",
     "a and not b",
     {N("a"), N(" "), K("and"), N(" "), K("not"), N(" "), N("b")}},
    {"HighByteEndsWord",
     "ab\xE9"
     "c",
     {N("ab"), N("\xE9"), N("c")}},
    {"EmptyText", "", {}},
    // A block comment opened on a preprocessor line carries the line on to the end of the line
    // where it closes; a literal or a line comment on the line hides a comment opener.
    {"CommentCarriesDirectiveOverLines",
     "#define X 1 /* start\ndon't end */ int y;",
     {P("#define X 1 /* start\ndon't end */ int y;")}},
    {"DirectiveEndsAtTheLineWhereItsCommentCloses",
     "#if A /* a\r\n\r\nb */ B\r\nint x;",
     {P("#if A /* a\r\n\r\nb */ B"), N("\r\n"), K("int"), N(" "), N("x"), N(";")}},
    {"SlashRightAfterOpenerDoesNotCloseOnDirective",
     "#a /*/ x\n*/ b\nc",
     {P("#a /*/ x\n*/ b"), N("\n"), N("c")}},
    {"DirectiveCommentThenBackslash",
     "#a /* x\n*/ \\\nb\nc",
     {P("#a /* x\n*/ \\\nb"), N("\n"), N("c")}},
    {"QuotesOnDirectiveHideCommentOpeners",
     "#define S \"a\\\"/*\" '\"' /* c\nd */\nx",
     {P("#define S \"a\\\"/*\" '\"' /* c\nd */"), N("\n"), N("x")}},
    {"DigitSeparatorOnDirectiveOpensNoLiteral",
     "#if 1'000 /* a\nb */\nx",
     {P("#if 1'000 /* a\nb */"), N("\n"), N("x")}},
    {"UnclosedQuoteOnDirectiveEndsWithItsLine",
     "#error don't\n/* c */",
     {P("#error don't"), N("\n"), Com("/* c */")}},
    {"LineCommentOnDirectiveHidesOpener",
     "#endif // a /* b\nint",
     {P("#endif // a /* b"), N("\n"), K("int")}},
    {"TextEndsInDirectiveComment", "#a /* b", {P("#a /* b")}},
    // A backslash at the end of a line comment's line carries the comment on to the next.
    {"BackslashContinuesLineCommentOverLf",
     "// a \\\nint x;\ny",
     {Com("// a \\\nint x;"), N("\n"), N("y")}},
    {"BackslashContinuesLineCommentOverCrLf",
     "x; // a\\\r\nb\\\r\nc\r\nd",
     {N("x"), N("; "), Com("// a\\\r\nb\\\r\nc"), N("\r\n"), N("d")}},
    {"BlanksAfterLineCommentBackslashAllowed",
     "// a\\ \t\nb\nc",
     {Com("// a\\ \t\nb"), N("\n"), N("c")}},
    {"BlankLineEndsContinuedLineComment", "//a\\\n\nint", {Com("//a\\\n"), N("\n"), K("int")}},
    {"BackslashInsideLineCommentContinuesNothing",
     "// a\\b\nint",
     {Com("// a\\b"), N("\n"), K("int")}},
    {"ContinuedLineCommentOnDirective",
     "#define X 1 // a\\\n/* b\nint",
     {P("#define X 1 // a\\\n/* b"), N("\n"), K("int")}},
    // A user-defined suffix belongs to its literal, whatever the literal.
    {"StringLiteralSuffix",
     "auto s = \"abc\"sv + \"b\";",
     {K("auto"), N(" "), N("s"), N(" = "), C("\"abc\"sv"), N(" + "), C("\"b\""), N(";")}},
    {"PrefixedLiteralSuffix", "u8\"x\"_s", {C("u8\"x\"_s")}},
    {"RawLiteralSuffix",
     "R\"(x)\"_json R\"x(a\")\"b)x\"_j;",
     {C("R\"(x)\"_json"), N(" "), C("R\"x(a\")\"b)x\"_j"), N(";")}},
    {"CharLiteralSuffix", "'c'_ch+1", {C("'c'_ch"), N("+"), Num("1")}},
    {"SuffixEndsAtItsLastWordByte", "\"a\"_x\"b\"//c", {C("\"a\"_x"), C("\"b\""), Com("//c")}},
    {"NoSuffixAfterBlank", "\"a\" sv", {C("\"a\""), N(" "), N("sv")}},
    // final and override: keywords after the name in a class head and after a function
    // declarator, names everywhere else.
    {"FinalAsAVariable",
     "bool final = true;",
     {K("bool"), N(" "), N("final"), N(" = "), K("true"), N(";")}},
    {"FinalInClassHeadAndAsMember",
     "struct S final : B { int final; };",
     {K("struct"), N(" "), N("S"), N(" "), K("final"), N(" : "), N("B"), N(" { "), K("int"), N(" "),
      N("final"), N("; };")}},
    {"FinalInTemplateClassHeadBeforeBodyOnNextLineAndAsMember",
     "template <class T> class Foo final\n{ T final; };",
     {K("template"), N(" <"), K("class"), N(" "), N("T"), N("> "), K("class"), N(" "), N("Foo"),
      N(" "), K("final"), N("\n{ "), N("T"), N(" "), N("final"), N("; };")}},
    {"FinalAfterAttributeAndName",
     "struct [[nodiscard]] D final {",
     {K("struct"), N(" [["), N("nodiscard"), N("]] "), N("D"), N(" "), K("final"), N(" {")}},
    {"FinalAfterParenthesesInClassHead",
     "class __declspec(dllexport) A final : B {",
     {K("class"), N(" "), K("__declspec"), N("("), N("dllexport"), N(") "), N("A"), N(" "),
      K("final"), N(" : "), N("B"), N(" {")}},
    {"FinalAsTheClassName", "struct final {};", {K("struct"), N(" "), N("final"), N(" {};")}},
    {"OverrideAfterDeclaratorAndAsName",
     "void f() override; int override = 0;",
     {K("void"), N(" "), N("f"), N("() "), K("override"), N("; "), K("int"), N(" "), N("override"),
      N(" = "), Num("0"), N(";")}},
    {"FinalAfterQualifiers",
     "int g() const noexcept final { return final; }",
     {K("int"), N(" "), N("g"), N("() "), K("const"), N(" "), K("noexcept"), N(" "), K("final"),
      N(" { "), K("return"), N(" "), N("final"), N("; }")}},
    {"OverrideAfterRefQualifiers",
     "void h() & override; void i() const && override = 0; x = a & override;",
     {K("void"), N(" "),   N("h"),     N("() & "), K("override"), N("; "),  K("void"), N(" "),
      N("i"),    N("() "), K("const"), N(" && "),  K("override"), N(" = "), Num("0"),  N("; "),
      N("x"),    N(" = "), N("a"),     N(" & "),   N("override"), N(";")}},
    {"VirtSpecifiersTogetherAndBeforeBody",
     "void f(int) noexcept(false) override final\n{ }",
     {K("void"), N(" "), N("f"), N("("), K("int"), N(") "), K("noexcept"), N("("), K("false"),
      N(") "), K("override"), N(" "), K("final"), N("\n{ }")}},
    {"OverrideAfterParenThatIsNoDeclarator",
     "if (ok) final = 1; f(override);",
     {K("if"), N(" ("), N("ok"), N(") "), N("final"), N(" = "), Num("1"), N("; "), N("f"), N("("),
      N("override"), N(");")}},
    // import and module: keywords as the first word of their declarations.
    {"ExportModuleDeclaration",
     "export module fmt;",
     {K("export"), N(" "), K("module"), N(" "), N("fmt"), N(";")}},
    {"ImportDeclarations",
     "import std;\nimport <vector>;\nimport \"a.h\";\nexport import :part;",
     {K("import"), N(" "), N("std"), N(";\n"), K("import"), N(" <"), N("vector"), N(">;\n"),
      K("import"), N(" "), C("\"a.h\""), N(";\n"), K("export"), N(" "), K("import"), N(" :"),
      N("part"), N(";")}},
    {"GlobalAndPrivateModuleFragments",
     "module;\n#include <x>\nmodule m;\nmodule :private;",
     {K("module"), N(";\n"), P("#include <x>"), N("\n"), K("module"), N(" "), N("m"), N(";\n"),
      K("module"), N(" :"), K("private"), N(";")}},
    {"ImportAfterComment",
     "// c\nimport std;",
     {Com("// c"), N("\n"), K("import"), N(" "), N("std"), N(";")}},
    {"ModuleAndImportAsNames",
     "import std; auto module = f(); module->run(); module::g(); x.import;",
     {K("import"), N(" "),    N("std"),    N("; "), K("auto"),   N(" "),    N("module"), N(" = "),
      N("f"),      N("(); "), N("module"), N("->"), N("run"),    N("(); "), N("module"), N("::"),
      N("g"),      N("(); "), N("x"),      N("."),  N("import"), N(";")}},
};

// Without this line no row would run. It makes one test per row, named from the prefix, the suite,
// the test and what caseName returns, as in Cases/CppLexer.SplitsIntoTheExpectedTokens/HexNumber,
// which is the name to filter on. GoogleTest takes only letters, digits and underscores in that
// last part and stops on a duplicate, so a new row needs a name that no other row has.
INSTANTIATE_TEST_SUITE_P(Cases, CppLexer, ::testing::ValuesIn(cases), caseName);

// A null pointer counts as an empty text: the run has to return without reading through it.
TEST(CppLexer, NullTextYieldsNoTokens) {
    TokenList list;
    CppParser parser;
    // The cast settles that the argument is a const char*, as a C string is. A std::string_view
    // must not be built from a null pointer, because that constructor reads on to the NUL to find
    // the length, so the null has to be met before any such view exists.
    parser.run(static_cast<const char*>(nullptr), list);
    EXPECT_TRUE(list.empty());
}

TEST(CppLexer, NulTerminatedRunStopsAtTheNul) {
    TokenList list;
    CppParser parser;
    // The array is 14 bytes long: "int x;" takes six, then come the NUL, six more for "int y;" and
    // the NUL that ends the literal. The second declaration is there so that a run going past the
    // first NUL would have something to show.
    const char text[] = "int x;\0int y;";
    parser.run(text, list);
    EXPECT_EQ(list.joinedText(), "int x;");
}

// The context of words is the text's own: a class head left open at the end of one run is
// not open at the start of the next, even where the next text follows it in memory.
TEST(CppLexer, RunAgainStartsWithoutTheContextOfTheTextBefore) {
    // Both runs get views into this one buffer. "struct S " is nine bytes, so the cut at 9 leaves
    // the class head open right after its name and puts "final" first in the second text, with no
    // gap in memory between them. A lexer that looked at the bytes before its text would find the
    // class head there.
    const std::string_view both = "struct S final {}";
    // One parser has to serve both runs, or state kept from the first could not reach the second
    // and the test would prove nothing.
    CppParser parser;
    TokenList before, after;
    parser.run(both.substr(0, 9), before);
    parser.run(both.substr(9), after);
    // Read as one text, "struct S final {" makes final a keyword, as the class-head rows of the
    // table expect. Read alone, "final {}" has no class head before it, so final is a name and
    // comes out as N. A K here would mean that the first run, or the memory before the text, still
    // had a say.
    EXPECT_EQ(toToks(after), (std::vector<Tok>{N("final"), N(" {}")}));
}

// Asks the set directly, because the lexer's answer also depends on where a word stands: final and
// import can come out as keywords although the set does not hold them. The lexer has to settle
// those words apart from the lookup, and adding one of them to the set would fail here.
TEST(CppKeywords, HoldTheExtendedAndTheModernWordsAndNoOthers) {
    // Reaches from the double-underscore extensions to newer words and an operator spelling.
    // reinterpret_cast has 16 bytes, the longest word a KeywordSet takes, so the upper edge is
    // tried too.
    for (const char* w :
         {"__asm", "reinterpret_cast", "__published", "typeid", "while", "alignas", "char8_t",
          "consteval", "co_yield", "export", "nullptr", "requires", "thread_local", "xor_eq"})
        EXPECT_TRUE(CppKeywords.contains(w)) << w;
    // Words that are keywords only in their places are not in the set.
    for (const char* w :
         {"stdcall", "Void", "import", "module", "final", "override", "size_t", "std", "NULL"})
        EXPECT_FALSE(CppKeywords.contains(w)) << w;
}

} // namespace
} // namespace tintwell

/*
 * Tests the path from source text to a finished output block. A conversion lexes the text into
 * tokens that the service keeps, and each later render reads those tokens and returns a new global
 * memory block in the format asked for. The service tests therefore convert first and then check
 * either the kept tokens or the contents of a rendered block. The tests after them need no
 * service: they check the table of output formats, the choice of language and the lexing function
 * on their own.
 */
#include "TestSupport.h"
#include "lexers/Languages.h"
#include "picture/Picture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <new>

namespace tintwell {
namespace {

using namespace test;
using namespace std::string_view_literals;

// GoogleTest builds a new fixture for each test, so every test starts with a service that has
// converted nothing and no kept tokens pass from one test to the next.
class ConversionServiceTest : public ::testing::Test {
protected:
    std::string kept(OutputFormat format, const Style& style = defaultStyle) const {
        return takeText(service.renderKept(format, style));
    }

    ConversionService service;
};

// Reaches the empty state in three ways: nothing converted yet, tokens released, and an empty text
// converted. The last passes a default string_view, whose data pointer is null, so a null pointer
// with length zero has to be accepted as input.
TEST_F(ConversionServiceTest, RendersAnEmptyDocumentBeforeAnyConversionAndAfterRelease) {
    EXPECT_EQ(kept(OutputFormat::Html), "<pre></pre>");
    service.convertText("int x;"sv, Language::Cpp);
    service.releaseKept();
    EXPECT_EQ(kept(OutputFormat::Html), "<pre></pre>");
    service.convertText(std::string_view(), Language::Delphi);
    EXPECT_TRUE(service.keptTokens().empty());
}

// The two texts share no token, so anything left over from the first conversion would show up as
// an extra element in the comparison.
TEST_F(ConversionServiceTest, SecondConversionReplacesTheFirst) {
    service.convertText("first"sv, Language::Cpp);
    service.convertText("return 1;"sv, Language::Cpp);
    EXPECT_EQ(toToks(service.keptTokens()),
              std::vector<Tok>({K("return"), N(" "), Num("1"), N(";")}));
}

// The string_view call leaves the text with the caller, while the second call passes a temporary
// std::string that is gone once the statement ends. The tokens are read after that, so they must
// not depend on the caller's string. Comparing the joined text also shows that no character is
// lost, even when the Delphi sample is lexed as C++.
TEST_F(ConversionServiceTest, AGivenUpTextConvertsAsItsCopyWould) {
    for (Language language : {Language::Cpp, Language::Delphi}) {
        service.convertText(std::string_view(delphiSample), language);
        const std::vector<Tok> copied = toToks(service.keptTokens());
        service.convertText(std::string(delphiSample), language);
        EXPECT_EQ(toToks(service.keptTokens()), copied);
        EXPECT_EQ(service.keptTokens().joinedText(), delphiSample);
    }
}

TEST_F(ConversionServiceTest, RendersTheKeptTokensAgainAsSeparateEqualBlocks) {
    service.convertText("void f();"sv, Language::Cpp);
    const GlobalHandle first = service.renderKept(OutputFormat::Rtf, defaultStyle);
    const GlobalHandle second = service.renderKept(OutputFormat::Rtf, defaultStyle);
    // Both handles are still held here. If the first block were taken before the second render,
    // its handle might be given out again and the comparison would say nothing.
    EXPECT_NE(first, second);
    EXPECT_EQ(takeText(first), takeText(second));
}

TEST_F(ConversionServiceTest, EachRenderOfTheKeptTokensTakesTheStyleItIsGiven) {
    service.convertText("x = 88;"sv, Language::Cpp);
    Style blue;
    // The first member turns bold on and the last sets the colour, as the expected <b> and 0000ff
    // show. The third render goes back to the default style and must give the first result again,
    // so a style may not stay behind in the service.
    blue[Element::Numbers] = {1, 0, 0, 0, clBlue};
    EXPECT_EQ(kept(OutputFormat::Html), "<pre>x = <font color=ff0000>88</font>;</pre>");
    EXPECT_EQ(kept(OutputFormat::Html, blue),
              "<pre>x = <b><font color=0000ff>88</font></b>;</pre>");
    EXPECT_EQ(kept(OutputFormat::Html), "<pre>x = <font color=ff0000>88</font>;</pre>");
}

TEST_F(ConversionServiceTest, FormatSampleLeavesTheKeptTokensAlone) {
    service.convertText("begin end"sv, Language::Delphi);
    // This local hides the fixture's method of the same name, which is why the renders below go
    // through takeText directly.
    const std::vector<Tok> kept = toToks(service.keptTokens());
    EXPECT_EQ(takeText(formatSample(OutputFormat::Html, "if", Language::Cpp, defaultStyle)),
              "<pre><b>if</b></pre>");
    EXPECT_EQ(
        takeText(formatSample(OutputFormat::Rtf, "", Language::Cpp, defaultStyle)).substr(0, 6),
        "{\\rtf1");
    EXPECT_EQ(toToks(service.keptTokens()), kept);
}

// The Delphi sample of the options panel, converted and rendered as the clipboard would.
TEST_F(ConversionServiceTest, DelphiSampleRendersTheExpectedHtmlDocument) {
    service.convertText(delphiSample, Language::Delphi);
    EXPECT_EQ(kept(OutputFormat::Html),
              "<pre><font color=008000>{$define Foo}</font>\n"
              "\n"
              "<b>procedure</b> Foo(Numeric: boolean);\n"
              "<b>begin</b>\n"
              "  <b>if</b> Numeric\n"
              "    <b>then</b> NumericBar(<font color=ff0000>42</font> + <font "
              "color=ff0000>$F00</font> * <font color=ff0000>3.3E5</font>)\n"
              "    <b>else</b> CharBar(<font color=ff00ff>'text'</font>);\n"
              "<b>end</b>; <i><font color=000080>// Foo</font></i>\n"
              "</pre>");
}

TEST_F(ConversionServiceTest, DelphiSampleRendersTheExpectedRtfDocument) {
    service.convertText(delphiSample, Language::Delphi);
    // A \cf number counts entries in the colour table, where the lone semicolon after \colortbl is
    // entry 0. Entry 3 is therefore red, used for 42, and entry 6 is green, used for the
    // directive. The directive's own braces are escaped because bare ones would open and close an
    // RTF group.
    EXPECT_EQ(kept(OutputFormat::Rtf),
              "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset1 Courier New;}}\r\n"
              "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
              "\\red255\\green0\\blue255;\\red0\\green0\\blue128;\\red0\\green128\\blue0;}"
              "\\deflang1033\\pard\\plain\\f0\\fs20 \\cf6 \\{$define Foo\\}\\cf0 \\par \r\n"
              "\\par \r\n"
              "\\b procedure\\b0  Foo(Numeric: boolean);\\par \r\n"
              "\\b begin\\b0 \\par \r\n"
              "  \\b if\\b0  Numeric\\par \r\n"
              "    \\b then\\b0  NumericBar(\\cf3 42\\cf0  + \\cf3 $F00\\cf0  * \\cf3 3.3E5\\cf0 "
              ")\\par \r\n"
              "    \\b else\\b0  CharBar(\\cf4 'text'\\cf0 );\\par \r\n"
              "\\b end\\b0 ; \\i\\cf5 // Foo\\i0\\cf0 \\par \r\n"
              "\\par }");
}

TEST_F(ConversionServiceTest, EveryTextFormatRendersTheKeptTokensIntoOneNulTerminatedBlock) {
    // The accented letter is the UTF-8 pair C3 A9, which is code point 3 * 64 + 41 = 233, hence
    // &#233; in the HTML row below.
    service.convertText("int caf\xC3\xA9 = 1; // \xE2\x82\xAC\r\n"sv, Language::Cpp);
    const std::pair<OutputFormat, std::string_view> formats[] = {
        {OutputFormat::Html, "<pre><b>int</b> caf&#233;"}, {OutputFormat::Rtf, "{\\rtf1"},
        {OutputFormat::StyledHtml, "<pre style="},         {OutputFormat::Html5, "<!DOCTYPE html>"},
        {OutputFormat::ClipboardHtml, "Version:0.9\r\n"},  {OutputFormat::Tokens, "K int\n"},
    };
    // Ties the list above to the format table: a text format added to the table without a row here
    // stops the test.
    ASSERT_EQ(std::ranges::count(outputFormats(), OutputKind::Text, &OutputFormatInfo::kind),
              std::ssize(formats));
    for (const auto& [format, start] : formats) {
        GlobalBlock block(service.renderKept(format, defaultStyle));
        ASSERT_TRUE(block);
        GlobalBlockLock lock(block.get());
        const std::string text(lock.chars());
        EXPECT_TRUE(text.starts_with(start)) << text;
        // The string ends at the first NUL, so this equality holds only if that NUL is the block's
        // last byte. A NUL inside the text or spare bytes after it would both fail.
        EXPECT_EQ(globalmem::size(block.get()), text.size() + 1) << text;
    }
    EXPECT_NE(takeText(service.renderKept(OutputFormat::Html5, defaultStyle, {.title = "x.cpp"}))
                  .find("<title>x.cpp<"),
              std::string::npos);
}

// The bytes of a block, all of them.
std::vector<std::uint8_t> blockBytes(GlobalHandle handle) {
    GlobalBlock block(handle);
    // Declared after the block, so it is destroyed first and the memory is unlocked before its
    // owner goes. The returned vector has copied the bytes by then. The length comes from the
    // block's size, since picture data may contain zero bytes.
    GlobalBlockLock lock(block.get());
    const auto* bytes = static_cast<const std::uint8_t*>(lock.data());
    return {bytes, bytes + globalmem::size(block.get())};
}

TEST_F(ConversionServiceTest, EachPictureFormatRendersExactlyItsEncodersBytesAtTheScaleAsked) {
    service.convertText(cppSample, Language::Cpp);
    for (const double scale : {1.0, 2.0}) {
        // Drawn from the same kept tokens, so the expected bytes follow whatever fonts the machine
        // has. The scale goes to the drawing and to the encoder alike, and the size reported
        // without rendering must match the bitmap.
        const picture::Bitmap drawn =
            picture::drawPicture(service.keptTokens(), defaultStyle, scale);
        EXPECT_EQ(blockBytes(service.renderKept(OutputFormat::Png, defaultStyle, {.scale = scale})),
                  picture::encodePng(drawn, scale));
        EXPECT_EQ(blockBytes(service.renderKept(OutputFormat::Dib, defaultStyle, {.scale = scale})),
                  picture::packedDib(drawn, scale));
        EXPECT_EQ(pictureSize(service.keptTokens(), defaultStyle, scale),
                  (picture::PictureSize{drawn.width(), drawn.height()}));
    }
}

TEST_F(ConversionServiceTest, APictureTooLargeIsRefusedWithItsReasonAndTheKeptTokensStay) {
    service.convertText(std::string(2000, '\n') + "int x;", Language::Cpp);
    for (const OutputFormat format : {OutputFormat::Png, OutputFormat::Dib})
        EXPECT_THROW(service.renderKept(format, defaultStyle), picture::PictureTooLarge);
    EXPECT_THROW(pictureSize(service.keptTokens(), defaultStyle, 1.0), picture::PictureTooLarge);
    // Five tokens for the whole text means the 2000 newlines are not kept as one token each. The
    // refused renders must leave this count as it was.
    EXPECT_EQ(service.keptTokens().count(), 5u);
}

GlobalHandle failingAllocator(std::size_t) {
    return nullptr;
}

TEST_F(ConversionServiceTest, RenderRaisesOutOfMemoryWhenNoBlockCanBeHad) {
    service.convertText("int x;"sv, Language::Cpp);
    // The replacement applies beyond this fixture, so it has to be undone before the test ends.
    // The checks in between are EXPECT and not ASSERT, because a failed ASSERT would return early
    // and leave later tests without an allocator.
    const auto previous = globalmem::setAllocator(failingAllocator);
    for (const OutputFormatInfo& info : outputFormats())
        EXPECT_THROW(service.renderKept(info.format, defaultStyle), std::bad_alloc) << info.label;
    EXPECT_THROW(formatSample(OutputFormat::Rtf, "x", Language::Delphi, defaultStyle),
                 std::bad_alloc);
    globalmem::setAllocator(previous);
    // Nothing was lost: the kept tokens still render.
    EXPECT_EQ(kept(OutputFormat::Html), "<pre><b>int</b> x;</pre>");
}

} // namespace
} // namespace tintwell

namespace tintwell {
namespace {

TEST(OutputFormats, TheTableListsEveryFormatOnceInOrderAndTheConverterNamesInAnyCase) {
    const auto formats = outputFormats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // A format's enum value is its index in the table, so a new format must take the same
        // place in both. The next check compares addresses: infoOf has to return the table's own
        // row, not a copy.
        EXPECT_EQ(static_cast<std::size_t>(formats[i].format), i);
        EXPECT_EQ(&infoOf(formats[i].format), &formats[i]);
        // Text has a writer, a picture an encoder.
        EXPECT_EQ(formats[i].writer != nullptr, !formats[i].isPicture()) << formats[i].label;
        EXPECT_EQ(formats[i].encode != nullptr, formats[i].isPicture()) << formats[i].label;
        // A format without a name cannot be looked up by one; the empty string finds nothing, as
        // checked below.
        if (!formats[i].name.empty()) {
            EXPECT_EQ(formatNamed(formats[i].name), &formats[i]);
        }
    }
    EXPECT_EQ(formatNamed("CF-HTML"), &infoOf(OutputFormat::ClipboardHtml));
    EXPECT_EQ(formatNamed("Tokens"), &infoOf(OutputFormat::Tokens));
    EXPECT_EQ(formatNamed("htm"), nullptr);
    EXPECT_EQ(formatNamed(""), nullptr);
    // The clipboard carries the <pre> document as text, the RTF and the HTML Format block.
    EXPECT_EQ(infoOf(OutputFormat::Html).clipboard.predefined, 1u);
    EXPECT_EQ(infoOf(OutputFormat::Rtf).clipboard.registeredName, "Rich Text Format");
    EXPECT_EQ(infoOf(OutputFormat::ClipboardHtml).clipboard.registeredName, "HTML Format");
    EXPECT_FALSE(infoOf(OutputFormat::Tokens).clipboard.exists());
    // The picture is the registered "PNG" and the predefined CF_DIB; -f names only the first.
    EXPECT_EQ(infoOf(OutputFormat::Png).clipboard.registeredName, "PNG");
    EXPECT_EQ(infoOf(OutputFormat::Dib).clipboard.predefined, 8u);
    EXPECT_EQ(formatNamed("PNG"), &infoOf(OutputFormat::Png));
    EXPECT_TRUE(infoOf(OutputFormat::Dib).name.empty());
}

// Both programs choose through one rule: the given language, else the file name's, else
// the guess, which falls back where the text does not tell.
TEST(ChooseLanguage, GivenThenFileNameThenGuessThenFallback) {
    constexpr std::string_view cppText = "#include <vector>\nint main() { return 0; }\n";
    constexpr std::string_view delphiText = "procedure X;\nbegin\n  Y := nil;\nend;\n";
    const LanguageChoice byName{};
    const LanguageChoice guessed{.given = std::nullopt, .byFileName = false};
    // In each row but the last two the fallback is the opposite of the expected language, so
    // falling through to it cannot pass by accident. The first three rows also pair the deciding
    // source with a text of the other language. The last two rows differ in their fallback to show
    // that it is passed through.
    const struct {
        const char* what;
        LanguageChoice choice;
        std::string_view fileName;
        std::string_view text;
        Language fallback;
        Language expected;
    } cases[] = {
        {"given over the name",
         {.given = Language::Delphi, .byFileName = true},
         "a.cpp",
         cppText,
         Language::Cpp,
         Language::Delphi},
        {"given over the text",
         {.given = Language::Cpp, .byFileName = false},
         "",
         delphiText,
         Language::Delphi,
         Language::Cpp},
        {"the name over the text", byName, "Unit1.PAS", cppText, Language::Cpp, Language::Delphi},
        {"a name without a known extension", byName, "notes.txt", delphiText, Language::Cpp,
         Language::Delphi},
        {"no file name", byName, "", cppText, Language::Delphi, Language::Cpp},
        {"the name not asked for", guessed, "a.pas", cppText, Language::Delphi, Language::Cpp},
        {"nothing tells: the fallback", byName, "README", "", Language::Delphi, Language::Delphi},
        {"nothing tells, the other fallback", guessed, "", "x", Language::Cpp, Language::Cpp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseLanguage(c.choice, c.fileName, c.text, c.fallback), c.expected) << c.what;
}

TEST(LexText, LexesWithTheLexerOfTheLanguagesRow) {
    // "begin" is a keyword of one lexer and a name to the other; "#x" a directive or not.
    const std::string_view text = "begin #x";
    for (const LanguageRow& row : languages()) {
        TokenList byService;
        lexText(text, row.language, byService);
        TokenList byRow;
        row.makeLexer()->run(text, byRow);
        EXPECT_EQ(toToks(byService), toToks(byRow)) << row.displayName;
    }
    // Gives the loop its force: if both lexers made the same tokens of this text, a mix-up of
    // languages in lexText would go unnoticed.
    EXPECT_NE(lex(text, Language::Cpp), lex(text, Language::Delphi));
}

} // namespace
} // namespace tintwell

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <new>

namespace tintwell {
namespace {

using namespace test;

class ConversionServiceTest : public ::testing::Test {
protected:
    FormatsGuard guard;
    ConversionService service;
};

TEST_F(ConversionServiceTest, RendersAnEmptyDocumentBeforeAnyConversionAndAfterRelease) {
    EXPECT_EQ(takeText(service.renderKeptAsHtml()), "<pre></pre>");
    service.convertText("int x;", Language::Cpp);
    service.releaseKept();
    EXPECT_EQ(takeText(service.renderKeptAsHtml()), "<pre></pre>");
    service.convertText(static_cast<const char*>(nullptr), Language::Delphi);
    EXPECT_TRUE(service.keptTokens().empty());
}

TEST_F(ConversionServiceTest, SecondConversionReplacesTheFirst) {
    service.convertText("first", Language::Cpp);
    service.convertText("return 1;", Language::Cpp);
    EXPECT_EQ(toToks(service.keptTokens()),
              std::vector<Tok>({K("return"), N(" "), Num("1"), N(";")}));
}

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
    service.convertText("void f();", Language::Cpp);
    const GlobalHandle first = service.renderKeptAsRtf();
    const GlobalHandle second = service.renderKeptAsRtf();
    EXPECT_NE(first, second);
    EXPECT_EQ(takeText(first), takeText(second));
}

TEST_F(ConversionServiceTest, FormatChangedBetweenRendersShowsInTheSecondOnly) {
    service.convertText("x = 88;", Language::Cpp);
    const std::string before = takeText(service.renderKeptAsHtml());
    formatOf(Element::Numbers) = {1, 0, 0, 0, clBlue};
    const std::string after = takeText(service.renderKeptAsHtml());
    EXPECT_EQ(before, "<pre>x = <font color=ff0000>88</font>;</pre>");
    EXPECT_EQ(after, "<pre>x = <b><font color=0000ff>88</font></b>;</pre>");
}

TEST_F(ConversionServiceTest, FormatSampleLeavesTheKeptTokensAlone) {
    service.convertText("begin end", Language::Delphi);
    const std::vector<Tok> kept = toToks(service.keptTokens());
    EXPECT_EQ(takeText(formatSample(OutputFormat::Html, "if", Language::Cpp)),
              "<pre><b>if</b></pre>");
    EXPECT_EQ(takeText(formatSample(std::uint8_t{1}, "", Language::Cpp)).substr(0, 6), "{\\rtf1");
    EXPECT_EQ(toToks(service.keptTokens()), kept);
}

// The Delphi sample of the options panel, converted and rendered as the clipboard would.
TEST_F(ConversionServiceTest, DelphiSampleRendersTheExpectedHtmlDocument) {
    service.convertText(std::string(delphiSample).c_str(), Language::Delphi);
    EXPECT_EQ(takeText(service.renderKeptAsHtml()),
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
    service.convertText(std::string(delphiSample).c_str(), Language::Delphi);
    EXPECT_EQ(takeText(service.renderKeptAsRtf()),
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

TEST_F(ConversionServiceTest, EveryFormatRendersTheKeptTokensIntoOneNulTerminatedBlock) {
    service.convertText("int caf\xC3\xA9 = 1; // \xE2\x82\xAC\r\n", Language::Cpp);
    const std::pair<OutputFormat, std::string_view> formats[] = {
        {OutputFormat::Html, "<pre><b>int</b> caf&#233;"}, {OutputFormat::Rtf, "{\\rtf1"},
        {OutputFormat::StyledHtml, "<pre style="},         {OutputFormat::Html5, "<!DOCTYPE html>"},
        {OutputFormat::ClipboardHtml, "Version:0.9\r\n"},
    };
    for (const auto& [format, start] : formats) {
        GlobalBlock block(service.renderKept(format));
        ASSERT_TRUE(block);
        GlobalBlockLock lock(block.get());
        const std::string text(lock.chars());
        EXPECT_TRUE(text.starts_with(start)) << text;
        EXPECT_EQ(globalmem::size(block.get()), text.size() + 1) << text;
    }
    EXPECT_NE(takeText(service.renderKept(OutputFormat::Html5, "x.cpp")).find("<title>x.cpp<"),
              std::string::npos);
}

GlobalHandle failingAllocator(std::size_t) {
    return nullptr;
}

TEST_F(ConversionServiceTest, RenderRaisesOutOfMemoryWhenNoBlockCanBeHad) {
    service.convertText("int x;", Language::Cpp);
    const auto previous = globalmem::setAllocator(failingAllocator);
    EXPECT_THROW(service.renderKeptAsHtml(), std::bad_alloc);
    EXPECT_THROW(service.renderKeptAsRtf(), std::bad_alloc);
    EXPECT_THROW(formatSample(OutputFormat::Rtf, "x", Language::Delphi), std::bad_alloc);
    EXPECT_THROW(service.renderKept(OutputFormat::ClipboardHtml), std::bad_alloc);
    globalmem::setAllocator(previous);
    // Nothing was lost: the kept tokens still render.
    EXPECT_EQ(takeText(service.renderKeptAsHtml()), "<pre><b>int</b> x;</pre>");
}

} // namespace
} // namespace tintwell

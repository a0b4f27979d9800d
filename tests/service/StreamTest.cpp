#include "TestSupport.h"
#include "core/Style.h"
#include "writers/TokenToHtml.h"
#include "writers/TokenToRtf.h"
#include "writers/TokenToStyledHtml.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;

// Collects what a streamed render writes, block by block.
class CollectingSink final : public OutputSink {
public:
    void write(std::string_view bytes) override {
        text += bytes;
        ++blocks;
    }
    std::string text;
    std::size_t blocks = 0;
};

std::string repeated(std::string_view piece, std::size_t bytes) {
    std::string out;
    while (out.size() < bytes)
        out += piece;
    return out;
}

// Several buffers' worth of text, with tokens longer than a buffer, line ends of every kind,
// tabs, escaped bytes and characters of two to four bytes, so that markup, entities, line
// numbers and characters fall across the buffer's edges.
// The texts' sizes were chosen for buffers of 64 KiB; as many buffers' worth for larger ones.
constexpr std::size_t buffers = DocumentWriter::streamBufferSize / (64 * 1024);

std::string cppText() {
    const std::string_view lines = "int x\t= 1; // <a & b> \xC3\xA9\r\n"
                                   "s = \"\xE2\x82\xAC\\t\xF0\x9F\x98\x80\"; {\\}\n\r"
                                   "\tif (a<b) return 0x1F;\r";
    return repeated(lines, 90'000 * buffers) + "/*" +
           repeated("long \xC3\xA9 comment\r\n", 80'000 * buffers) + "*/\n\"" +
           repeated("x<y\t", 70'000 * buffers) + "\";" + repeated(lines, 40'000 * buffers) +
           "\xE2\x82";
}

std::string delphiText() {
    const std::string_view lines = "begin x := 'a''b'; { \xC3\xA9 & < } (* \t *) end;\r\n"
                                   "// \xF0\x9F\x98\x80 line\n";
    return repeated(lines, 100'000 * buffers) + "{" +
           repeated("\xE2\x82\xAC\r\n", 90'000 * buffers) + "}" + repeated(lines, 50'000 * buffers);
}

std::string wholeRender(OutputFormat format, std::string_view text, Language language,
                        const Style& style = defaultStyle) {
    TokenList tokens;
    lexText(text, language, tokens);
    return takeText(render(format, tokens, style, {.title = "a<b>.cpp", .language = language}));
}

// The look with or without line numbers and expanded tabs.
Style numberedOrNot(bool numbered) {
    Style style;
    style.look.lineNumbers = numbered;
    style.look.tabWidth = numbered ? 4 : 0;
    return style;
}

TEST(StreamTest, StreamedDocumentsEqualTheWholeDocumentRender) {
    const struct {
        Language language;
        std::string text;
    } texts[] = {{Language::Cpp, cppText()}, {Language::Delphi, delphiText()}};
    for (const auto& [language, text] : texts) {
        for (const bool numbered : {false, true}) {
            const Style style = numberedOrNot(numbered);
            // A shifted start moves every edge to another place in the markup.
            for (const std::string_view shift : {"", " ", "  \t"}) {
                const std::string shifted = std::string(shift) + text;
                for (const OutputFormatInfo& info : outputFormats()) {
                    // A picture is drawn whole; these texts would make none.
                    if (info.isPicture()) continue;
                    SCOPED_TRACE(testing::Message() << info.label << ", numbered " << numbered
                                                    << ", shift " << shift.size());
                    CollectingSink sink;
                    streamDocument(info.format, shifted, language, style, sink,
                                   {.title = "a<b>.cpp"});
                    EXPECT_GT(sink.blocks, 4u);
                    EXPECT_TRUE(sink.text == wholeRender(info.format, shifted, language, style));
                }
            }
        }
    }
}

// A lexer hands a streamed writer touching Normal tokens joined only where Normal has no
// markup of its own: with a coloured (or bold) Normal each token keeps its own in the formats
// that write every token apart, as the whole render writes them.
TEST(StreamTest, NormalTextWithMarkupOfItsOwnStreamsTokenByToken) {
    const std::string cpp = "int x = y; // z\nstd::vector<T> v{a, b};\n";
    const std::string delphi = "begin x := Foo(y) + Bar[2]; end;\nproperty P: T read F;\n";
    Style coloured;
    coloured[Element::Normal].color = 0x00336699;
    Style bold;
    bold[Element::Normal].bold = 1;
    const std::pair<const char*, Style> styles[] = {
        {"coloured", coloured}, {"bold", bold}, {"default", Style{}}};
    for (const auto& [name, style] : styles) {
        for (const auto& [language, text] :
             {std::pair{Language::Cpp, cpp}, std::pair{Language::Delphi, delphi}}) {
            for (const OutputFormat format :
                 {OutputFormat::Html, OutputFormat::Rtf, OutputFormat::StyledHtml}) {
                SCOPED_TRACE(testing::Message() << infoOf(format).label << ", " << name);
                CollectingSink sink;
                streamDocument(format, text, language, style, sink, {.title = "a<b>.cpp"});
                EXPECT_EQ(sink.text, wholeRender(format, text, language, style));
            }
        }
    }
}

// A streamed writer joins a token to its neighbour of the same element where the two write as
// one; the whole render writes every token apart. Tokens cut at every awkward place (inside
// a CR LF, inside a character, before a line number is due, between a tab and its column)
// must come out the same both ways.
template <class Writer>
std::string streamedPieces(std::string_view text, const TokenList& pieces, const Style& style) {
    Writer writer(style);
    CollectingSink sink;
    writer.beginStream(text, sink);
    std::size_t at = 0;
    for (const TokenView piece : pieces) {
        writer.take({piece.element, text.substr(at, piece.text.size())});
        at += piece.text.size();
    }
    writer.finish();
    return sink.text;
}

// The tokens stream as a lexer would hand them on, and render whole, to the same document in
// every format that joins neighbours, with and without line numbers and tabs.
void expectStreamedAsWhole(std::string_view text, const TokenList& tokens) {
    for (const bool numbered : {false, true}) {
        const Style style = numberedOrNot(numbered);
        SCOPED_TRACE(testing::Message() << "numbered " << numbered);
        EXPECT_EQ(streamedPieces<TokenToHtml>(text, tokens, style),
                  takeText(render(OutputFormat::Html, tokens, style)));
        EXPECT_EQ(streamedPieces<TokenToRtf>(text, tokens, style),
                  takeText(render(OutputFormat::Rtf, tokens, style)));
        EXPECT_EQ(streamedPieces<TokenToStyledHtml>(text, tokens, style),
                  takeText(render(OutputFormat::StyledHtml, tokens, style)));
    }
}

TEST(StreamTest, JoiningNeighboursWritesWhatTheTokensWriteApart) {
    const std::string text =
        "a\r\n\tb &<\xC3\xA9\xE2\x82\xAC\r\r\n\xF0\x9F\x98\x80\t{\\}x\xC3(\n\r\n";
    // Cuts: one byte per token, then two, then three; every third run of three is a keyword's,
    // whose neighbours may not join (each keyword token has its own markup).
    for (const std::size_t width : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        TokenList pieces;
        for (std::size_t at = 0, n = 0; at < text.size(); at += width, ++n) {
            const Element element = n / 3 % 3 == 2 ? Element::Keyword : Element::Normal;
            pieces.append(element, text.substr(at, width));
        }
        expectStreamedAsWhole(text, pieces);
    }
    // A line that starts with a character cut short, or split over tokens, in tokens that join
    // and then one that does not.
    const std::initializer_list<Tok> lines[] = {
        {N("x\n"), N("\xE5"), K("#y")},
        {N("\n\xE2"), N("\x82"), K("\xAC")},
        {N("\r\n"), N("\xF0\x9F"), K("\x98\x80"), N("\n")},
    };
    for (const auto& line : lines) {
        TokenList tokens;
        for (const Tok& t : line)
            tokens.append(*elementOfLetter(t.code), t.text);
        expectStreamedAsWhole(tokens.joinedText(), tokens);
    }
}

TEST(StreamTest, ShortAndEmptyTextsStreamInOneBlock) {
    for (const std::string_view text : {"", "x", "a\r", "\xC3"}) {
        CollectingSink sink;
        streamDocument(OutputFormat::ClipboardHtml, text, Language::Cpp, defaultStyle, sink);
        EXPECT_EQ(sink.blocks, 1u);
        EXPECT_EQ(sink.text, wholeRender(OutputFormat::ClipboardHtml, text, Language::Cpp));
    }
}

TEST(StreamTest, APictureStreamsAsItsWholeRenderAndATooLargeOneWritesNothing) {
    for (const OutputFormat format : {OutputFormat::Png, OutputFormat::Dib}) {
        CollectingSink sink;
        streamDocument(format, delphiSample, Language::Delphi, defaultStyle, sink, {.scale = 1.0});
        TokenList tokens;
        lexText(delphiSample, Language::Delphi, tokens);
        GlobalBlock block(render(format, tokens, defaultStyle, {.scale = 1.0}));
        GlobalBlockLock lock(block.get());
        EXPECT_EQ(sink.text, std::string_view(lock.chars(), globalmem::size(block.get())));

        CollectingSink refused;
        EXPECT_THROW(
            streamDocument(format, std::string(20'000, 'x'), Language::Cpp, defaultStyle, refused),
            picture::PictureTooLarge);
        EXPECT_EQ(refused.blocks, 0u);
    }
}

} // namespace
} // namespace tintwell

#include "OutputFormats.h"

#include "core/Ascii.h"
#include "picture/Dib.h"
#include "picture/Png.h"
#include "writers/HtmlPages.h"
#include "writers/TokenDump.h"
#include "writers/TokenToHtml.h"
#include "writers/TokenToRtf.h"
#include "writers/TokenToStyledHtml.h"

#include <array>

namespace tintwell {
namespace {

// Gives every writer class a factory of one common type, so that a table row can hold it as a
// plain function pointer.
template <class Writer> std::unique_ptr<DocumentWriter> make(const Style& style) {
    return std::make_unique<Writer>(style);
}

// Ignores the length, which is why its row can leave needsSize false and be streamed in one pass.
std::string pageStart(std::string_view title, std::size_t) {
    return html5PageStart(title);
}

// Uses the length, so its row must set needsSize; otherwise a streamed document would get a header
// computed from 0.
std::string clipboardHeader(std::string_view, std::size_t fragmentSize) {
    return clipboardHtmlStart(fragmentSize);
}

// The clipboard's predefined numbers for text in the system's code page (CF_TEXT) and for a
// device-independent bitmap (CF_DIB).
constexpr unsigned predefinedText = 1;
constexpr unsigned predefinedDib = 8;

// Rows stand in the order of the enumerators, because infoOf() indexes by value. The array's
// length is written out: with too few rows the remaining ones would be filled with empty entries
// and still compile, so a new format changes the enumeration, the length and the row together.
// Fields are positional, which is why picture rows spell out a null writer and an empty frame to
// reach the encoder.
constexpr std::array<OutputFormatInfo, 8> formats = {{
    {OutputFormat::Html,
     "html",
     "a <pre> block, pure ASCII",
     "HTML",
     {predefinedText, {}},
     OutputKind::Text,
     make<TokenToHtml>,
     {}},
    {OutputFormat::Rtf,
     "rtf",
     "Rich Text, pure ASCII",
     "RTF",
     {0, "Rich Text Format"},
     OutputKind::Text,
     make<TokenToRtf>,
     {}},
    {OutputFormat::StyledHtml,
     "",
     "a <pre style> block with inline styles, UTF-8",
     "styled HTML",
     {},
     OutputKind::Text,
     make<TokenToStyledHtml>,
     {}},
    {OutputFormat::Html5,
     "html5",
     "a complete UTF-8 page titled with FILE's name",
     "HTML page",
     {},
     OutputKind::Text,
     make<TokenToStyledHtml>,
     {pageStart, html5PageEnd, false}},
    {OutputFormat::ClipboardHtml,
     "cf-html",
     "the clipboard's HTML Format block",
     "HTML Format",
     {0, "HTML Format"},
     OutputKind::Text,
     make<TokenToStyledHtml>,
     {clipboardHeader, clipboardHtmlEnd, true}},
    {OutputFormat::Tokens,
     "tokens",
     "one line per token: its element's letter of \"NK#C/P\", a space and its UTF-8 text with "
     "\\\\ \\r \\n \\t and \\xHH escapes",
     "tokens",
     {},
     OutputKind::Text,
     make<TokenDump>,
     {}},
    // Programs that take pasted pictures read PNG where they can, and the bitmap otherwise.
    {OutputFormat::Png,
     "png",
     "a PNG picture of the code, its look as in the documents",
     "PNG",
     {0, "PNG"},
     OutputKind::Picture,
     nullptr,
     {},
     picture::encodePng},
    {OutputFormat::Dib,
     "",
     "the picture as the clipboard's device-independent bitmap",
     "bitmap",
     {predefinedDib, {}},
     OutputKind::Picture,
     nullptr,
     {},
     picture::packedDib},
}};

} // namespace

std::span<const OutputFormatInfo> outputFormats() {
    return formats;
}

const OutputFormatInfo& infoOf(OutputFormat format) {
    // There is no range check: `format` must be one of the enumerators.
    return formats[static_cast<std::size_t>(format)];
}

const OutputFormatInfo* formatNamed(std::string_view name) {
    for (const OutputFormatInfo& info : formats)
        if (!info.name.empty() && equalsIgnoringCase(name, info.name)) return &info;
    return nullptr;
}

} // namespace tintwell

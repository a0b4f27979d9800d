// The one table of output formats: per format the name the converter's -f takes, the clipboard
// format that carries it, whether it is text or a picture, and what makes it: a text's writer
// and its frame (what goes before and after the token stream), a picture's encoder. Rendering,
// streaming, the converter's -f and its help, and the tray program's clipboard all read it; a
// new format is one row and its writer or encoder.
#pragma once

#include "core/Language.h"
#include "core/Style.h"
#include "picture/Bitmap.h"
#include "writers/DocumentWriter.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

// Html: the <pre> document of CF_TEXT. StyledHtml: one <pre style> block with inline-styled
// spans. Html5: a complete UTF-8 page around the styled block. ClipboardHtml: the styled
// block in the shape pasted best (TokenToStyledHtml.h) framed as the clipboard's "HTML
// Format" (header with byte offsets). Tokens: one line
// per token. Png: the picture of the code as a PNG file. Dib: the same picture as the
// clipboard's device-independent bitmap. PictureHtml: the same picture as the clipboard's
// "HTML Format", an <img> at the picture's intended size, for browsers.
enum class OutputFormat : std::uint8_t {
    Html,
    Rtf,
    StyledHtml,
    Html5,
    ClipboardHtml,
    Tokens,
    Png,
    Dib,
    PictureHtml
};

// Text is written from the tokens; a picture is drawn from them and encoded. The clipboard
// offers one kind or the other: a program that asks for text must not get a picture.
enum class OutputKind : std::uint8_t { Text, Picture };

// What goes before and after the document of the tokens.
struct Frame {
    // From the page title and the document's length; null for nothing.
    std::string (*before)(std::string_view title, std::size_t documentSize) = nullptr;
    std::string_view after;
    // before() reads the length: a streamed document is measured first.
    bool needsSize = false;
};

// A clipboard format: one the system predefines (its number), or one registered by name.
struct ClipboardFormat {
    unsigned predefined = 0;
    std::string_view registeredName;

    bool exists() const { return predefined != 0 || !registeredName.empty(); }
};

struct OutputFormatInfo {
    OutputFormat format;
    // As -f spells it; empty for a format the converter does not offer.
    std::string_view name;
    // What it is, for the converter's help and messages, and the tray program's log.
    std::string_view description;
    std::string_view label;
    // The clipboard format that carries it; none for a format the tray program does not offer.
    ClipboardFormat clipboard;
    OutputKind kind;
    // Text: the writer and the frame; null for a picture.
    std::unique_ptr<DocumentWriter> (*writer)(const Style& style, Language language) = nullptr;
    Frame frame;
    // A picture: its bytes from the pixels drawn at `scale` times 96 DPI; null for text.
    std::vector<std::uint8_t> (*encode)(const picture::Bitmap& bitmap, double scale) = nullptr;

    bool isPicture() const { return kind == OutputKind::Picture; }
};

// Every format, in the order of the enumeration.
std::span<const OutputFormatInfo> outputFormats();
const OutputFormatInfo& infoOf(OutputFormat format);
// The format that -f calls `name` (in any case), or null.
const OutputFormatInfo* formatNamed(std::string_view name);

} // namespace tintwell

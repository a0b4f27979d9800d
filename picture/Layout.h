// What a picture of code shows, before any font is involved: its lines, each a row of runs
// of one colour and one set of attributes, and the page they stand on. Built from the tokens
// and the style it is given, never from the program-wide tables.
#pragma once

#include "CharacterReader.h"
#include "core/LineMarks.h"
#include "core/Style.h"
#include "core/Token.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tintwell::picture {

struct RunStyle {
    std::uint32_t color = 0; // 0x00BBGGRR, resolved
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const RunStyle&) const = default;
};

struct TextRun {
    RunStyle style;
    std::u32string text;      // in logical order
    bool rightToLeft = false; // drawn from the right, as Hebrew and Arabic are
};

struct PictureLine {
    std::vector<TextRun> runs;
    bool highlighted = false; // drawn on the layout's highlight band
};

struct PictureLayout {
    std::vector<PictureLine> lines;
    std::uint32_t page = 0xFFFFFF; // 0x00BBGGRR
    std::uint32_t highlight = 0;   // the band behind highlighted lines
    std::string fontName;
    int halfPoints = 20;
};

// A run is cut at this many characters, so that a very long line is measured (and refused)
// piece by piece instead of being shaped whole.
inline constexpr std::size_t longestRun = 256;

// Takes tokens as a lexer finishes them (or from a kept list) and lays them out: tabs
// expanded (to the look's tab width, or 4 where the documents keep them), line numbers in
// the documents' grey and width, a character split over two tokens joined again. CR LF is
// one line end; a line end at the very end of the text starts no line. Blanks at the end of a
// line and blank lines at the end of the text are left out; finish() throws NothingToDraw
// where nothing else is left.
class LayoutBuilder final : public TokenSink {
public:
    explicit LayoutBuilder(const Style& style, const LineMarks& marks = noLineMarks);
    // The reader holds on to the builder.
    LayoutBuilder(const LayoutBuilder&) = delete;
    LayoutBuilder& operator=(const LayoutBuilder&) = delete;

    void take(Element element, std::string_view text) override;
    PictureLayout finish();

private:
    friend class CharacterReader<LayoutBuilder>;
    // What the reader hands on, in the style of the token being read.
    void lineStart(std::size_t number);
    void character(char32_t character);
    void lineEnd();
    void numberLines();

    PictureLayout layout_;
    std::array<RunStyle, elementCount> styles_;
    RunStyle numberStyle_;
    bool lineNumbers_;
    LineMarks marks_;
    RunStyle style_; // of the token being read
    // The style of the last run before the line now begun, or Normal's: where the text ends
    // inside the line's first character, it is drawn in that.
    RunStyle beforeLine_;
    bool lineClosed_ = true; // the last line has been put in display order
    CharacterReader<LayoutBuilder> reader_;
};

PictureLayout layoutOf(const TokenList& tokens, const Style& style,
                       const LineMarks& marks = noLineMarks);

// The text colour a reader chooses by itself (what clWindowText leaves to it): black, or
// white on a page too dark for black.
std::uint32_t automaticTextColor(std::uint32_t page);

} // namespace tintwell::picture

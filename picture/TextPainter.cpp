#include "TextPainter.h"

#include "CharacterReader.h"
#include "Geometry.h"
#include "core/LineNumbers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tintwell::picture {
namespace {

// The faces the style draws the text's elements in.
std::vector<FaceStyle> facesOf(const Style& style) {
    std::vector<FaceStyle> faces;
    for (const ElementFormat& format : style.formats) {
        const FaceStyle face{format.bold != 0, format.italic != 0};
        if (std::ranges::none_of(faces, [&](FaceStyle f) { return f.index() == face.index(); }))
            faces.push_back(face);
    }
    return faces;
}

// Each line's least width as the reader gives its cells, its number included; refuses as
// soon as one passes the limits, as measureLayout() does.
class LeastWidths {
public:
    // `labels`: the lines' number labels, where they are numbered.
    LeastWidths(TextPainter& painter, const Style& style, std::optional<LineNumberLabels> labels,
                std::int64_t lineHeight, std::int64_t height)
        : painter_(painter), faces_(facesOf(style)), labels_(labels), lineHeight_(lineHeight),
          height_(height) {
        ascii_.fill(-1);
        cell_ = painter.cellAdvance();
        if (labels_) {
            numberSpace_ = painter.leastAdvance(U' ', {});
            for (std::size_t d = 0; d < digits_.size(); ++d)
                digits_[d] = painter.leastAdvance(static_cast<char32_t>(U'0' + d), {});
        }
    }

    void lineStart(std::size_t number) {
        open_ = true;
        width_ = numberAdvance(number);
        cells_.reset();
        blanks_ = 0;
    }
    void character(char32_t c) {
        // Each character as the painter's grid counts it: one drawn alone at its advance,
        // one that follows it (a mark, U+FE0F) and every other in cells. Blanks count only
        // where something follows them on the line, as the layout trims.
        const int cells = cells_.next(c);
        const std::int64_t advance = drawnAlone(c) ? advanceOf(c) : std::int64_t{cells} * cell_;
        if (c == U' ') {
            blanks_ += advance;
            return;
        }
        width_ += blanks_ + advance;
        blanks_ = 0;
        if (width_ > largestSide) checkPictureSize(pictureWidth(width_, lineHeight_), height_);
    }
    void lineEnd() {
        widest_ = std::max(widest_, width_);
        open_ = false;
    }
    // A line end at the very end of the text starts no line.
    std::int64_t widest() const { return open_ ? std::max(widest_, width_) : widest_; }

private:
    // The least in any face of the text's elements.
    int advanceOf(char32_t c) {
        if (c < ascii_.size()) {
            int& known = ascii_[c];
            if (known < 0) known = leastInFaces(c);
            return known;
        }
        const auto found = others_.find(c);
        if (found != others_.end()) return found->second;
        return others_.emplace(c, leastInFaces(c)).first->second;
    }
    int leastInFaces(char32_t c) {
        int least = std::numeric_limits<int>::max();
        for (const FaceStyle face : faces_)
            least = std::min(least, painter_.leastAdvance(c, face));
        return least;
    }
    // The line's number, in the regular face, as the layout writes it.
    std::int64_t numberAdvance(std::size_t number) {
        if (!labels_) return 0;
        std::int64_t width = 0;
        for (const char c : (*labels_)(number))
            width += c == ' ' ? numberSpace_ : digits_[static_cast<std::size_t>(c - '0')];
        return width;
    }

    TextPainter& painter_;
    std::vector<FaceStyle> faces_;
    std::optional<LineNumberLabels> labels_; // none without line numbers
    int numberSpace_ = 0; // the advances of the numbers' characters, in the regular face
    std::array<int, 10> digits_{};
    std::int64_t lineHeight_;
    std::int64_t height_;
    CellCounter cells_;
    int cell_ = 0;
    bool open_ = false; // a line has begun and not ended
    std::int64_t width_ = 0;
    std::int64_t blanks_ = 0; // of the blanks since the line's last other character
    std::int64_t widest_ = 0;
    std::array<int, 128> ascii_{}; // -1 where not yet asked
    std::unordered_map<char32_t, int> others_;
};

// Each highlighted line drawn again on its band, the picture's width across, and laid over
// its place: the text is smoothed against the band as against the page.
void drawHighlights(Bitmap& picture, const PictureLayout& layout, TextPainter& painter, int margin,
                    int lineHeight) {
    int top = margin;
    for (const PictureLine& line : layout.lines) {
        if (line.highlighted) {
            painter.begin(picture.width(), lineHeight, layout.highlight);
            int x = margin;
            for (const TextRun& run : line.runs)
                x += painter.draw(run, x, 0);
            const Bitmap band = painter.finish();
            for (int y = 0; y < lineHeight && top + y < picture.height(); ++y)
                std::copy_n(band.row(y), picture.width(), picture.row(top + y));
        }
        top += lineHeight;
    }
}

} // namespace

int TextPainter::leastAdvance(char32_t character, FaceStyle face) {
    if (character < 0x20 || character > 0x7E) return 0;
    return measure({{0, face.bold, face.italic, false}, std::u32string(1, character)});
}

namespace {

// The text without the blanks and blank lines at its end, which the layout leaves out: every
// byte up to a space is a blank or a line end to the reader.
std::string_view withoutTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) <= 0x20 || text[end - 1] == 0x7F))
        --end;
    return text.substr(0, end);
}

} // namespace

void checkTextSize(std::string_view whole, const Style& style, TextPainter& painter,
                   const LineMarks& marks) {
    const std::string_view text = withoutTrailingBlanks(whole);
    if (text.empty()) throw NothingToDraw();
    const std::int64_t lineHeight = painter.lineMetrics().height;
    // The layout's lines are the documents' numbered lines.
    const std::size_t lines = numberedLineCount(text, false);
    const std::int64_t height = pictureHeight(static_cast<std::int64_t>(lines), lineHeight);
    checkPictureSize(0, height);

    const Look& look = style.look;
    std::optional<LineNumberLabels> labels;
    if (look.lineNumbers) labels.emplace(lines, marks.firstLine);
    LeastWidths widths(painter, style, labels, lineHeight, height);
    CharacterReader<LeastWidths> reader(tabWidthOf(look), widths);
    reader.read(text);
    reader.finish();
    checkPictureSize(pictureWidth(widths.widest(), lineHeight), height);
}

PictureSize measureLayout(const PictureLayout& layout, TextPainter& painter) {
    const std::int64_t lineHeight = painter.lineMetrics().height;
    const std::int64_t height =
        pictureHeight(static_cast<std::int64_t>(layout.lines.size()), lineHeight);
    // Refused before the lines are measured, where the line count alone is too many.
    checkPictureSize(0, height);

    std::int64_t widest = 0;
    for (const PictureLine& line : layout.lines) {
        std::int64_t width = 0;
        for (const TextRun& run : line.runs) {
            width += painter.measure(run);
            // A long line is refused before the rest of it is measured.
            if (width > largestSide) checkPictureSize(pictureWidth(width, lineHeight), height);
        }
        widest = std::max(widest, width);
    }
    const std::int64_t width = pictureWidth(widest, lineHeight);
    checkPictureSize(width, height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

Bitmap drawLayout(const PictureLayout& layout, TextPainter& painter) {
    const PictureSize size = measureLayout(layout, painter);
    const int lineHeight = painter.lineMetrics().height;
    const auto margin = static_cast<int>(marginOf(lineHeight));
    painter.begin(size.width, size.height, layout.page);
    int top = margin;
    for (const PictureLine& line : layout.lines) {
        int x = margin;
        for (const TextRun& run : line.runs)
            x += painter.draw(run, x, top);
        top += lineHeight;
    }
    Bitmap picture = painter.finish();
    drawHighlights(picture, layout, painter, margin, lineHeight);
    return picture;
}

} // namespace tintwell::picture

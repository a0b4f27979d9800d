// Line numbers as every document, the picture and the panel's sample show them: which lines
// get one, and the label each starts with.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tintwell {

// The number of lines that get a number: a line end at the very end of the text starts no
// numbered line. `pairLfCr`: an LF followed by a CR is one line end, as CR LF always is.
std::size_t numberedLineCount(std::string_view text, bool pairLfCr);

// The labels of a text's numbered lines: each number right-aligned to the digits of the
// widest, and one space after it.
class LineNumberLabels {
public:
    // `lines`: how many lines are numbered (numberedLineCount()); the first is numbered
    // `first`.
    explicit LineNumberLabels(std::size_t lines, std::size_t first = 1);

    // The label of line `number` (from 1, whatever number it shows); valid until the next
    // call.
    std::string_view operator()(std::size_t number);
    // The characters every label takes.
    std::size_t size() const { return width_ + 1; }

private:
    std::size_t width_;
    std::size_t first_;
    std::array<char, 24> label_{};
};

} // namespace tintwell

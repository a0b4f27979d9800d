// Rows of controls laid out from the top down, in device-independent pixels: each row takes
// its height and the gap below it, so that a row added to a column moves the rows below it.
#pragma once

#include "Controls.h"

namespace tintwell::forms {

class TRowLayout {
public:
    TRowLayout(int left, int top, int width) : left_(left), top_(top), width_(width) {}

    // The next row across the column, `height` high; the one after it starts `gapAfter`
    // below it.
    TBounds Next(int height, int gapAfter) {
        const TBounds row{left_, top_, width_, height};
        top_ += height + gapAfter;
        return row;
    }
    void Skip(int gap) { top_ += gap; }
    // Where the next row would start.
    int Top() const { return top_; }

private:
    int left_;
    int top_;
    int width_;
};

} // namespace tintwell::forms

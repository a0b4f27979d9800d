// Where a window's controls lie, and the faults a layout can have: a control that crosses the
// edge of the window (or of the panel that holds it), two controls that overlap, a caption
// that its control cuts off. Reads any window, also one of another process.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace tintwell::test {

struct ControlPlace {
    HWND window;
    std::string className;
    std::string text;
    // In the client coordinates of the window the controls sit on.
    RECT rect;
};

// Every visible control on `top`, also those inside panels, in the order the system keeps
// them (their tab order).
std::vector<ControlPlace> controlPlaces(HWND top);

// "X crosses the edge of Y" and "X overlaps Y" for every such pair; empty for a sound layout.
std::vector<std::string> layoutFaults(HWND top);

// "X cuts its caption off" for every label, button, check box and radio button of this
// process whose caption, in its own font, is wider or higher than the control shows.
std::vector<std::string> captionFaults(HWND top);

std::string describe(const ControlPlace& place);

// Faults one to a line, for a test's message; empty for none.
std::string listed(const std::vector<std::string>& faults);

} // namespace tintwell::test

// How the options panel lies out: no control crosses an edge or overlaps another, and no
// control cuts its caption off.
#include "Ctrlpanel.h"
#include "PanelSupport.h"
#include "WindowLayout.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <richedit.h>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell {
namespace {

using namespace test;

// A length in pixels at 1.5 times the pixels per inch: as the form rounds its designed
// lengths, so within one pixel of 1.5 times the length.
bool scaledByOneAndAHalf(LONG before, LONG after) {
    return std::abs(2 * after - 3 * before) <= 2;
}

class PanelLayout : public PanelTestBase {
protected:
    TControlPanel& OpenWithLongestCaptions() {
        TControlPanel& panel = Open();
        panel.ShowHotKeyState(false);
        return panel;
    }
};

TEST_F(PanelLayout, NoControlCrossesAnEdgeOverlapsAnotherOrCutsItsCaptionOff) {
    TControlPanel& panel = OpenWithLongestCaptions();
    EXPECT_EQ(listed(layoutFaults(panel.Handle())), "");
    EXPECT_EQ(listed(captionFaults(panel.Handle())), "");
}

TEST_F(PanelLayout,
       OnAMonitorOfOneAndAHalfTimesThePixelsPerInchEverythingIsOneAndAHalfTimesAsLarge) {
    TControlPanel& panel = OpenWithLongestCaptions();
    const std::vector<ControlPlace> before = controlPlaces(panel.Handle());
    const int dpi = panel.Dpi();
    const SIZE client{panel.ClientWidth(), panel.ClientHeight()};
    RECT window{};
    GetWindowRect(panel.Handle(), &window);

    // What the system suggests: the window at its place, its client area 1.5 times as large.
    // (The frame stays: in this process the system draws it for the screen's pixels per
    // inch.)
    const int larger = dpi * 3 / 2;
    const RECT suggested{window.left, window.top, window.right + client.cx / 2,
                         window.bottom + client.cy / 2};
    SendMessageA(panel.Handle(), WM_DPICHANGED, MAKEWPARAM(larger, larger),
                 reinterpret_cast<LPARAM>(&suggested));

    EXPECT_TRUE(scaledByOneAndAHalf(client.cx, panel.ClientWidth()));
    EXPECT_TRUE(scaledByOneAndAHalf(client.cy, panel.ClientHeight()));
    const std::vector<ControlPlace> after = controlPlaces(panel.Handle());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const RECT& a = before[i].rect;
        const RECT& b = after[i].rect;
        EXPECT_TRUE(scaledByOneAndAHalf(a.left, b.left) && scaledByOneAndAHalf(a.top, b.top) &&
                    scaledByOneAndAHalf(a.right - a.left, b.right - b.left) &&
                    scaledByOneAndAHalf(a.bottom - a.top, b.bottom - b.top))
            << describe(before[i]) << " became " << describe(after[i]);
    }
    EXPECT_EQ(listed(layoutFaults(panel.Handle())), "");
    EXPECT_EQ(listed(captionFaults(panel.Handle())), "");
    // The sample's points are drawn larger by as much.
    WPARAM numerator = 0;
    LPARAM denominator = 0;
    SendMessageA(panel.SourceWindow.Handle(), EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator),
                 reinterpret_cast<LPARAM>(&denominator));
    EXPECT_EQ(numerator * 2, static_cast<WPARAM>(denominator) * 3);

    // Back on a monitor like the first: as it was.
    SendMessageA(panel.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&window));
    const std::vector<ControlPlace> again = controlPlaces(panel.Handle());
    ASSERT_EQ(again.size(), before.size());
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_TRUE(EqualRect(&again[i].rect, &before[i].rect)) << describe(again[i]);
}

} // namespace
} // namespace tintwell

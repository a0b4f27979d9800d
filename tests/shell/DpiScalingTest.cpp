// Tintwell.exe at 150 %: started with 144 pixels per inch (HKCU\Control Panel\Desktop
// LogPixels, which Wine reads when a process starts), the options panel and every control
// on it are 1.5 times their size at 96, and none overlaps another or an edge. Screenshots of
// both stay in the test's folder. Runs alone: every program started meanwhile would get the
// pixels per inch too.
#include "TintwellProcess.h"
#include "WindowLayout.h"
#include "WindowPicture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell::test {
namespace {

constexpr const char* desktopKey = "Control Panel\\Desktop";
constexpr const char* logPixels = "LogPixels";

// Sets the pixels per inch that programs started from now on take, and puts back what was
// there at the end.
class PixelsPerInch {
public:
    PixelsPerInch() {
        DWORD value = 0, size = sizeof value, type = 0;
        if (RegGetValueA(HKEY_CURRENT_USER, desktopKey, logPixels, RRF_RT_REG_DWORD, &type, &value,
                         &size) == ERROR_SUCCESS)
            saved_ = value;
    }
    PixelsPerInch(const PixelsPerInch&) = delete;
    PixelsPerInch& operator=(const PixelsPerInch&) = delete;
    ~PixelsPerInch() {
        if (saved_)
            Set(*saved_);
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, desktopKey, logPixels);
    }

    static bool Set(DWORD dpi) {
        return RegSetKeyValueA(HKEY_CURRENT_USER, desktopKey, logPixels, REG_DWORD, &dpi,
                               sizeof dpi) == ERROR_SUCCESS;
    }

private:
    std::optional<DWORD> saved_;
};

struct PanelSeen {
    SIZE client;
    std::vector<ControlPlace> controls;
    std::vector<std::string> faults;
};

// Starts the program at `dpi`, opens its panel from the menu, and takes its measure and its
// picture.
PanelSeen openPanelAt(DWORD dpi, const std::string& picture) {
    PanelSeen seen{};
    EXPECT_TRUE(PixelsPerInch::Set(dpi));
    TintwellProcess tw;
    EXPECT_NE(tw.WaitForPanel(), nullptr) << tw.Log();
    EXPECT_TRUE(tw.ChooseFromMenu('o'));
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(tw.Panel()) != FALSE; }));
    RECT client{};
    GetClientRect(tw.Panel(), &client);
    seen.client = {client.right, client.bottom};
    seen.controls = controlPlaces(tw.Panel());
    seen.faults = layoutFaults(tw.Panel());
    EXPECT_TRUE(saveWindowPicture(tw.Panel(), picture)) << picture;
    EXPECT_TRUE(tw.ExitThroughMenu()) << tw.Log();
    return seen;
}

// Within rounding: each designed length is rounded once at each size.
bool oneAndAHalfTimes(LONG at96, LONG at144) {
    return std::abs(2 * at144 - 3 * at96) <= 2;
}

TEST(DpiScaling, AtOneHundredAndFortyFourPixelsPerInchThePanelIsOneAndAHalfTimesAsLarge) {
    const PixelsPerInch restore;
    const PanelSeen at96 = openPanelAt(96, "panel-96dpi.bmp");
    const PanelSeen at144 = openPanelAt(144, "panel-144dpi.bmp");
    EXPECT_EQ(listed(at96.faults), "");
    EXPECT_EQ(listed(at144.faults), "");

    EXPECT_TRUE(oneAndAHalfTimes(at96.client.cx, at144.client.cx)) << at144.client.cx;
    EXPECT_TRUE(oneAndAHalfTimes(at96.client.cy, at144.client.cy)) << at144.client.cy;
    ASSERT_EQ(at144.controls.size(), at96.controls.size());
    ASSERT_GT(at96.controls.size(), 50u);
    for (std::size_t i = 0; i < at96.controls.size(); ++i) {
        const RECT& a = at96.controls[i].rect;
        const RECT& b = at144.controls[i].rect;
        EXPECT_TRUE(oneAndAHalfTimes(a.left, b.left) && oneAndAHalfTimes(a.top, b.top) &&
                    oneAndAHalfTimes(a.right - a.left, b.right - b.left) &&
                    oneAndAHalfTimes(a.bottom - a.top, b.bottom - b.top))
            << describe(at96.controls[i]) << " became " << describe(at144.controls[i]);
    }
}

} // namespace
} // namespace tintwell::test

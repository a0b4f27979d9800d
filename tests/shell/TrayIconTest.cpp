// The notification-area icon shows the image its resource holds for the shell's small-icon
// size, whatever size the icon it is given was loaded at.
#include "TrayIcon.h"

#include "IconImages.h"

#include <gtest/gtest.h>
#include <windows.h>
// clang-format off
#include <psapi.h> // needs windows.h first
// clang-format on

namespace tintwell::test {
namespace {

class TrayIconPictures : public ::testing::Test {
protected:
    // The image that the group `name` of this test program stores for `size`.
    static IconImage stored(const char* name, int size) {
        for (IconImage& image : iconGroupImages(GetModuleHandleA(nullptr), name))
            if (image.size == size) return image;
        return {};
    }

    static HICON load(const char* name, int size) {
        return static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, size, size, 0));
    }
};

TEST_F(TrayIconPictures, AnIconFromAResourceIsShownAsDrawnForTheShellsSize) {
    const int shellSize = GetSystemMetrics(SM_CXSMICON);
    HICON program = load("MAINICON", 48);
    HICON busy = load("TRAYBUSYICON", 32);
    ASSERT_NE(program, nullptr);
    ASSERT_NE(busy, nullptr);
    {
        TrayIcon icon;
        ASSERT_TRUE(icon.Add(program, "tray test"));
        IconImage shown = iconPicture(icon.Picture());
        EXPECT_EQ(shown.size, shellSize);
        EXPECT_EQ(shown.pixels, stored("MAINICON", shellSize).pixels);

        ASSERT_TRUE(icon.SetIcon(busy));
        shown = iconPicture(icon.Picture());
        EXPECT_EQ(shown.size, shellSize);
        EXPECT_EQ(shown.pixels, stored("TRAYBUSYICON", shellSize).pixels);
    }
    DestroyIcon(program);
    DestroyIcon(busy);
}

// The process's memory as the system counts it: Wine's own allocations, which the process's
// heaps do not show, included.
SIZE_T processMemory() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters.WorkingSetSize;
}

// Every conversion shows the busy picture and then the idle one again.
TEST_F(TrayIconPictures, ChangingThePictureBackAndForthKeepsMemoryFlat) {
    HICON program = load("MAINICON", 48);
    HICON busy = load("TRAYBUSYICON", 32);
    ASSERT_NE(program, nullptr);
    ASSERT_NE(busy, nullptr);
    {
        TrayIcon icon;
        ASSERT_TRUE(icon.Add(program, "tray test"));
        const auto changes = [&](int times) {
            for (int i = 0; i < times; ++i) {
                icon.SetIcon(busy);
                icon.SetIcon(program);
            }
        };
        changes(500);
        const SIZE_T before = processMemory();
        ASSERT_GT(before, 0u);
        changes(4000);
        const SIZE_T after = processMemory();
        // Under Wine each icon made and destroyed kept about 100 bytes: 800 KB here.
        EXPECT_LT(after, before + 256 * 1024)
            << "grew by " << static_cast<long long>(after) - static_cast<long long>(before)
            << " bytes";
        EXPECT_EQ(iconPicture(icon.Picture()).pixels,
                  stored("MAINICON", GetSystemMetrics(SM_CXSMICON)).pixels);
    }
    DestroyIcon(program);
    DestroyIcon(busy);
}

TEST_F(TrayIconPictures, AnIconMadeInMemoryIsShownAsItIs) {
    const BYTE andMask[32 * 4] = {};
    const BYTE xorMask[32 * 4] = {};
    HICON made = CreateIcon(GetModuleHandleA(nullptr), 32, 32, 1, 1, andMask, xorMask);
    ASSERT_NE(made, nullptr);
    {
        TrayIcon icon;
        ASSERT_TRUE(icon.Add(made, "tray test"));
        EXPECT_EQ(icon.Picture(), made);
    }
    DestroyIcon(made);
}

} // namespace
} // namespace tintwell::test

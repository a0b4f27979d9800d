// The notification-area icon shows the image its resource holds for the shell's small-icon
// size, whatever size the icon it is given was loaded at.
#include "TrayIcon.h"

#include "IconImages.h"

#include <gtest/gtest.h>
#include <windows.h>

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

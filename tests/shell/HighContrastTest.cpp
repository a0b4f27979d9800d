// High contrast in-process: the options panel draws its own chrome in the system's colours
// and follows their changes, while the sample keeps the document's colours, which are what
// a paste gives. Wine keeps no high-contrast setting: the test stands in for the system with
// a high-contrast scheme of system colours and the setting as the program reads it.
#include "PanelSupport.h"
#include "WindowPicture.h"
#include "core/Color.h"
#include "forms/Screen.h"

#include <array>
#include <gtest/gtest.h>
#include <windows.h>

namespace tintwell {
namespace {

using namespace test;

constexpr COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);

// A high-contrast scheme of the system's colours for the life of the object: white on black,
// black on yellow for a selection.
class HighContrastScheme {
public:
    HighContrastScheme() {
        for (std::size_t i = 0; i < indices.size(); ++i)
            saved_[i] = GetSysColor(indices[i]);
        const std::array<COLORREF, 9> scheme{black,
                                             white,
                                             black,
                                             white,
                                             RGB(255, 255, 0),
                                             black,
                                             RGB(0, 255, 0),
                                             white,
                                             RGB(128, 128, 128)};
        SetSysColors(static_cast<int>(indices.size()), indices.data(), scheme.data());
    }
    HighContrastScheme(const HighContrastScheme&) = delete;
    HighContrastScheme& operator=(const HighContrastScheme&) = delete;
    ~HighContrastScheme() {
        SetSysColors(static_cast<int>(indices.size()), indices.data(), saved_.data());
        forms::Screen().ReadHighContrast();
    }

private:
    static constexpr std::array<int, 9> indices{
        COLOR_BTNFACE,       COLOR_BTNTEXT,  COLOR_WINDOW,       COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
        COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    std::array<COLORREF, 9> saved_{};
};

using HighContrast = PanelTestBase;

TEST_F(HighContrast, ThePanelsChromeTakesTheSystemsColoursAndTheSampleKeepsTheDocuments) {
    TControlPanel& panel = Open();
    // A document with a background of its own; its numbers are red, and the marker is on
    // the red panel while they are the element shown.
    const COLORREF page = RGB(0x40, 0x30, 0x20);
    panel.SetBackground(static_cast<TColor>(page));
    clickListItem(panel.Element, 2);
    ASSERT_EQ(panel.Panel10.Caption(), "FG");
    const RECT marked = areaInPicture(panel.Handle(), panel.Panel10.Handle());
    const RECT frame = areaInPicture(panel.Handle(), panel.FeedbackBtnsPnl.Handle());
    const RECT sample = areaInPicture(panel.Handle(), panel.SourceWindow.Handle());
    const COLORREF complementOfRed = RGB(0, 255, 255);
    RECT client{};
    GetClientRect(panel.Handle(), &client);
    MapWindowPoints(panel.Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT window{};
    GetWindowRect(panel.Handle(), &window);
    // A point of the client area between the controls.
    const POINT between{client.left - window.left + 1, client.top - window.top + 1};

    const HighContrastScheme scheme;
    SendMessageA(panel.Handle(), WM_SYSCOLORCHANGE, 0, 0);
    // Without high contrast the marker has the colour that reads on its panel.
    const WindowPicture before = takeWindowPicture(panel.Handle());
    EXPECT_GT(before.Count(complementOfRed, marked), 0);
    EXPECT_EQ(before.At(between.x, between.y), black);

    forms::Screen().SetHighContrast(true);
    SendMessageA(panel.Handle(), WM_SYSCOLORCHANGE, 0, 0);
    const WindowPicture picture = takeWindowPicture(panel.Handle());
    EXPECT_TRUE(picture.Save("panel-high-contrast.bmp"));
    // The window's background and its frames in the system's face colour...
    EXPECT_EQ(GetClassLongPtrA(panel.Handle(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
    EXPECT_EQ(picture.At(between.x, between.y), black);
    const int frameArea = (frame.right - frame.left) * (frame.bottom - frame.top);
    EXPECT_GT(picture.Count(black, frame), frameArea / 2);
    // ...the marker in its text colour on a box of that colour, the panel still red around it.
    EXPECT_EQ(picture.Count(complementOfRed, marked), 0);
    EXPECT_GT(picture.Count(black, marked), 20);
    EXPECT_GT(picture.Count(white, marked), 3);
    EXPECT_EQ(picture.At(marked.left + 3, marked.top + 3), RGB(255, 0, 0));
    // The sample as the document is: its background and its numbers' colour.
    EXPECT_EQ(picture.At(sample.right - 8, sample.bottom - 8), page);
    EXPECT_GT(picture.Count(page, sample),
              (sample.right - sample.left) * (sample.bottom - sample.top) / 2);
    EXPECT_EQ(charFormatAt(panel.SourceWindow, positionOf(panel.SourceWindow, "88")).color,
              RGB(255, 0, 0));
    EXPECT_GT(picture.Count(RGB(255, 0, 0), sample), 10);

    // The system says high contrast went off (Wine always says so): the panel follows.
    SendMessageA(panel.Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    EXPECT_FALSE(forms::Screen().HighContrast());
    EXPECT_GT(takeWindowPicture(panel.Handle()).Count(complementOfRed, marked), 0);
}

} // namespace
} // namespace tintwell

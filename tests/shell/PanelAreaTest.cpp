// The options panel's area beside the original controls: the clipboard choices, the hot key
// and the look (theme, font, size, background, line numbers, tabs), Copy As Image's hot key
// and scale, and the sample preview that shows the look.
#include "Ctrlpanel.h"
#include "PanelSupport.h"
#include "TestSupport.h"
#include "WindowPicture.h"
#include "core/Style.h"
#include "core/Themes.h"
#include "forms/Application.h"
#include "settings/RegistryKey.h"
#include "settings/SettingsNames.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell {
namespace {

using namespace forms;
using namespace test;

// Runs the options panel inside the test's own process and checks that controls, settings and look
// agree in both directions. The fixture clears the settings key before and after a test, so a test
// stores the values it needs first and calls Open() afterwards, because making the program is what
// loads them. The helpers then send the messages a user's action would cause, and the expectations
// read the outcome from the program's options, its style and the controls themselves.
void storeNumber(const char* name, std::uint32_t number) {
    // A failed ASSERT returns from this helper only; the calling test goes on and is marked as
    // failed.
    ASSERT_TRUE(settings::RegistryKey::OpenForWriting(settings::keyPath)
                    .Write(name, settings::numberValue(number)));
}

// Steps an up-down as its upper arrow does, `steps` times (negative: the lower arrow).
void stepUpDown(const TUpDown& upDown, int steps) {
    // The sign of `steps` picks the arrow and its size the number of rounds, so -4 sends four
    // notifications of -1 and 0 sends none.
    for (int i = 0; i < std::abs(steps); ++i) {
        NMUPDOWN change{};
        change.hdr = {upDown.Handle(), static_cast<UINT_PTR>(GetDlgCtrlID(upDown.Handle())),
                      UDN_DELTAPOS};
        // An up-down tells its parent before it moves: iPos is still the old position and iDelta
        // the change about to be made. The new position is therefore set only after the
        // notification has been handled.
        change.iPos = upDown.Position();
        change.iDelta = steps > 0 ? 1 : -1;
        SendMessageA(GetParent(upDown.Handle()), WM_NOTIFY, change.hdr.idFrom,
                     reinterpret_cast<LPARAM>(&change));
        SendMessageA(upDown.Handle(), UDM_SETPOS32, 0, change.iPos + change.iDelta);
    }
}

// Chooses a drop-down list's item as the user's click on it does.
void chooseItem(const TComboBox& list, int index) {
    // CB_SETCURSEL moves the selection without telling the parent, so the CBN_SELCHANGE that a
    // real click causes has to be sent separately, after the new item is in place.
    SendMessageA(list.Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(list.Handle()), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(list.Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.Handle()));
}

using PanelArea = PanelTestBase;

TEST_F(PanelArea, TheOriginalControlsKeepTheirPlacesAndTheNewOnesLieBesideThem) {
    TControlPanel& panel = Open();
    RECT sample{}, area{};
    GetWindowRect(panel.SourceWindow.Handle(), &sample);
    // A RECT is passed as two points; the null source window means screen coordinates, which
    // become the panel's client coordinates.
    MapWindowPoints(nullptr, panel.Handle(), reinterpret_cast<POINT*>(&sample), 2);
    EXPECT_EQ(sample.left, panel.Scale(4));
    EXPECT_EQ(sample.top, panel.Scale(148));
    // The element type is spelled out because the controls are of different classes, and a braced
    // list of unlike pointers has no type the loop could deduce.
    for (const TControl* control : std::initializer_list<const TControl*>{
             &panel.OfferHtmlFormat, &panel.ConvertHotKey.Edit, &panel.ThemeList, &panel.FontList,
             &panel.SizeEdit, &panel.BackgroundSwatch, &panel.LineNumbers, &panel.TabWidthEdit,
             &panel.ImageHotKey.Edit, &panel.ImageHotKey.None, &panel.ImageAtOneX,
             &panel.ImageFrame, &panel.ImagePaddingEdit, &panel.Dedent}) {
        GetWindowRect(control->Handle(), &area);
        MapWindowPoints(nullptr, panel.Handle(), reinterpret_cast<POINT*>(&area), 2);
        // A rectangle's right edge lies just outside it, so equality here means that the control
        // touches the sample without overlapping it.
        EXPECT_GE(area.left, sample.right) << control->Caption();
        EXPECT_LE(area.right, panel.ClientWidth()) << control->Caption();
        EXPECT_LE(area.bottom, panel.ClientHeight()) << control->Caption();
    }
}

TEST_F(PanelArea, StoredChoicesShowInTheControlsAndClicksChangeThem) {
    storeNumber(settings::offerHtmlValue, 0);
    storeNumber(settings::plainTextValue, 0);
    // A stored hot key holds the key code in the low byte and the modifier flags in the byte above
    // it.
    storeNumber(settings::hotKeyValue, 'K' | (settings::hotKeyControl << 8));
    storeNumber(settings::sizeValue, 999); // out of range: 10 points
    storeNumber(settings::tabWidthValue, 4);
    storeNumber(settings::imageHotKeyValue, 'I' | (settings::hotKeyAlt << 8));
    storeNumber(settings::imageAtOneXValue, 1);
    storeNumber(settings::imageFrameValue, 1);
    storeNumber(settings::imagePaddingValue, 7);
    storeNumber(settings::dedentValue, 1);
    TControlPanel& panel = Open();
    EXPECT_FALSE(panel.OfferHtmlFormat.Checked());
    EXPECT_TRUE(panel.PlainTextHtml.Checked());
    EXPECT_EQ(panel.ConvertHotKey.Edit.HotKey(), 'K' | (settings::hotKeyControl << 8));
    EXPECT_EQ(panel.SizeEdit.Text(), "10");
    EXPECT_EQ(panel.TabWidthEdit.Text(), "4");
    // No theme, font or background was stored, so these three show the defaults.
    EXPECT_EQ(panel.ThemeList.Item(panel.ThemeList.ItemIndex()), "Classic");
    EXPECT_EQ(panel.FontList.Item(panel.FontList.ItemIndex()), "Courier New");
    EXPECT_EQ(panel.BackgroundSwatch.Caption(), "none");
    EXPECT_EQ(panel.ImageHotKey.Edit.HotKey(), 'I' | (settings::hotKeyAlt << 8));
    EXPECT_EQ(panel.ImageHotKey.Status.Caption(), "Copies the clipboard as an image");
    EXPECT_TRUE(panel.ImageAtOneX.Checked());
    EXPECT_TRUE(panel.ImageFrame.Checked());
    EXPECT_EQ(panel.ImagePaddingEdit.Text(), "7");
    EXPECT_TRUE(panel.Dedent.Checked());

    clickButton(panel.OfferHtmlFormat);
    clickButton(panel.PlainTextMarkdown);
    // Held by reference, so that the expectations below see what each later click changes.
    const settings::Options& options = program().Settings().options;
    EXPECT_TRUE(options.offerHtmlFormat);
    EXPECT_EQ(options.plainText, settings::PlainText::MarkdownBlock);
    EXPECT_FALSE(panel.PlainTextHtml.Checked());
    clickButton(panel.PlainTextSource);
    EXPECT_EQ(options.plainText, settings::PlainText::SourceText);
    clickButton(panel.ConvertHotKey.None);
    EXPECT_EQ(options.hotKey, settings::noHotKey);
    EXPECT_EQ(panel.ConvertHotKey.Status.Caption(), "No hot key");
    clickButton(panel.ImageHotKey.None);
    EXPECT_EQ(options.imageHotKey, settings::noHotKey);
    EXPECT_EQ(panel.ImageHotKey.Status.Caption(), "No hot key");
    clickButton(panel.ImageAtOneX);
    EXPECT_FALSE(options.imageAtOneX);
    // The size counts in half points: 10 points are 20, three steps up make 23, and the box shows
    // 11.5.
    stepUpDown(panel.SizeUpDown, 3);
    EXPECT_EQ(style().look.halfPoints, 23);
    EXPECT_EQ(panel.SizeEdit.Text(), "11.5");
    // Four steps down from the stored 4 reach 0, which must be accepted as a tab width.
    stepUpDown(panel.TabWidthUpDown, -4);
    EXPECT_EQ(style().look.tabWidth, 0);
    clickButton(panel.ImageFrame);
    EXPECT_FALSE(options.imageFrame);
    stepUpDown(panel.ImagePaddingUpDown, -3);
    EXPECT_EQ(options.imagePadding, 4);
    clickButton(panel.Dedent);
    EXPECT_FALSE(options.dedent);
}

TEST_F(PanelArea, TheFontListHoldsFixedPitchFontsOnly) {
    TControlPanel& panel = Open();
    std::vector<std::string> fonts;
    for (int i = 0; i < panel.FontList.Count(); ++i)
        fonts.push_back(panel.FontList.Item(i));
    // These two fonts have to be installed where the test runs.
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Courier New"), fonts.end());
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Liberation Mono"), fonts.end());
    EXPECT_EQ(std::find(fonts.begin(), fonts.end(), "Liberation Sans"), fonts.end());
    EXPECT_EQ(std::find(fonts.begin(), fonts.end(), "Arial"), fonts.end());

    chooseItem(panel.FontList, panel.FontList.IndexOf("Liberation Mono"));
    EXPECT_EQ(style().look.fontName, "Liberation Mono");
}

TEST_F(PanelArea, WithLineNumbersAClickInTheSampleStillFindsTheElementUnderTheCaret) {
    TControlPanel& panel = Open();
    clickButton(panel.LineNumbers);
    ASSERT_TRUE(style().look.lineNumbers);
    const std::string shown = panel.SourceWindow.Text();
    // The 13 characters are the number, a space and the first eleven of the source line. The line
    // numbers are thus part of the control's text and shift the positions behind them.
    ASSERT_EQ(shown.substr(0, 13), "1 #define Foo") << shown;
    const struct {
        std::string_view needle;
        Element element;
    } cases[] = {{"void", Element::Keyword},
                 {"0xF00", Element::Numbers},
                 {"\"text\"", Element::Text},
                 {"// Foo", Element::Comment},
                 {"define", Element::Pragma}};
    for (const auto& c : cases) {
        // Two characters in, the caret stands inside the word and not on its border with a
        // neighbouring element: between "vo" and "id" for "void".
        clickIntoText(panel.SourceWindow, positionOf(panel.SourceWindow, c.needle) + 2);
        EXPECT_EQ(panel.CurrentElement, c.element) << c.needle;
    }
    // A line's number belongs to no element.
    clickIntoText(panel.SourceWindow, positionOf(panel.SourceWindow, "3 void") + 1);
    // One past the start of "3 void" is the place between the digit and the space.
    EXPECT_EQ(panel.CurrentElement, Element::Normal);
}

TEST_F(PanelArea, TheThemeListHoldsEveryThemeAndShowsTheOneStoredByName) {
    // The theme is stored by its table name, "light", while the list shows its caption, "Light".
    ASSERT_TRUE(settings::RegistryKey::OpenForWriting(settings::keyPath)
                    .Write(settings::themeNameValue, settings::textValue("light")));
    TControlPanel& panel = Open();
    // Asserted first, so that the loop asks only for items that exist. It also relies on the list
    // keeping the table's order, as the dark theme's test does when it uses a theme's index as the
    // item's.
    ASSERT_EQ(panel.ThemeList.Count(), static_cast<int>(themeCount));
    for (ThemeIndex theme = 0; theme < themeCount; ++theme)
        EXPECT_EQ(panel.ThemeList.Item(static_cast<int>(theme)), themeTable[theme].caption);
    EXPECT_EQ(panel.ThemeList.Item(panel.ThemeList.ItemIndex()), "Light");
}

TEST_F(PanelArea, TheDarkThemeRestylesTheFormatsAndTheSampleAndIsKeptWithTheLook) {
    TControlPanel& panel = Open();
    chooseItem(panel.ThemeList, static_cast<int>(*findTheme("dark")));
    EXPECT_EQ(program().Settings().options.theme, findTheme("dark"));
    // The expected look is built apart from the panel, by applying the theme to a fresh Style;
    // comparing whole styles also catches a format the panel failed to replace.
    Style dark;
    applyTheme(dark, *findTheme("dark"));
    EXPECT_EQ(style(), dark);
    EXPECT_EQ(panel.BackgroundSwatch.Color(), *dark.look.background);
    // The sample shows the theme's keyword colour.
    const int keyword = positionOf(panel.SourceWindow, "void");
    // The control reports an RGB value, so the theme's colour is resolved to one before comparing.
    // Text left in the default colour reports no value and would fail.
    EXPECT_EQ(charFormatAt(panel.SourceWindow, keyword).color,
              ResolveColor(dark[Element::Keyword].color));
    EXPECT_TRUE(saveWindowPicture(panel.Handle(), "panel-dark.bmp"));

    // The user may go on restyling single elements, and "none" takes the background away.
    clickButton(panel.BackgroundNone);
    EXPECT_FALSE(style().look.background.has_value());
    EXPECT_EQ(panel.BackgroundSwatch.Caption(), "none");
    // Nothing in the sample has been clicked, so the colour goes to Element::Normal.
    clickPanel(panel.Panel10);
    EXPECT_EQ(style()[Element::Normal].color, clRed);
}

} // namespace
} // namespace tintwell

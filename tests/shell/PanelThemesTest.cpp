// The options panel's theme list in-process: the imported themes after the built-in ones, the
// stored choice shown and a new one applied and saved, and the warning of a look whose normal
// text is hard to read. Importing through the file dialog is PanelImportTest's, on the program.
#include "Ctrlpanel.h"
#include "PanelSupport.h"
#include "WindowPicture.h"
#include "core/Themes.h"
#include "settings/ImportedThemes.h"
#include "settings/RegistryKey.h"
#include "settings/SettingsNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell {
namespace {

using namespace forms;
using namespace test;

void store(const char* name, const settings::StoredValue& value) {
    ASSERT_TRUE(settings::RegistryKey::OpenForWriting(settings::keyPath).Write(name, value));
}

std::optional<settings::StoredValue> stored(const char* name) {
    return settings::RegistryKey::OpenForReading(settings::keyPath).Read(name);
}

// Chooses a drop-down list's item as the user's click on it does.
void chooseItem(const TComboBox& list, int index) {
    SendMessageA(list.Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(list.Handle()), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(list.Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.Handle()));
}

// A dark theme with a page, and a light one of the reader's page, as files would give them.
std::vector<ImportedTheme> twoThemes() {
    ImportedTheme night{"Night", defaultFormats, TColor{0x202020}, true};
    for (ElementFormat& format : night.formats)
        format.color = TColor{0xE0E0E0};
    night.formats[1] = {1, 0, 0, 0, TColor{0x66CCFF}};
    ImportedTheme paper{"Paper", defaultFormats, std::nullopt, false};
    paper.formats[4] = {0, 1, 0, 0, TColor{0x408040}};
    return {night, paper};
}

// The colour panels that carry the marker of the shown element's colour.
std::vector<std::size_t> markedPanels(const TControlPanel& panel) {
    std::vector<std::size_t> marked;
    for (std::size_t tag = 0; tag < panel.ColorPanels.size(); ++tag) {
        if (panel.ColorPanels[tag]->Caption() == foregroundMarker) marked.push_back(tag);
    }
    return marked;
}

using PanelThemes = PanelTestBase;

TEST_F(PanelThemes, TheImportedThemesFollowTheBuiltInOnesAndTheChosenOneIsShownAndKept) {
    const std::vector<ImportedTheme> themes = twoThemes();
    store(settings::importedThemesValue,
          {settings::ValueType::Binary, settings::encodeImportedThemes(themes)});
    store(settings::themeNameValue, settings::textValue("dark"));
    store(settings::importedThemeNameValue, settings::textValue("Paper"));
    TControlPanel& panel = Open();
    const int first = static_cast<int>(themeCount);
    ASSERT_EQ(panel.ThemeList.Count(), first + 2);
    EXPECT_EQ(panel.ThemeList.Item(first - 1), themeTable[themeCount - 1].caption);
    EXPECT_EQ(panel.ThemeList.Item(first), "Night");
    EXPECT_EQ(panel.ThemeList.Item(first + 1), "Paper");
    // The imported choice, not the built-in one beside it.
    EXPECT_EQ(panel.ThemeList.ItemIndex(), first + 1);
    EXPECT_TRUE(panel.RemoveTheme.Enabled());

    chooseItem(panel.ThemeList, first);
    Style night;
    applyTheme(night, themes[0]);
    EXPECT_EQ(style(), night);
    EXPECT_EQ(panel.BackgroundSwatch.Color(), TColor{0x202020});
    EXPECT_EQ(charFormatAt(panel.SourceWindow, positionOf(panel.SourceWindow, "void")).color,
              COLORREF{0x66CCFF});
    EXPECT_EQ(stored(settings::importedThemeNameValue), settings::textValue("Night"));
    // Night's normal grey is none of the sixteen: no panel stays marked with the old colour.
    EXPECT_TRUE(markedPanels(panel).empty());
    EXPECT_TRUE(saveWindowPicture(panel.Handle(), "panel-imported-theme.bmp"));

    // A built-in theme ends the imported choice, and Remove has nothing to take.
    chooseItem(panel.ThemeList, static_cast<int>(*findTheme("light")));
    EXPECT_EQ(program().Settings().options.theme, findTheme("light"));
    EXPECT_EQ(markedPanels(panel),
              std::vector<std::size_t>{static_cast<std::size_t>(panel.PanelIndexOfColor(clBlack))});
    EXPECT_TRUE(program().Settings().options.importedTheme.empty());
    EXPECT_FALSE(panel.RemoveTheme.Enabled());
    EXPECT_EQ(stored(settings::importedThemeNameValue), settings::textValue(""));
    EXPECT_EQ(stored(settings::themeNameValue), settings::textValue("light"));
    EXPECT_EQ(program().Settings().options.importedThemes, themes);
}

TEST_F(PanelThemes, TheContrastWarningFollowsNormalTextAndItsPage) {
    TControlPanel& panel = Open();
    const auto warned = [&panel] { return panel.ContrastWarning.Visible(); };
    EXPECT_FALSE(warned());
    // Normal is the element shown at first: white on the reader's white page, then on black.
    clickPanel(panel.Panel16);
    EXPECT_TRUE(warned());
    EXPECT_EQ(panel.ContrastWarning.Caption(), "Low contrast: normal text 1.0:1");
    panel.SetBackground(TColor{0x000000});
    EXPECT_FALSE(warned());
    clickButton(panel.BackgroundNone);
    EXPECT_TRUE(warned());
    clickPanel(panel.Panel1);
    EXPECT_FALSE(warned());
    // A dark theme without its page: light grey on white.
    chooseItem(panel.ThemeList, static_cast<int>(*findTheme("dark")));
    EXPECT_FALSE(warned());
    clickButton(panel.BackgroundNone);
    EXPECT_TRUE(warned());
    EXPECT_LT(normalContrast(style()), lowContrast);
}

} // namespace
} // namespace tintwell

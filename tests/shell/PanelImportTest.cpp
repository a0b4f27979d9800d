// Importing a theme file in Tintwell.exe's options panel as a user does: "Import..." opens the
// system's file dialog, the path is typed into its file-name box and Enter pressed. The theme is
// chosen and kept whole in the settings, so that it outlives a restart and its file; "Remove"
// takes it out again; a file that cannot be read is named with its line, and nothing changes;
// a file of several themes asks which.
#include "ProgramFixture.h"
#include "core/ThemeImport.h"
#include "core/Themes.h"
#include "settings/ImportedThemes.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsValue.h"
#include "settings/TypedSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;
using settings::StoredValue;
using settings::ValueType;

// A code editor's theme, comments and all, as the user's editor writes it.
constexpr const char* harbourNight = R"({
  // exported from the user's editor
  "name": "Harbour Night",
  "type": "dark",
  "colors": { "editor.foreground": "#c0c5ce", "editor.background": "#1b2b34", },
  "tokenColors": [
    { "scope": ["keyword", "storage.type"], "settings": { "foreground": "#c594c5", "fontStyle": "bold" } },
    { "scope": "comment", "settings": { "foreground": "#65737e", "fontStyle": "italic" } },
    { "scope": "string", "settings": { "foreground": "#99c794" } },
    { "scope": "constant.numeric", "settings": { "foreground": "#f99157" } },
    { "scope": "meta.preprocessor, keyword.control.directive", "settings": { "foreground": "#5fb3b3" } },
  ],
})";

// Every value of the settings key, by name.
std::map<std::string, StoredValue> storedSettings() {
    std::map<std::string, StoredValue> values;
    std::vector<const char*> names{settings::mainValue};
    for (const auto& [name, value] : settings::encodeTypedSettings({}))
        names.push_back(name);
    for (const char* name : names)
        if (auto value = storedValue(name)) values.emplace(name, *value);
    return values;
}

std::vector<std::uint8_t> storedFormats() {
    const auto main = storedValue(settings::mainValue);
    if (!main || main->bytes.size() < formatsByteCount) return {};
    return {main->bytes.begin(), main->bytes.begin() + formatsByteCount};
}

std::vector<std::uint8_t> bytesOf(const FormatTable& formats) {
    const FormatsBytes bytes = formatsBytes(formats);
    return {bytes.begin(), bytes.end()};
}

StoredValue importedValue(const std::vector<ImportedTheme>& themes) {
    return {ValueType::Binary, settings::encodeImportedThemes(themes)};
}

std::string windowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The first edit control among a window's descendants; null when it has none.
HWND firstEditIn(HWND window) {
    HWND edit = nullptr;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            char name[16] = {};
            GetClassNameA(child, name, sizeof name);
            if (lstrcmpiA(name, "Edit") != 0) return TRUE;
            *reinterpret_cast<HWND*>(found) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&edit));
    return edit;
}

class PanelImport : public TintwellProgram {
protected:
    void SetUp() override {
        TintwellProgram::SetUp();
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder_ = fs::path(temp) / "tintwell-panel-import";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        TintwellProgram::TearDown();
        fs::remove_all(folder_);
    }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // The program started with its panel open.
    TintwellProcess& StartWithPanel() {
        auto& tw = Start();
        EXPECT_TRUE(tw.ChooseFromMenu('o'));
        EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(tw.Panel()) != FALSE; }));
        return tw;
    }

    HWND Button(const char* caption) const {
        return FindWindowExA(program->Panel(), nullptr, "Button", caption);
    }
    // The theme list is the panel's first drop-down list.
    HWND ThemeList() const { return FindWindowExA(program->Panel(), nullptr, "ComboBox", nullptr); }
    std::vector<std::string> ListedThemes() const {
        std::vector<std::string> items;
        const auto count = SendMessageA(ThemeList(), CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // As UTF-16: Wine hands another process an ANSI list's text so.
            wchar_t item[256] = {};
            SendMessageW(ThemeList(), CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(item));
            items.emplace_back(item, item + wcslen(item));
        }
        return items;
    }
    LRESULT ChosenTheme() const { return SendMessageA(ThemeList(), CB_GETCURSEL, 0, 0); }

    // A dialog of the program with this title, once it is shown; null after the time.
    HWND WaitForDialog(const char* title) const {
        HWND dialog = nullptr;
        waitUntil(
            [&] {
                dialog = program->FindWindowOfClass("#32770");
                return dialog && IsWindowVisible(dialog) && windowText(dialog) == title;
            },
            20000ms);
        return dialog && windowText(dialog) == title ? dialog : nullptr;
    }

    // Clicks "Import...", types the file's path into the dialog's file-name box and presses
    // Enter, as the user does; false when the dialog did not come or go.
    bool ImportThroughDialog(const fs::path& file) {
        // Posted: the click returns only when the dialog has closed.
        PostMessageA(Button("Import..."), BM_CLICK, 0, 0);
        HWND dialog = WaitForDialog("Import a theme");
        if (!dialog) return false;
        // The file-name box: the Explorer style's combo box with an edit inside, or an edit.
        HWND box = GetDlgItem(dialog, 0x47C);
        HWND edit = box ? firstEditIn(box) : GetDlgItem(dialog, 0x480);
        if (!edit) return false;
        const std::wstring path = file.wstring();
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
        return waitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000ms);
    }

    fs::path folder_;
};

TEST_F(PanelImport, AThemeFileComesInThroughTheDialogOutlivesItsFileAndARestartAndGoesByRemove) {
    const fs::path file = Write("harbour.json", harbourNight);
    ImportedTheme theme = importTheme(file);
    ASSERT_EQ(theme.name, "Harbour Night");
    auto& tw = StartWithPanel();
    const std::vector<std::string> builtIn = ListedThemes();
    ASSERT_EQ(builtIn.size(), themeCount);

    ASSERT_TRUE(ImportThroughDialog(file)) << tw.Log();
    ASSERT_TRUE(waitUntil([] {
        return storedValue(settings::importedThemeNameValue) ==
               settings::textValue("Harbour Night");
    })) << tw.Log();
    // Kept whole, chosen, and its formats and page are the look.
    EXPECT_EQ(storedValue(settings::importedThemesValue), importedValue({theme}));
    EXPECT_EQ(storedFormats(), bytesOf(theme.formats));
    EXPECT_EQ(storedValue(settings::backgroundValue),
              settings::numberValue(static_cast<std::uint32_t>(*theme.background)));
    std::vector<std::string> listed = builtIn;
    listed.push_back("Harbour Night");
    EXPECT_EQ(ListedThemes(), listed);
    EXPECT_EQ(ChosenTheme(), static_cast<LRESULT>(themeCount));
    EXPECT_TRUE(IsWindowEnabled(Button("Remo&ve")));

    // Its file gone and the program started again: the same theme, chosen, converting.
    ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
    const auto kept = storedSettings();
    ASSERT_TRUE(fs::remove(file));
    auto& again = StartWithPanel();
    EXPECT_EQ(ListedThemes(), listed);
    EXPECT_EQ(ChosenTheme(), static_cast<LRESULT>(themeCount));
    applyTheme(style, theme);
    ASSERT_TRUE(clipboard.PutText("#include <x>\nint main() { return 0x1F; } // done\n"));
    ASSERT_TRUE(again.ConvertByDoubleClick()) << again.Log();
    ExpectClipboardHolds("#include <x>\nint main() { return 0x1F; } // done\n", Language::Cpp);
    EXPECT_EQ(storedSettings(), kept);

    // Remove: out of the list and the settings; the look stays the user's.
    SendMessageA(Button("Remo&ve"), BM_CLICK, 0, 0);
    EXPECT_EQ(ListedThemes(), builtIn);
    EXPECT_EQ(ChosenTheme(), 0);
    EXPECT_FALSE(IsWindowEnabled(Button("Remo&ve")));
    EXPECT_EQ(storedValue(settings::importedThemesValue), importedValue({}));
    EXPECT_EQ(storedValue(settings::importedThemeNameValue), settings::textValue(""));
    EXPECT_EQ(storedValue(settings::themeNameValue), settings::textValue(themeTable[0].name));
    EXPECT_EQ(storedFormats(), bytesOf(theme.formats));
}

TEST_F(PanelImport, AFileThatCannotBeReadIsNamedWithItsLineAndChangesNothing) {
    const fs::path file =
        Write("broken.json", "{\n  \"name\": \"Broken\",\n  \"colors\": { oops }\n}\n");
    auto& tw = StartWithPanel();
    const auto before = storedSettings();
    ASSERT_TRUE(ImportThroughDialog(file)) << tw.Log();

    HWND message = WaitForDialog("Tintwell");
    ASSERT_NE(message, nullptr) << tw.Log();
    std::string text;
    EnumChildWindows(
        message,
        [](HWND child, LPARAM found) -> BOOL {
            reinterpret_cast<std::string*>(found)->append(windowText(child) + "\n");
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    EXPECT_NE(text.find(pathText(file) + ":3:"), std::string::npos) << text;
    PostMessageA(message, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(message); }));

    // Nothing saved, as every change is when it is made, and nothing listed.
    EXPECT_EQ(storedSettings(), before);
    EXPECT_EQ(ListedThemes().size(), themeCount);
    ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
    EXPECT_EQ(storedValue(settings::importedThemesValue), importedValue({}));
    EXPECT_EQ(storedFormats(), bytesOf(defaultFormats));
}

TEST_F(PanelImport, AnExportOfSeveralThemesAsksWhichToTake) {
    // Two versions' keys of the IDE's colours, as the registry editor writes them: UTF-16.
    std::string text = "Windows Registry Editor Version 5.00\n\n";
    for (const char* key :
         {"21.0\\Editor\\Highlight", "22.0\\Editor\\Highlight\\Custom Themes\\Night"})
        text += std::string("[HKEY_CURRENT_USER\\Software\\IDE\\") + key +
                "\\Plain text]\n\"Foreground Color New\"=\"$00DDDDDD\"\n"
                "\"Background Color New\"=\"$00222222\"\n\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) {
        if (c == '\n') utf16 += std::string("\r\0", 2);
        utf16 += std::string{c, '\0'};
    }
    const fs::path file = Write("colours.reg", utf16);
    auto& tw = StartWithPanel();
    ASSERT_TRUE(ImportThroughDialog(file)) << tw.Log();

    HWND menu = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (menu = tw.FindWindowOfClass("#32768")) != nullptr && IsWindowVisible(menu);
    })) << tw.Log();
    EXPECT_EQ(tw.LogCount("theme choice: 2 themes"), 1u) << tw.Log();
    for (const WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN})
        PostMessageA(menu, WM_KEYDOWN, key, 0);
    ASSERT_TRUE(waitUntil([] {
        return storedValue(settings::importedThemeNameValue) == settings::textValue("Night");
    })) << tw.Log();
    EXPECT_EQ(ListedThemes().back(), "Night");
    EXPECT_EQ(storedValue(settings::importedThemesValue),
              importedValue({importTheme(file, "Night")}));
}

} // namespace
} // namespace tintwell::test

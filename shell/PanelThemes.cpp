// The options panel's theme list: the built-in themes and the imported ones, choosing one,
// importing a theme file and removing an imported theme, and the warning of a look whose
// normal text is hard to read.
#include "Ctrlpanel.h"
#include "core/ThemeImport.h"
#include "core/Themes.h"
#include "forms/Dialogs.h"
#include "forms/EventLog.h"
#include "forms/Menu.h"
#include "forms/WideText.h"
#include "settings/ImportedThemes.h"

#include <algorithm>
#include <cstdio>

namespace tintwell {

using namespace forms;

namespace {

constexpr const char* messageTitle = "Tintwell";

constexpr TFileFilter themeFileFilters[] = {
    {"Theme files (*.json;*.tmTheme;*.xml;*.reg)", "*.json;*.jsonc;*.tmTheme;*.xml;*.reg"},
    {"Editor themes (*.json;*.tmTheme)", "*.json;*.jsonc;*.tmTheme"},
    {"Delphi IDE themes (*.xml;*.reg)", "*.xml;*.reg"},
    {"All files (*.*)", "*.*"},
};

// A theme's name as a menu item shows it: no mnemonic, and never a separator.
std::string menuCaption(std::string_view name) {
    std::string caption;
    for (const char c : ansiFromUtf8(name)) {
        if (c == '&') caption += '&';
        caption += c;
    }
    return caption == "-" ? "&-" : caption;
}

// An imported theme already in the list that the file's theme would only repeat.
const ImportedTheme* sameTheme(const std::vector<ImportedTheme>& list, const ImportedTheme& theme) {
    const std::string name = settings::importedThemeName(theme.name, {});
    const auto same = std::ranges::find_if(list, [&](const ImportedTheme& t) {
        return t.name == name && t.formats == theme.formats && t.background == theme.background &&
               t.dark == theme.dark;
    });
    return same == list.end() ? nullptr : &*same;
}

} // namespace

void TControlPanel::FillThemeList() {
    ThemeList.Clear();
    for (const Theme& theme : themeTable)
        ThemeList.AddItem(theme.caption);
    listedImports_.clear();
    for (const ImportedTheme& theme : options_.importedThemes) {
        ThemeList.AddItem(ansiFromUtf8(theme.name));
        listedImports_.push_back(theme.name);
    }
}

int TControlPanel::ChosenThemeItem() const {
    if (options_.importedTheme.empty()) return static_cast<int>(options_.theme);
    const auto& imported = options_.importedThemes;
    for (std::size_t i = 0; i < imported.size(); ++i)
        if (imported[i].name == options_.importedTheme) return static_cast<int>(themeCount + i);
    return -1;
}

void TControlPanel::ShowThemeChoice() {
    const auto& imported = options_.importedThemes;
    const bool listed = std::ranges::equal(listedImports_, imported, {}, {}, &ImportedTheme::name);
    if (!listed) FillThemeList();
    const int chosen = ChosenThemeItem();
    ThemeList.SetItemIndex(chosen);
    RemoveTheme.SetEnabled(chosen >= static_cast<int>(themeCount));
    ShowContrastWarning();
}

void TControlPanel::ShowContrastWarning() {
    const double contrast = normalContrast(style_);
    const bool low = contrast < lowContrast;
    char text[64] = {};
    // Rounded down, so that it never shows 3.0:1 for a contrast below it.
    std::snprintf(text, sizeof text, "Low contrast: normal text %.1f:1",
                  static_cast<double>(static_cast<int>(contrast * 10)) / 10);
    ContrastWarning.SetCaption(low ? text : "");
    ContrastWarning.SetVisible(low);
}

void TControlPanel::ThemeChange(TObject*) {
    const int index = ThemeList.ItemIndex();
    if (index < 0) return;
    const auto item = static_cast<std::size_t>(index);
    if (item >= themeCount) {
        if (item - themeCount < options_.importedThemes.size())
            ChooseImportedTheme(options_.importedThemes[item - themeCount]);
        return;
    }
    options_.theme = static_cast<ThemeIndex>(item);
    options_.importedTheme.clear();
    // The theme sets the six formats and the background; the rest of the look stays.
    applyTheme(style_, options_.theme);
    ShowElementFormat(CurrentElement);
    // The choice is saved after the look it gave.
    StyleChanged();
    OptionsChanged();
}

void TControlPanel::ChooseImportedTheme(const ImportedTheme& theme) {
    options_.importedTheme = theme.name;
    applyTheme(style_, theme);
    ShowElementFormat(CurrentElement);
    StyleChanged();
    OptionsChanged();
}

void TControlPanel::ImportThemeClick(TObject*) {
    if (options_.importedThemes.size() >= settings::maxImportedThemes) {
        ShowErrorMessage(Handle(), messageTitle,
                         "Tintwell keeps at most " + std::to_string(settings::maxImportedThemes) +
                             " imported themes. Remove one before you import another.");
        return;
    }
    const auto file = AskFileToOpen(Handle(), "Import a theme", themeFileFilters);
    if (!file) return;
    auto theme = ReadThemeFile(*file);
    if (!theme) return;
    // The same theme imported again is chosen, not listed twice.
    if (const ImportedTheme* same = sameTheme(options_.importedThemes, *theme)) {
        logEvent("theme imported again: " + same->name);
        ChooseImportedTheme(*same);
        return;
    }
    theme->name = settings::importedThemeName(theme->name, options_.importedThemes);
    logEvent("theme imported: " + theme->name);
    options_.importedThemes.push_back(std::move(*theme));
    ChooseImportedTheme(options_.importedThemes.back());
}

std::optional<ImportedTheme> TControlPanel::ReadThemeFile(const std::filesystem::path& file) {
    const auto refused = [this](const ThemeImportError& error) {
        logEvent(std::string("theme not imported: ") + error.what());
        ShowErrorMessage(Handle(), messageTitle,
                         std::string("The theme cannot be imported.\n\n") + error.what());
    };
    std::vector<std::string> choices;
    try {
        return importTheme(file);
    } catch (const ThemeImportError& error) {
        if (error.choices().empty()) {
            refused(error);
            return std::nullopt;
        }
        choices = error.choices();
    }
    const std::string choice = AskThemeChoice(choices);
    if (choice.empty()) return std::nullopt;
    try {
        return importTheme(file, choice);
    } catch (const ThemeImportError& error) {
        refused(error);
        return std::nullopt;
    }
}

std::string TControlPanel::AskThemeChoice(const std::vector<std::string>& names) {
    TPopupMenu menu;
    std::string chosen;
    for (const std::string& name : names)
        menu.Add(menuCaption(name), [&chosen, &name](TObject*) { chosen = name; });
    RECT button{};
    GetWindowRect(ImportTheme.Handle(), &button);
    logEvent("theme choice: " + std::to_string(names.size()) + " themes");
    menu.Popup(button.left, button.bottom, Handle());
    return chosen;
}

void TControlPanel::RemoveThemeClick(TObject*) {
    const int chosen = ChosenThemeItem();
    if (chosen < static_cast<int>(themeCount)) return;
    auto& imported = options_.importedThemes;
    logEvent("theme removed: " + options_.importedTheme);
    imported.erase(imported.begin() + (chosen - static_cast<int>(themeCount)));
    // The look stays the user's; the list shows the first theme, as none is chosen now.
    options_.importedTheme.clear();
    options_.theme = defaultTheme;
    ShowThemeChoice();
    ThemeList.SetFocus();
    OptionsChanged();
}

} // namespace tintwell

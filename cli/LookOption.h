// The look options (--theme, --font, --size, --background, --line-numbers, --tab-width): their
// values and their effect on a style's look and element formats.
#pragma once

#include "core/ImportedTheme.h"
#include "core/Style.h"
#include "core/Themes.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tintwell::cli {

// A theme of the table, or one imported from a file.
using ThemeChoice = std::variant<ThemeIndex, ImportedTheme>;

// What the look options set; an absent member keeps what the look already has.
struct LookChange {
    std::optional<ThemeChoice> theme;
    std::optional<std::string> fontName;
    std::optional<int> halfPoints;
    // Set to none: no background.
    std::optional<std::optional<TColor>> background;
    std::optional<bool> lineNumbers;
    std::optional<int> tabWidth;

    // The theme first, as it sets the element formats and the background that the other
    // options and --style then change.
    void applyTo(Style& style) const;
};

// Each gives nothing for a value the option does not take. Names in any case.
// The themes' names in the table's order, "a, b or c", the default marked when `markDefault`.
std::string themeNames(bool markDefault = false);
// A theme file, FILE or FILE#NAME, when `value` names an existing one; nothing when it does
// not. Throws RunError for a file that is not a theme Tintwell can read.
std::optional<ImportedTheme> importThemeFile(std::string_view value);
// One line per theme of the table: its name, and dark or light.
std::string themeList();
// As UTF-8; nothing for an empty name or one with control characters, quotes, braces,
// backslashes or semicolons, which would end the name early in RTF or in a style.
std::optional<std::string> parseFontName(std::string_view value);
// Points from 6 to 72 in steps of a half ("10", "10.5"), as half points.
std::optional<int> parseSize(std::string_view value);
// "none", or a colour as --style takes it.
std::optional<std::optional<TColor>> parseBackground(std::string_view value);
// 0 (tabs kept) to 16.
std::optional<int> parseTabWidth(std::string_view value);

} // namespace tintwell::cli

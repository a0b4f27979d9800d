/*
 * Reads the values of the look options and writes the chosen ones into a style. The parsers refuse
 * a value by returning nothing, while importThemeFile throws once the value plainly means a file,
 * so that the message can say what is wrong with it. LookChange::applyTo then overwrites just the
 * parts of the look that were set.
 */
#include "LookOption.h"

#include "ColorName.h"
#include "Failure.h"
#include "InputText.h"
#include "core/Ascii.h"
#include "core/ThemeImport.h"

#include <algorithm>
#include <filesystem>

namespace tintwell::cli {
namespace {

// Tested on the raw argument, before its conversion to UTF-8; the unsigned cast lets bytes from
// 0x80 up pass, so names with accented letters are accepted.
constexpr bool breaksADocument(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F || c == '"' || c == '\'' || c == '{' || c == '}' || c == '\\' ||
           c == ';';
}

// A small whole number written in decimal digits only; nothing for anything else.
std::optional<int> smallNumber(std::string_view digits) {
    // At most 999, so neither the sum here nor the doubling in parseSize can overflow.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string themeNames(bool markDefault) {
    std::string list;
    for (ThemeIndex i = 0; i < themeCount; ++i) {
        if (i > 0) list += i + 1 == themeCount ? " or " : ", ";
        list += themeTable[i].name;
        if (markDefault && i == defaultTheme) list += " (the default)";
    }
    return list;
}

std::optional<ImportedTheme> importThemeFile(std::string_view value) {
    const std::string text = argumentAsUtf8(value);
    const auto [file, choice] = splitThemeChoice(text);
    std::error_code ignored;
    // With an error code the check does not throw: a path that cannot be looked up counts as no
    // file, as a folder does.
    if (!std::filesystem::is_regular_file(file, ignored)) {
        // A value with a folder or an extension means a file, not a theme's name.
        if (text.find_first_of("/\\.") == std::string::npos) return std::nullopt;
        throw RunError(pathText(file) + ": there is no such theme file");
    }
    try {
        return importTheme(file, choice);
    } catch (const ThemeImportError& e) {
        std::string message = e.what();
        if (!e.choices().empty()) {
            message += "; its themes:";
            for (const std::string& name : e.choices())
                message += "\n  " + pathText(file) + "#" + name;
        }
        throw RunError(message);
    }
}

std::string themeList() {
    std::string list;
    for (const Theme& theme : themeTable)
        list += std::string(theme.name) + (isDarkTheme(theme) ? "\tdark\n" : "\tlight\n");
    return list;
}

std::optional<std::string> parseFontName(std::string_view value) {
    if (value.empty() || std::ranges::any_of(value, breaksADocument)) return std::nullopt;
    return argumentAsUtf8(value);
}

std::optional<int> parseSize(std::string_view value) {
    const std::size_t point = value.find('.');
    const auto whole = smallNumber(value.substr(0, point));
    if (!whole) return std::nullopt;
    // "10.5" gives 20, then 21. A bare "10." or ".5" is refused, as both sides of a point need a
    // digit.
    int halfPoints = *whole * 2;
    if (point != std::string_view::npos) {
        const std::string_view fraction = value.substr(point + 1);
        if (fraction == "5")
            ++halfPoints;
        else if (fraction != "0")
            return std::nullopt;
    }
    // Checked after the half is added, so 72.5 is refused although 72 is allowed.
    if (halfPoints < minHalfPoints || halfPoints > maxHalfPoints) return std::nullopt;
    return halfPoints;
}

std::optional<std::optional<TColor>> parseBackground(std::string_view value) {
    // The inner optional is empty but the outer one is not: "none" is an accepted value, unlike
    // the nullopt at the end.
    if (equalsIgnoringCase(value, "none")) return std::optional<TColor>();
    if (const auto color = colorNamed(value)) return color;
    return std::nullopt;
}

std::optional<int> parseTabWidth(std::string_view value) {
    const auto width = smallNumber(value);
    if (!width || *width < keepTabs || *width > maxTabWidth) return std::nullopt;
    return width;
}

void LookChange::applyTo(Style& style) const {
    // The visit picks the applyTheme overload for a table index or an imported theme.
    if (theme) std::visit([&](const auto& t) { applyTheme(style, t); }, *theme);
    Look& look = style.look;
    if (fontName) look.fontName = *fontName;
    if (halfPoints) look.halfPoints = *halfPoints;
    // Copies the inner optional even when it is empty, so "none" clears a background that the
    // theme has just set.
    if (background) look.background = *background;
    if (lineNumbers) look.lineNumbers = *lineNumbers;
    if (tabWidth) look.tabWidth = *tabWidth;
}

} // namespace tintwell::cli

#include "Themes.h"

namespace tintwell {

std::optional<ThemeIndex> findTheme(std::string_view name) {
    for (ThemeIndex i = 0; i < themeCount; ++i)
        if (themeTable[i].name == name) return i;
    return std::nullopt;
}

std::optional<ThemeIndex> themeOfStoredNumber(std::uint32_t number) {
    for (ThemeIndex i = 0; i < themeCount; ++i)
        if (themeTable[i].storedNumber == number) return i;
    return std::nullopt;
}

void applyTheme(Style& style, const Theme& theme) {
    style.formats = theme.formats;
    style.look.background = theme.background;
}

void applyTheme(Style& style, ThemeIndex theme) {
    applyTheme(style, themeTable[theme]);
}

void applyTheme(Style& style, const ImportedTheme& theme) {
    style.formats = theme.formats;
    style.look.background = theme.background;
}

bool isDarkTheme(const Theme& theme) {
    return theme.background && relativeLuminance(ResolveColor(*theme.background)) < 0.5;
}

double normalContrast(const Style& style) {
    const std::uint32_t page =
        style.look.background ? ResolveColor(*style.look.background) : 0xFFFFFFu;
    return contrastRatio(ResolveColor(style[Element::Normal].color), page);
}

} // namespace tintwell

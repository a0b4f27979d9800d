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

std::uint32_t selectionColor(const Style& style) {
    for (const Theme& theme : themeTable)
        if (theme.formats == style.formats && theme.background == style.look.background)
            return theme.selection;
    const std::uint32_t page = pageColor(style.look);
    const std::uint32_t toward = relativeLuminance(page) > 0.4 ? 0xFF8000 : 0xFFFFFF;
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t a = (page >> shift) & 0xFF;
        const std::uint32_t b = (toward >> shift) & 0xFF;
        mixed |= ((a * 3 + b) / 4) << shift;
    }
    return mixed;
}

void applyTheme(Style& style, const Theme& theme) {
    style.formats = theme.formats;
    style.look.background = theme.background;
}

void applyTheme(Style& style, ThemeIndex theme) {
    applyTheme(style, themeTable[theme]);
}

} // namespace tintwell

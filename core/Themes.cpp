#include "Themes.h"

#include "Ascii.h"

#include <algorithm>

namespace tintwell {

std::optional<ThemeIndex> findTheme(std::string_view name) {
    for (ThemeIndex i = 0; i < themeCount; ++i)
        if (themeTable[i].name == name) return i;
    return std::nullopt;
}

std::optional<ThemeIndex> findThemeIgnoringCase(std::string_view name) {
    for (ThemeIndex i = 0; i < themeCount; ++i)
        if (equalsIgnoringCase(name, themeTable[i].name) ||
            equalsIgnoringCase(name, themeTable[i].caption))
            return i;
    return std::nullopt;
}

std::optional<ThemeIndex> themeOfStoredNumber(std::uint32_t number) {
    for (ThemeIndex i = 0; i < themeCount; ++i)
        if (themeTable[i].storedNumber == number) return i;
    return std::nullopt;
}

namespace {

// `part` of the way from `page` toward `toward`, channel by channel.
std::uint32_t mixed(std::uint32_t page, std::uint32_t toward, double part) {
    std::uint32_t mix = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double a = (page >> shift) & 0xFF;
        const double b = (toward >> shift) & 0xFF;
        mix |= static_cast<std::uint32_t>(a + (b - a) * part + 0.5) << shift;
    }
    return mix;
}

// Every element's colour keeps 3:1 on the band, or nearly what it has on the page.
bool keepsColoursReadable(const Style& style, std::uint32_t band, std::uint32_t page) {
    for (const ElementFormat& format : style.formats) {
        if (format.color == clWindowText) continue;
        const std::uint32_t color = ResolveColor(format.color);
        if (contrastRatio(color, band) < std::min(3.0, 0.85 * contrastRatio(color, page)))
            return false;
    }
    return true;
}

// A band from the page toward orange (on a light page) or white: the boldest step that still
// stands apart from the page and keeps the elements readable. Where faint colours leave no
// such step on a dark page, a darker band, which only adds to their contrast.
std::uint32_t selectionFromPage(const Style& style) {
    const std::uint32_t page = pageColor(style.look);
    const bool light = relativeLuminance(page) > 0.4;
    const auto fits = [&](std::uint32_t band) {
        return contrastRatio(band, page) > 1.1 && keepsColoursReadable(style, band, page);
    };
    for (const double part : {0.25, 0.2, 0.16, 0.12, 0.09, 0.07}) {
        const std::uint32_t band = mixed(page, light ? 0xFF8000 : 0xFFFFFF, part);
        if (fits(band)) return band;
    }
    if (!light)
        for (const double part : {0.5, 0.65, 0.8, 1.0})
            if (const std::uint32_t band = mixed(page, 0x000000, part); fits(band)) return band;
    return mixed(page, light ? 0xFF8000 : 0xFFFFFF, 0.25);
}

} // namespace

std::uint32_t selectionColor(const Style& style) {
    for (const Theme& theme : themeTable)
        if (theme.formats == style.formats && theme.background == style.look.background &&
            theme.selection)
            return *theme.selection;
    return selectionFromPage(style);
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

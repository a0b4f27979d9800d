#include "Style.h"

namespace tintwell {
namespace {

struct ThemeColors {
    FormatTable formats;
    std::optional<TColor> background;
};

// Colours are 0x00BBGGRR. Each keeps 4.5:1 contrast on its theme's background, and every
// element but Normal stands apart from Normal by colour or attribute.
constexpr FormatTable lightFormats = {{
    {0, 0, 0, 0, 0x000000}, // Normal: black
    {1, 0, 0, 0, 0xC00000}, // Keyword: dark blue, bold
    {0, 0, 0, 0, 0x588609}, // Numbers: green
    {0, 0, 0, 0, 0x1515A3}, // Text: dark red
    {0, 1, 0, 0, 0x008000}, // Comment: green, italic
    {0, 0, 0, 0, 0x265E79}, // Pragma: brown
}};

constexpr FormatTable darkFormats = {{
    {0, 0, 0, 0, 0xD4D4D4}, // Normal: light grey
    {1, 0, 0, 0, 0xD69C56}, // Keyword: light blue, bold
    {0, 0, 0, 0, 0xA8CEB5}, // Numbers: pale green
    {0, 0, 0, 0, 0x7891CE}, // Text: salmon
    {0, 1, 0, 0, 0x55996A}, // Comment: green, italic
    {0, 0, 0, 0, 0xC086C5}, // Pragma: orchid
}};

constexpr TColor darkBackground = 0x1E1E1E;

ThemeColors colorsOf(Theme theme) {
    switch (theme) {
    case Theme::Light:
        return {lightFormats, clWhite};
    case Theme::Dark:
        return {darkFormats, darkBackground};
    case Theme::Classic:
        break;
    }
    return {defaultFormats, std::nullopt};
}

} // namespace

void applyTheme(Style& style, Theme theme) {
    const ThemeColors colors = colorsOf(theme);
    style.formats = colors.formats;
    style.look.background = colors.background;
}

} // namespace tintwell

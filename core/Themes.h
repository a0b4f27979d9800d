// The themes: each a name, the six element formats and a background, set at once. Everything
// that lists, parses, stores or shows a theme reads this table; a new theme is one row.
#pragma once

#include "Formats.h"
#include "ImportedTheme.h"
#include "Style.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tintwell {

struct Theme {
    // As --theme takes it (in any case), the settings store it and the demonstration's
    // pictures are named: lower-case ASCII, unique.
    std::string_view name;
    // As the options panel lists it.
    std::string_view caption;
    FormatTable formats;
    // None: the reader's own page colour.
    std::optional<TColor> background;
    // Its number in the settings of versions that stored the theme by number, which are
    // still read and written for their sake; none for a theme they never had.
    std::optional<std::uint32_t> storedNumber;
    // Where its colours come from and under which licence they ship (an SPDX identifier).
    std::string_view source;
    std::string_view licence;
    // The band behind a highlighted line (0x00BBGGRR): set off from the background, and
    // every element's colour still readable on it; made from the page where a row has none.
    std::optional<std::uint32_t> selection = std::nullopt;
};

// Colours are 0x00BBGGRR. Each of Tintwell's own themes but the first keeps 4.5:1 contrast on
// its own background; every theme's elements but Normal stand apart from Normal by colour or
// attribute, and a theme taken from an editor keeps its author's colours.
inline constexpr Theme themeTable[] = {
    // The first row is the default: the formats and page of a first start.
    {"classic", "Classic", defaultFormats, std::nullopt, 0, "Tintwell", "MIT",
     0xB8F4FF}, // pale yellow
    {"light",
     "Light",
     {{
         {0, 0, 0, 0, 0x000000}, // Normal: black
         {1, 0, 0, 0, 0xC00000}, // Keyword: dark blue, bold
         {0, 0, 0, 0, 0x588609}, // Numbers: green
         {0, 0, 0, 0, 0x1515A3}, // Text: dark red
         {0, 1, 0, 0, 0x008000}, // Comment: green, italic
         {0, 0, 0, 0, 0x265E79}, // Pragma: brown
     }},
     clWhite,
     1,
     "Tintwell",
     "MIT",
     0xFFE3C8}, // pale blue
    {"dark",
     "Dark",
     {{
         {0, 0, 0, 0, 0xD4D4D4}, // Normal: light grey
         {1, 0, 0, 0, 0xD69C56}, // Keyword: light blue, bold
         {0, 0, 0, 0, 0xA8CEB5}, // Numbers: pale green
         {0, 0, 0, 0, 0x7891CE}, // Text: salmon
         {0, 1, 0, 0, 0x55996A}, // Comment: green, italic
         {0, 0, 0, 0, 0xC086C5}, // Pragma: orchid
     }},
     TColor{0x1E1E1E},
     2,
     "Tintwell",
     "MIT",
     0x5A3A26}, // dark slate blue
#include "ThemeRows.h"
// In a block of its own, so that sorting includes keeps the table's order.
#include "PygmentsThemeRows.h"
};

inline constexpr std::size_t themeCount = std::size(themeTable);
// Themes are kept as their index in the table while the programs run, and by name when
// stored, so that rows may be added or removed later.
using ThemeIndex = std::size_t;
inline constexpr ThemeIndex defaultTheme = 0;

// The theme of that exact name; none for a name no row has.
std::optional<ThemeIndex> findTheme(std::string_view name);
// The theme that a user means by `name`: its name or its caption, in any case.
std::optional<ThemeIndex> findThemeIgnoringCase(std::string_view name);
// The theme a version that stored themes by number meant by `number`; none for another.
std::optional<ThemeIndex> themeOfStoredNumber(std::uint32_t number);

// The highlight band for a style: its theme's selection where the formats and background are
// a theme's, else one made from its page: the page mixed a quarter of the way towards blue
// (or, on a dark page, lighter).
std::uint32_t selectionColor(const Style& style);

// Sets the six element formats and the background to the theme's; the rest of the look stays.
void applyTheme(Style& style, const Theme& theme);
void applyTheme(Style& style, ThemeIndex theme);
void applyTheme(Style& style, const ImportedTheme& theme);

// Whether the theme's page (white where it has none) is dark.
bool isDarkTheme(const Theme& theme);

// Normal text's contrast on the page (white where there is none); below
// lowContrast the look is hard to read, which the programs say but do not refuse.
double normalContrast(const Style& style);
inline constexpr double lowContrast = 3.0;

} // namespace tintwell

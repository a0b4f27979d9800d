/*
 * Looks up a colour by its spelling: a leading # sends the text to the hex reader, anything else
 * to a scan of one fixed table. That table also supplies the names for messages, so they match
 * what the lookup accepts.
 */
#include "ColorName.h"

#include "core/Ascii.h"

#include <array>
#include <cstdint>

namespace tintwell::cli {
namespace {

struct NamedColor {
    std::string_view name;
    TColor color;
};

constexpr std::array<NamedColor, 17> namedColors = {{
    {"black", clBlack},
    {"maroon", clMaroon},
    {"green", clGreen},
    {"olive", clOlive},
    {"navy", clNavy},
    {"purple", clPurple},
    {"teal", clTeal},
    {"gray", clGray},
    {"silver", clSilver},
    {"red", clRed},
    {"lime", clLime},
    {"yellow", clYellow},
    {"blue", clBlue},
    {"fuchsia", clFuchsia},
    {"aqua", clAqua},
    {"white", clWhite},
    {"windowtext", clWindowText},
}};

// The digit's value from 0 to 15, or -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = lowerAscii(c);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// "#rrggbb" as a TColor (0x00BBGGRR).
std::optional<TColor> hexColor(std::string_view text) {
    // The exact length rules out short forms such as "#fff", and keeps six digits of four bits
    // within rgb.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : text.substr(1)) {
        const int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    // The text has red first but TColor has it lowest, so the ends swap: "#ff8000" gives red 0xFF,
    // green 0x80 and blue 0, hence 0x000080FF.
    const std::uint32_t red = rgb >> 16, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
    return static_cast<TColor>(blue << 16 | green << 8 | red);
}

} // namespace

std::optional<TColor> colorNamed(std::string_view name) {
    // Text that starts with # is settled here: a malformed one gives nothing and is not tried as a
    // name.
    if (!name.empty() && name[0] == '#') return hexColor(name);
    for (const NamedColor& named : namedColors)
        if (equalsIgnoringCase(name, named.name)) return named.color;
    return std::nullopt;
}

// The views point into string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> colorNames() {
    std::vector<std::string_view> names;
    for (const NamedColor& named : namedColors)
        names.push_back(named.name);
    return names;
}

std::string colorNameList() {
    std::string list;
    for (const std::string_view name : colorNames()) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

} // namespace tintwell::cli

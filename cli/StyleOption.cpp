#include "StyleOption.h"

#include "Ascii.h"
#include "Failure.h"

#include <array>
#include <string>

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

// Indexed by Element value.
constexpr std::array<std::string_view, elementCount> elementNames = {"normal", "keyword", "numbers",
                                                                     "text",   "comment", "pragma"};

[[noreturn]] void fail(std::string_view value, std::string_view reason) {
    throw UsageError("invalid value '" + std::string(value) +
                     "' for option '--style': " + std::string(reason));
}

std::optional<Element> elementNamed(std::string_view name) {
    for (std::size_t i = 0; i < elementNames.size(); ++i)
        if (equalsIgnoringCase(name, elementNames[i])) return elementFromInt(static_cast<int>(i));
    return std::nullopt;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = lowerAscii(c);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// "#rrggbb" as a TColor (0x00BBGGRR).
std::optional<TColor> hexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : text.substr(1)) {
        const int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    const std::uint32_t red = rgb >> 16, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
    return static_cast<TColor>(blue << 16 | green << 8 | red);
}

std::optional<TColor> colorNamed(std::string_view name) {
    if (!name.empty() && name[0] == '#') return hexColor(name);
    for (const NamedColor& named : namedColors)
        if (equalsIgnoringCase(name, named.name)) return named.color;
    return std::nullopt;
}

std::string colorList() {
    std::string list;
    for (const NamedColor& named : namedColors) {
        if (!list.empty()) list += ", ";
        list += named.name;
    }
    return list;
}

void applyAttribute(StyleChange& change, std::string_view attribute, std::string_view value) {
    if (equalsIgnoringCase(attribute, "bold")) {
        change.bold = true;
    } else if (equalsIgnoringCase(attribute, "italic")) {
        change.italic = true;
    } else if (equalsIgnoringCase(attribute, "underline")) {
        change.underline = true;
    } else if (equalsIgnoringCase(attribute, "plain")) {
        change.bold = change.italic = change.underline = false;
    } else if (const auto color = colorNamed(attribute)) {
        if (change.color) fail(value, "give at most one colour");
        change.color = color;
    } else {
        fail(value, "'" + std::string(attribute) +
                        "' is not bold, italic, underline, plain, a colour #rrggbb or one of " +
                        colorList());
    }
}

} // namespace

StyleChange parseStyle(std::string_view value) {
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos) fail(value, "expected ELEMENT=ATTRS");
    const auto element = elementNamed(value.substr(0, equals));
    if (!element) fail(value, "ELEMENT is one of normal, keyword, numbers, text, comment, pragma");

    StyleChange change;
    change.element = *element;
    std::string_view attributes = value.substr(equals + 1);
    for (;;) {
        const std::size_t comma = attributes.find(',');
        const std::string_view attribute = attributes.substr(0, comma);
        if (attribute.empty())
            fail(value, "ATTRS is a comma-separated list of bold, italic, underline, plain and "
                        "one colour");
        applyAttribute(change, attribute, value);
        if (comma == std::string_view::npos) break;
        attributes.remove_prefix(comma + 1);
    }
    return change;
}

void StyleChange::applyTo(FormatTable& table) const {
    ElementFormat& format = table[static_cast<std::size_t>(toInt(element))];
    if (bold) format.bold = *bold ? 1 : 0;
    if (italic) format.italic = *italic ? 1 : 0;
    if (underline) format.underline = *underline ? 1 : 0;
    if (color) format.color = *color;
}

} // namespace tintwell::cli

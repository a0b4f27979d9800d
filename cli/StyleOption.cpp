#include "StyleOption.h"

#include "Ascii.h"
#include "ColorName.h"
#include "Failure.h"

#include <array>
#include <string>

namespace tintwell::cli {
namespace {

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
                        colorNameList());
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

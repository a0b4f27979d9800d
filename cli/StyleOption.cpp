/*
 * Turns an ELEMENT=ATTRS text into a StyleChange and lays such a change over a Style. Parsing
 * splits at the first equals sign, looks up the element and hands the attributes to applyAttribute
 * one by one. What the text does not mention stays unset, and applyTo leaves those parts of the
 * element's format as they were.
 */
#include "StyleOption.h"

#include "ColorName.h"
#include "Failure.h"
#include "core/Ascii.h"

#include <array>
#include <string>

namespace tintwell::cli {
namespace {

[[noreturn]] void fail(std::string_view value, std::string_view reason) {
    throw UsageError("invalid value '" + std::string(value) +
                     "' for option '--style': " + std::string(reason));
}

std::string elementNameList() {
    std::string list;
    for (const std::string& name : styleElementNames()) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

std::optional<Element> elementNamed(std::string_view name) {
    // The position in elementNames serves as the element's number, so the names must keep the
    // enum's order.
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
        // Stores false rather than unset, so the three are switched off. Order counts:
        // "plain,bold" ends up bold, "bold,plain" does not.
        change.bold = change.italic = change.underline = false;
    } else if (const auto color = colorNamed(attribute)) {
        // A second colour is refused even when it equals the first.
        if (change.color) fail(value, "give at most one colour");
        change.color = color;
    } else {
        fail(value, "'" + std::string(attribute) +
                        "' is not bold, italic, underline, plain, a colour #rrggbb or one of " +
                        colorNameList());
    }
}

} // namespace

std::vector<std::string> styleElementNames() {
    std::vector<std::string> names;
    for (const std::string_view name : elementNames)
        names.push_back(lowerAscii(name));
    return names;
}

StyleChange parseStyle(std::string_view value) {
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos) fail(value, "expected ELEMENT=ATTRS");
    const auto element = elementNamed(value.substr(0, equals));
    if (!element) fail(value, "ELEMENT is one of " + elementNameList());

    StyleChange change;
    change.element = *element;
    std::string_view attributes = value.substr(equals + 1);
    for (;;) {
        const std::size_t comma = attributes.find(',');
        // Without a comma the count is npos, and substr takes all that is left.
        const std::string_view attribute = attributes.substr(0, comma);
        // Catches "ELEMENT=", a doubled comma and a trailing one: after "bold," an empty piece
        // remains and is refused.
        if (attribute.empty())
            fail(value, "ATTRS is a comma-separated list of bold, italic, underline, plain and "
                        "one colour");
        applyAttribute(change, attribute, value);
        if (comma == std::string_view::npos) break;
        attributes.remove_prefix(comma + 1);
    }
    return change;
}

void StyleChange::applyTo(Style& style) const {
    ElementFormat& format = style[element];
    if (bold) format.bold = *bold ? 1 : 0;
    if (italic) format.italic = *italic ? 1 : 0;
    if (underline) format.underline = *underline ? 1 : 0;
    if (color) format.color = *color;
}

} // namespace tintwell::cli

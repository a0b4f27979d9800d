// The value of a --style option, ELEMENT=ATTRS, and its effect on a style's element formats.
#pragma once

#include "core/Style.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::cli {

// What one --style option sets; an attribute left empty keeps the value already in the table.
struct StyleChange {
    Element element = Element::Normal;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TColor> color;

    void applyTo(Style& style) const;
};

// The element names as the option spells them in messages and help: "normal", "keyword", ...
std::vector<std::string> styleElementNames();

// Parses "keyword=bold,#ff0000"; element and attribute names in any case. Attributes apply
// in the order given, so "bold,plain" ends plain. Throws UsageError naming the option.
StyleChange parseStyle(std::string_view value);

} // namespace tintwell::cli

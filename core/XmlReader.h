// A small XML reader for the theme files written as XML: elements, attributes, text and
// character references, each element with its line. No namespaces, no DTD processing.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintwell {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    // The element's own text, references replaced, without its children's.
    std::string text;
    int line = 0;

    const XmlElement* child(std::string_view childName) const;
};

// The document's root element. Throws ThemeSyntaxError (ThemeSource.h) at the faulty line.
XmlElement parseXml(std::string_view text);

} // namespace tintwell

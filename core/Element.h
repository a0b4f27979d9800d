// The lexical elements into which source text is classified, their letter codes and names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tintwell {

enum class Element : std::uint8_t {
    Normal = 0,
    Keyword = 1,
    Numbers = 2,
    Text = 3,
    Comment = 4,
    Pragma = 5,
    // No element yet: the lexers' between-tokens state; never in a finished TokenList.
    Unclassified = 6,
};

// The styled elements Normal..Pragma; Unclassified is deliberately outside this count.
inline constexpr int elementCount = 6;

// The character at index i is the letter code of Element i.
inline constexpr std::string_view elementCodes = "NK#C/P";

// The name of Element i, as the options panel lists it; the converter's --style takes it in
// any case.
inline constexpr std::array<std::string_view, elementCount> elementNames = {
    "Normal", "Keyword", "Numbers", "Text", "Comment", "Pragma"};

constexpr int toInt(Element e) {
    return static_cast<int>(e);
}

constexpr Element elementFromInt(int value) {
    return static_cast<Element>(value);
}

constexpr char letterOf(Element e) {
    return elementCodes[static_cast<std::size_t>(toInt(e))];
}

// The element a letter of a sample map stands for; a line end counts as Normal.
constexpr std::optional<Element> elementOfLetter(char letter) {
    if (letter == '\r' || letter == '\n') return Element::Normal;
    const auto index = elementCodes.find(letter);
    if (index == std::string_view::npos) return std::nullopt;
    return elementFromInt(static_cast<int>(index));
}

constexpr std::string_view nameOf(Element e) {
    return elementNames[static_cast<std::size_t>(toInt(e))];
}

} // namespace tintwell

/*
 * Converts numbers and text to registry bytes and back, with an empty optional for a value that
 * does not fit.
 */
#include "StoredValue.h"

#include <algorithm>

namespace tintwell::settings {

StoredValue numberValue(std::uint32_t number) {
    StoredValue value{ValueType::Number, std::vector<std::uint8_t>(4)};
    for (std::size_t i = 0; i < 4; ++i)
        value.bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
    return value;
}

StoredValue textValue(std::string_view text) {
    StoredValue value{ValueType::Text, std::vector<std::uint8_t>(text.begin(), text.end())};
    value.bytes.push_back(0);
    return value;
}

std::optional<std::uint32_t> numberOf(const std::optional<StoredValue>& value) {
    // The size check comes before the loop, which reads exactly four bytes.
    if (!value || value->type != ValueType::Number || value->bytes.size() != 4) return std::nullopt;
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < 4; ++i)
        number |= static_cast<std::uint32_t>(value->bytes[i]) << (8 * i);
    return number;
}

std::optional<std::string> textOf(const std::optional<StoredValue>& value) {
    if (!value || value->type != ValueType::Text) return std::nullopt;
    // Without a NUL, find returns the end and all bytes are taken. A value holding just a NUL
    // gives a present but empty string, which callers must tell from a missing one.
    const auto end = std::find(value->bytes.begin(), value->bytes.end(), std::uint8_t{0});
    return std::string(value->bytes.begin(), end);
}

} // namespace tintwell::settings

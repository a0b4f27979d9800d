// A registry value as the settings code sees it, apart from the registry itself: its type and
// its bytes. The type numbers are the registry's own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::settings {

enum class ValueType : std::uint32_t { Text = 1, Binary = 3, Number = 4 };

struct StoredValue {
    ValueType type;
    std::vector<std::uint8_t> bytes;

    bool operator==(const StoredValue&) const = default;
};

// A 32-bit number, little-endian as the registry stores it.
StoredValue numberValue(std::uint32_t number);
// Text with its terminating NUL, as the registry stores it.
StoredValue textValue(std::string_view text);

// The number of a value of the number type and size; empty for anything else.
std::optional<std::uint32_t> numberOf(const std::optional<StoredValue>& value);
// The text of a text value up to its first NUL; empty for anything else.
std::optional<std::string> textOf(const std::optional<StoredValue>& value);

// Looks a value of the settings key up by name; empty when there is none.
using ValueLookup = std::function<std::optional<StoredValue>(const char* name)>;

} // namespace tintwell::settings

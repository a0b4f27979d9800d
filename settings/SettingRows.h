// The stored settings as rows: each names a value (or a field of the 55-byte value), says how
// it is stored and what range it takes, and where its setting lives in the one Settings value,
// as a path of members. The codecs loop over the rows; the defaults are the value's own.
#pragma once

#include "Settings.h"
#include "StoredValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tintwell::settings {

// One typed value beside the 55-byte value.
struct TypedRow {
    const char* name;
    // Takes the setting from a value that is there: false, and `into` untouched, when the
    // value cannot be used.
    bool (*read)(const StoredValue& value, Settings& into);
    // The value that stores the setting; none where this value holds nothing for it.
    std::optional<StoredValue> (*write)(const Settings& from);
    // Copies this row's setting alone.
    void (*copy)(Settings& to, const Settings& from);
};

// One field of the 55-byte value; the fields follow one another in the rows' order.
struct FieldRow {
    const char* name;
    std::size_t size;
    // False, and `into` untouched, when the bytes are out of the field's range.
    bool (*read)(std::span<const std::uint8_t> bytes, Settings& into);
    void (*write)(const Settings& from, std::span<std::uint8_t> bytes);
};

// In the order they are read and written. Where two rows hold one setting, the later wins
// when its value is there and usable.
std::span<const TypedRow> typedRows();
std::span<const FieldRow> fieldRows();

// The member a path of pointers to members leads to.
template <auto... Path> constexpr auto& memberAt(auto& value) {
    // clang-format off
    return (value .* ... .* Path);
    // clang-format on
}

} // namespace tintwell::settings

// How the settings fuzz target reads its bytes, and how its seeds are written: the stored
// settings as the registry would give them, the 55-byte value of any length and the typed
// values beside it, each of any type and size.
//
//   byte 0         bit 0: what a missing Automatic value means (the base of decodeTypedSettings)
//   byte 1         N, the length of the 55-byte value
//   N bytes        the 55-byte value (fewer where the input ends)
//   then records   [name index][type number][length L][L bytes] to the end
//
// A name index picks a typed value's name modulo their count; a later record of the same name
// replaces an earlier one; a name with no record is missing. The type number is taken as it
// is, so types the registry has but the settings do not read come up too.
#pragma once

#include "settings/StoredValue.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace tintwell::fuzz {

struct SettingsInput {
    bool automaticByDefault = false;
    std::vector<std::uint8_t> mainValue;
    std::map<std::string, settings::StoredValue> typed;
};

// The names of the typed values, in the order their indices pick them.
const std::vector<std::string>& typedValueNames();

SettingsInput readSettingsInput(std::span<const std::uint8_t> bytes);
// The bytes that read back as `input`; each value longer than 255 bytes is cut.
std::vector<std::uint8_t> writeSettingsInput(const SettingsInput& input);

// Looks the typed values up by name, as the settings store does in the registry.
settings::ValueLookup lookupIn(const std::map<std::string, settings::StoredValue>& values);

} // namespace tintwell::fuzz

// The tray program's settings as the registry keeps them: read at start, written after each
// change, at the session's end and at exit, and read by the command-line converter as its
// starting point.
#pragma once

#include "Settings.h"
#include "StoredValue.h"

#include <string>
#include <vector>

namespace tintwell::settings {

struct StoredSettings {
    // The defaults where values are missing or cannot be used.
    Settings settings;
    // Whether the 55-byte value was there and usable.
    bool mainValueRead = false;
    // The values that are there but cannot be used (wrong type, size or a field out of
    // range), by name: their settings took the defaults.
    std::vector<std::string> unusable;
};

// The settings that the values `lookup` finds give: the 55-byte value's fields, then the typed
// values beside it. Where the 55-byte value is there without an AutomaticLanguage value, the
// settings are an earlier version's, which keep the language they had.
StoredSettings readSettings(const ValueLookup& lookup);

// What the registry holds, as readSettings reads it.
StoredSettings ReadStoredSettings();
// Writes the 55-byte value and every typed value; false when the registry refused any.
bool WriteStoredSettings(const Settings& settings);

} // namespace tintwell::settings

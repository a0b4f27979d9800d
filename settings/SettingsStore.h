// The tray program's settings as the registry keeps them: read at start, written after each
// change, at the session's end and at exit, and read by the command-line converter as its
// starting point.
#pragma once

#include "SettingsValue.h"
#include "TypedSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace tintwell::settings {

struct StoredSettings {
    // The 55-byte value; empty when missing or unusable.
    std::optional<SettingsSnapshot> main;
    TypedSettings typed;
    // The values that are there but cannot be used (wrong type, size or a field out of
    // range), by name: their settings took the defaults.
    std::vector<std::string> unusable;
};

// Whatever is stored; the typed settings take their defaults where values are missing or bad.
StoredSettings ReadStoredSettings();
// Writes the 55-byte value and every typed value; false when the registry refused any.
bool WriteStoredSettings(const SettingsSnapshot& main, const TypedSettings& typed);

} // namespace tintwell::settings

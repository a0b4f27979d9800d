// The tray program's settings as the registry keeps them: read at start, written at exit,
// and read by the command-line converter as its starting point.
#pragma once

#include "SettingsValue.h"
#include "TypedSettings.h"

#include <optional>

namespace tintwell::settings {

struct StoredSettings {
    // The 55-byte value; empty when missing or unusable.
    std::optional<SettingsSnapshot> main;
    TypedSettings typed;
};

// Whatever is stored; the typed settings take their defaults where values are missing or bad.
StoredSettings ReadStoredSettings();
// Writes the 55-byte value and every typed value; false when the registry refused any.
bool WriteStoredSettings(const SettingsSnapshot& main, const TypedSettings& typed);

} // namespace tintwell::settings

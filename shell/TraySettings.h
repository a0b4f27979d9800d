// Everything the tray program keeps between runs, as one value: the style of its documents,
// the options the panel edits, and the language chosen in the menu. Read from the registry at
// start, written back after each change, at the session's end and at exit.
#pragma once

#include "TrayOptions.h"
#include "core/Language.h"
#include "core/Style.h"
#include "settings/SettingsStore.h"

namespace tintwell {

struct TraySettings {
    Style style;
    TrayOptions options;
    // The last explicit choice of language: the language of conversions unless Automatic is
    // on, and what Automatic falls back on where the text does not tell.
    Language language = Language::Cpp;
    bool automaticLanguage = true;

    bool operator==(const TraySettings&) const = default;
};

// The settings a stored value gives (the defaults where it has none), and the values that
// store them.
TraySettings traySettingsFrom(const settings::StoredSettings& stored);
SettingsSnapshot mainValueOf(const TraySettings& settings);
settings::TypedSettings typedValuesOf(const TraySettings& settings);

} // namespace tintwell

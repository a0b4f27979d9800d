/*
 * Builds the settings in layers: the main value's fields go over the defaults, then the typed
 * values go over those, and the names of values that cannot be used are collected.
 */
#include "SettingsNames.h"
#include "SettingsStore.h"
#include "SettingsValue.h"
#include "TypedSettings.h"

namespace tintwell::settings {

StoredSettings readSettings(const ValueLookup& lookup) {
    StoredSettings stored;
    Settings& settings = stored.settings;
    if (const auto binary = lookup(mainValue)) {
        // Even a refused main value turns this off; the typed AutomaticLanguage value, read later,
        // can turn it on again.
        settings.automaticLanguage = false;
        const auto main = binary->type == ValueType::Binary
                              ? decodeSettings(binary->bytes, settings)
                              : std::nullopt;
        if (main) settings = *main;
        stored.mainValueRead = main.has_value();
        if (!main) stored.unusable.emplace_back(mainValue);
    }
    settings = decodeTypedSettings(lookup, settings, &stored.unusable);
    return stored;
}

} // namespace tintwell::settings

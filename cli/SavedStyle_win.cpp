/*
 * Takes only the style from the settings the tray program stored.
 */
#include "SavedStyle.h"
#include "settings/SettingsStore.h"

namespace tintwell::cli {

Style loadSavedStyle() {
    return settings::ReadStoredSettings().settings.style;
}

} // namespace tintwell::cli

/*
 * Copies one reading of the stored settings into program-wide state, touching the formats only
 * when stored.main is present.
 */
#include "SavedFormats.h"
#include "core/Formats.h"
#include "core/Look.h"
#include "settings/SettingsStore.h"

namespace tintwell::cli {

void loadSavedFormats() {
    const settings::StoredSettings stored = settings::ReadStoredSettings();
    if (stored.main) writeFormatsBytes(stored.main->formats);
    CurrentLook = stored.typed.look;
}

} // namespace tintwell::cli

/*
 * Builds a new Style from one reading of the stored settings, keeping its initial formats when
 * stored.main is absent.
 */
#include "SavedStyle.h"
#include "settings/SettingsStore.h"

namespace tintwell::cli {

Style loadSavedStyle() {
    const settings::StoredSettings stored = settings::ReadStoredSettings();
    Style style;
    if (stored.main) style.formats = formatsFromBytes(stored.main->formats);
    style.look = stored.typed.look;
    return style;
}

} // namespace tintwell::cli

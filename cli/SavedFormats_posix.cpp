#include "SavedFormats.h"

namespace tintwell::cli {

// Only the Windows tray program saves settings.
void loadSavedFormats() {}

} // namespace tintwell::cli

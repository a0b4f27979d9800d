#include "SavedStyle.h"

namespace tintwell::cli {

// Only the Windows tray program saves settings.
Style loadSavedStyle() {
    return defaultStyle;
}

} // namespace tintwell::cli

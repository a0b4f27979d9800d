// The style the tray program saved, which the converter's look options and styles start from
// on Windows.
#pragma once

#include "core/Style.h"

namespace tintwell::cli {

// The saved element formats and look; the default formats when none are saved or the saved
// value is not one the tray program writes, and a look setting at its default when its value
// is missing or bad. Off Windows, where nothing is saved, the default style.
Style loadSavedStyle();

} // namespace tintwell::cli

// The Formats the tray program saved, which the converter's styles start from on Windows.
#pragma once

namespace tintwell::cli {

// Loads the saved Formats into the Formats table when there are any; leaves it alone when
// there are none or the saved value is not one the tray program writes.
void loadSavedFormats();

} // namespace tintwell::cli

// The settings the tray program saved, which the converter's styles and look start from on
// Windows.
#pragma once

namespace tintwell::cli {

// Loads the saved Formats into the Formats table and the saved look into CurrentLook; leaves
// the Formats alone when there are none or the saved value is not one the tray program
// writes, and a look setting at its default when its value is missing or bad.
void loadSavedFormats();

} // namespace tintwell::cli

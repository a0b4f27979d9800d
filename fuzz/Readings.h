// The converter's ways of reading input bytes as text, checked against each other.
#pragma once

#include <string_view>

namespace tintwell::fuzz {

// Reads the bytes as the converter reads its input (auto, utf-8 and cp1252; from standard
// input and from a mapped file; with no byte-order mark and with each kind of one) and aborts
// unless every reading is valid UTF-8 without NUL, valid UTF-8 comes back unchanged, and
// utf-8 refuses exactly where auto falls back to Windows-1252.
void checkReadings(std::string_view bytes);

} // namespace tintwell::fuzz

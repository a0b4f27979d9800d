// The settings that came after the 55-byte value, each a typed value of its own beside it, so
// that the readers of the old value still work. A missing, mistyped or out-of-range value
// leaves that setting as it was and the others alone; one that is there but cannot be used is
// named, so that the program can keep it until the user sets that option anew. The values are
// rows (typedRows() in SettingRows.h), each with its type and range.
#pragma once

#include "Settings.h"
#include "StoredValue.h"

#include <string>
#include <utility>
#include <vector>

namespace tintwell::settings {

// The stored colour number that means "no background".
inline constexpr std::uint32_t noBackground = 0xFFFFFFFF;

// `base` with every typed value that `lookup` finds (each name looked up once) and can use.
//
// Accepted, each alone: the flags (OfferHtmlFormat, ImageAt1x, AutomaticLanguage,
// LineNumbers) as numbers 0 or 1, PlainTextCarries 0 to 2; ThemeName the name of a theme of the
// table, and Theme, which versions before it wrote, the stored number of one (ThemeName wins
// where both can be used); FontHalfPoints minHalfPoints to maxHalfPoints; TabWidth 0 to
// maxTabWidth; Background 0x00BBGGRR or noBackground; HotKey and ImageHotKey 0, or a key in
// the low byte with modifiers of hotKeyShift, hotKeyControl, hotKeyAlt and hotKeyExtended only
// in the next; FontName text of 1 to maxFontNameLength characters before its first NUL;
// ImportedThemes a binary value as ImportedThemes.h lays it out; ImportedThemeName empty text
// or a name that isImportedThemeName takes, whether or not the list holds it. A
// number is the number type of 4 bytes exactly. Anything else there leaves that setting as
// `base` has it, and its name is added to `unusable` when that is given; a missing value is
// not unusable.
Settings decodeTypedSettings(const ValueLookup& lookup, Settings base,
                             std::vector<std::string>* unusable = nullptr);

// Each typed value's name and value, for writing; every name once.
std::vector<std::pair<const char*, StoredValue>> encodeTypedSettings(const Settings& settings);

} // namespace tintwell::settings

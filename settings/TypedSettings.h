// The settings that came after the 55-byte value, each a typed value of its own beside it, so
// that the readers of the old value still work. A missing, mistyped or out-of-range value
// gives that setting's default and leaves the others alone; one that is there but cannot be
// used is named, so that the program can keep it until the user sets that option anew.
#pragma once

#include "StoredValue.h"
#include "core/Style.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tintwell::settings {

// What the clipboard's plain text carries after a conversion.
enum class PlainText : std::uint8_t { HtmlMarkup = 0, SourceText = 1 };

// A hot key as the system's hot-key control gives it: the virtual key in the low byte, the
// control's modifier flags (1 Shift, 2 Ctrl, 4 Alt, 8 extended key) in the high byte; 0 is
// none.
using HotKeyCode = std::uint16_t;
inline constexpr HotKeyCode noHotKey = 0;
inline constexpr std::uint8_t hotKeyShift = 1;
inline constexpr std::uint8_t hotKeyControl = 2;
inline constexpr std::uint8_t hotKeyAlt = 4;
inline constexpr std::uint8_t hotKeyExtended = 8;
inline constexpr HotKeyCode defaultHotKey =
    static_cast<HotKeyCode>('C' | (hotKeyControl | hotKeyAlt | hotKeyShift) << 8);

// The stored colour number that means "no background".
inline constexpr std::uint32_t noBackground = 0xFFFFFFFF;
// The longest font name the system takes, without its NUL.
inline constexpr std::size_t maxFontNameLength = 31;

struct TypedSettings {
    bool offerHtmlFormat = true;
    PlainText plainText = PlainText::HtmlMarkup;
    HotKeyCode hotKey = defaultHotKey;
    // Copy As Image's; none unless the user sets one.
    HotKeyCode imageHotKey = noHotKey;
    // Pictures at the screen's own scale instead of twice it.
    bool imageAtOneX = false;
    // Each conversion picks its language from the text; the 55-byte value's Language byte
    // keeps the last explicit choice.
    bool automaticLanguage = true;
    // The theme last chosen; the formats it set live in the 55-byte value.
    Theme theme = Theme::Classic;
    Look look;

    bool operator==(const TypedSettings&) const = default;
};

// Reads every typed setting through `lookup`, each name once. `automaticByDefault` is what a
// missing Automatic value means: on for a first start (no 55-byte value either), off where
// settings of an earlier version keep their language.
//
// Accepted, each alone: the flags (OfferHtmlFormat, ImageAt1x, AutomaticLanguage,
// LineNumbers) and PlainTextCarries as numbers 0 or 1; Theme 0 to 2; FontHalfPoints
// minHalfPoints to maxHalfPoints; TabWidth 0 to maxTabWidth; Background 0x00BBGGRR or
// noBackground; HotKey and ImageHotKey 0, or a key in the low byte with modifiers of
// hotKeyShift, hotKeyControl, hotKeyAlt and hotKeyExtended only in the next; FontName text of
// 1 to maxFontNameLength characters before its first NUL. A number is the number type of 4
// bytes exactly. Anything else there takes that setting's default, and its name is added to
// `unusable` when that is given; a missing value is not unusable.
TypedSettings decodeTypedSettings(const ValueLookup& lookup, bool automaticByDefault,
                                  std::vector<std::string>* unusable = nullptr);

// Each setting's value name and value, for writing.
std::vector<std::pair<const char*, StoredValue>> encodeTypedSettings(const TypedSettings& s);

} // namespace tintwell::settings

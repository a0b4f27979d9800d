// Everything the tray program keeps between runs, as one value that the program, its options
// panel and the settings store share: the style of its documents, the options the panel edits
// beside it, and the language chosen in the menu. Each member has its default here and its
// row in the stored values (SettingsValue.h, TypedSettings.h); a new setting is a member, its
// row, and the control and the code that use it.
#pragma once

#include "core/ImportedTheme.h"
#include "core/Language.h"
#include "core/Style.h"
#include "core/Themes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tintwell {

// What follows a conversion in the tray program.
enum class FeedbackKind : std::uint8_t { NoFeedback = 0, Beep = 1, ShowFormattedText = 2 };

inline constexpr std::int32_t minShowTimeSeconds = 1;
inline constexpr std::int32_t maxShowTimeSeconds = 300;
// A framed picture's cells of padding round the code.
inline constexpr std::int32_t maxImagePadding = 32;

} // namespace tintwell

namespace tintwell::settings {

// What the clipboard's plain text carries after a conversion: the HTML markup, the source as
// it was, or the source in a Markdown code block of its language, for chat programs.
enum class PlainText : std::uint8_t { HtmlMarkup = 0, SourceText = 1, MarkdownBlock = 2 };

// A hot key as the system's hot-key control gives it: the virtual key in the low byte, the
// control's modifier flags (1 Shift, 2 Ctrl, 4 Alt, 8 extended key) in the high byte; 0 is
// none.
using HotKeyCode = std::uint16_t;
inline constexpr HotKeyCode noHotKey = 0;
inline constexpr std::uint8_t hotKeyShift = 1;
inline constexpr std::uint8_t hotKeyControl = 2;
inline constexpr std::uint8_t hotKeyAlt = 4;
inline constexpr std::uint8_t hotKeyExtended = 8;

// The longest font name the system takes, without its NUL.
inline constexpr std::size_t maxFontNameLength = 31;

// What the options panel edits besides the style.
struct Options {
    // What follows a conversion.
    FeedbackKind feedback = FeedbackKind::Beep;
    // 1: the popup closes itself after showTimeSeconds; 0: it stays until the user closes it.
    std::uint8_t timedShow = 1;
    // Seconds the popup stays, minShowTimeSeconds to maxShowTimeSeconds.
    std::int32_t showTimeSeconds = 10;
    bool offerHtmlFormat = true;
    // The source: a code block the user made first in an editor takes the plain text.
    // Settings of versions before it, which have no value for it, get it too.
    PlainText plainText = PlainText::SourceText;
    // Convert's: Ctrl+Alt+Shift+C.
    HotKeyCode hotKey =
        static_cast<HotKeyCode>('C' | (hotKeyControl | hotKeyAlt | hotKeyShift) << 8);
    // The theme last chosen; the formats it set are in the style, where the user may have
    // changed them since. It is the built-in theme `theme` unless `importedTheme` names one of
    // `importedThemes`. The two are kept apart, each by name (ThemeName, ImportedThemeName),
    // so that a built-in theme added or removed later never turns an imported choice into
    // another theme, and versions that know no imported themes still read the built-in one.
    ThemeIndex theme = defaultTheme;
    // Empty while the built-in `theme` is the choice.
    std::string importedTheme;
    // The themes imported from files, whole, in the order the panel lists them after the
    // built-in ones; their names are unique in any case and apart from the built-in ones'
    // (importedThemeName in ImportedThemes.h).
    std::vector<ImportedTheme> importedThemes;
    // Copy As Image's; none unless the user sets one.
    HotKeyCode imageHotKey = noHotKey;
    // Pictures at the screen's own scale, instead of twice it for sharpness.
    bool imageAtOneX = false;
    // The indent the text's lines share is removed before every conversion, in every format.
    bool dedent = false;
    // Pictures in a window frame, with this many cells of padding round the code.
    bool imageFrame = false;
    std::int32_t imagePadding = 2;

    bool operator==(const Options&) const = default;
};

struct Settings {
    Style style;
    Options options;
    // The last explicit choice of language: the language of conversions unless Automatic is
    // on, and what Automatic falls back on where the text does not tell.
    Language language = Language::Cpp;
    // Each conversion picks its language from the text. Settings of versions before it, which
    // have the 55-byte value and no value for it, keep their language instead.
    bool automaticLanguage = true;

    bool operator==(const Settings&) const = default;
};

} // namespace tintwell::settings

// The tray program's options beside the style of its documents: what follows a conversion,
// what the clipboard is offered, the hot keys, the pictures' scale, the theme last chosen.
#pragma once

#include "core/Style.h"
#include "settings/SettingsValue.h"
#include "settings/TypedSettings.h"

#include <cstdint>

namespace tintwell {

// What the options panel edits besides the style.
struct TrayOptions {
    // What follows a conversion.
    FeedbackKind feedback = defaultFeedback;
    // 1: the popup closes itself after showTimeSeconds; 0: it stays until the user closes it.
    std::uint8_t timedShow = defaultTimedShow;
    // Seconds the popup stays, minShowTimeSeconds to maxShowTimeSeconds.
    std::int32_t showTimeSeconds = defaultShowTimeSeconds;
    bool offerHtmlFormat = true;
    settings::PlainText plainText = settings::PlainText::HtmlMarkup;
    settings::HotKeyCode hotKey = settings::defaultHotKey;
    // The theme last chosen; the formats it set are in the style.
    Theme theme = Theme::Classic;
    // Copy As Image's hot key; none by default.
    settings::HotKeyCode imageHotKey = settings::noHotKey;
    // Pictures at the screen's own scale, instead of twice it for sharpness.
    bool imageAtOneX = false;

    bool operator==(const TrayOptions&) const = default;
};

} // namespace tintwell

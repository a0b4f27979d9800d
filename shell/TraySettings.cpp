/*
 * Converts between the stored registry values and the single TraySettings value the program works
 * with. traySettingsFrom merges the optional main value with the typed values; mainValueOf and
 * typedValuesOf split the result again for saving. A setting must appear on the reading and on the
 * writing side, or it is lost between two runs.
 */
#include "TraySettings.h"

namespace tintwell {

TraySettings traySettingsFrom(const settings::StoredSettings& stored) {
    TraySettings s;
    const settings::TypedSettings& typed = stored.typed;
    // Without a main value, the formats, the language, the feedback and the timed display keep the
    // defaults of TraySettings, while the typed values below are copied in either case.
    if (stored.main) {
        s.style.formats = formatsFromBytes(stored.main->formats);
        s.language = stored.main->language;
        s.options.feedback = stored.main->feedback;
        s.options.timedShow = stored.main->timedShow;
        s.options.showTimeSeconds = stored.main->showTimeSeconds;
    }
    s.style.look = typed.look;
    s.options.offerHtmlFormat = typed.offerHtmlFormat;
    s.options.plainText = typed.plainText;
    s.options.hotKey = typed.hotKey;
    s.options.imageHotKey = typed.imageHotKey;
    s.options.imageAtOneX = typed.imageAtOneX;
    s.options.theme = typed.theme;
    s.automaticLanguage = typed.automaticLanguage;
    return s;
}

SettingsSnapshot mainValueOf(const TraySettings& s) {
    return {formatsBytes(s.style.formats), s.language, s.options.feedback, s.options.timedShow,
            s.options.showTimeSeconds};
}

settings::TypedSettings typedValuesOf(const TraySettings& s) {
    settings::TypedSettings typed;
    typed.offerHtmlFormat = s.options.offerHtmlFormat;
    typed.plainText = s.options.plainText;
    typed.hotKey = s.options.hotKey;
    typed.imageHotKey = s.options.imageHotKey;
    typed.imageAtOneX = s.options.imageAtOneX;
    typed.automaticLanguage = s.automaticLanguage;
    typed.theme = s.options.theme;
    typed.look = s.style.look;
    return typed;
}

} // namespace tintwell

/*
 * Copies the program-wide settings into one snapshot and back; the feedback fields are stored
 * unchecked, so they must arrive in range.
 */
#include "Settings.h"

namespace tintwell {

SettingsSnapshot currentSettings(Language language) {
    return {readFormatsBytes(), language, Feedback, TimedShow, ShowTimeSeconds};
}

void applySettings(const SettingsSnapshot& s) {
    writeFormatsBytes(s.formats);
    Feedback = s.feedback;
    TimedShow = s.timedShow;
    ShowTimeSeconds = s.showTimeSeconds;
}

} // namespace tintwell

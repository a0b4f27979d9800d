// The program-wide settings taken from, and given to, the 55-byte value.
#include "Settings.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

TEST(ProgramSettings, ApplyingSetsTheProgramWideSettingsAndTheyAreWrittenBackAsApplied) {
    SettingsSnapshot s = currentSettings(Language::Cpp);
    s.formats[20] = 0x00, s.formats[22] = 0xFF; // Numbers: red to blue
    s.feedback = FeedbackKind::NoFeedback;
    s.timedShow = 0;
    s.showTimeSeconds = 300;
    applySettings(s);
    EXPECT_EQ(formatOf(Element::Numbers).color, clBlue);
    EXPECT_EQ(Feedback, FeedbackKind::NoFeedback);
    EXPECT_EQ(TimedShow, 0);
    EXPECT_EQ(ShowTimeSeconds, 300);
    EXPECT_EQ(encodeSettings(currentSettings(Language::Delphi)),
              encodeSettings({s.formats, Language::Delphi, s.feedback, 0, 300}));

    Formats = defaultFormats;
    Feedback = defaultFeedback;
    TimedShow = defaultTimedShow;
    ShowTimeSeconds = defaultShowTimeSeconds;
}

} // namespace
} // namespace tintwell

// On Windows the converter's styles start from the Formats the tray program saved.
#include "ConverterFixture.h"

namespace tintwell::test {
namespace {

// The tray program's settings value: the Formats, then Language, feedback and popup timing.
std::string settingsValue(const FormatTable& formats, std::size_t size) {
    // The table's 48 bytes come first, so the seven bytes added next bring a whole value to 55.
    const FormatsBytes bytes = formatsBytes(formats);
    std::string value(bytes.begin(), bytes.end());
    // The length must be given because the literal starts with a zero byte; without it the string
    // would end there and add nothing.
    value += std::string("\x00\x01\x01\x0A\x00\x00\x00", 7);
    // Cuts or pads to the size asked: 54 drops the last byte, 60 adds five filler bytes.
    value.resize(size, '\x55');
    return value;
}

TEST_F(Converter, StylesStartFromTheSavedSettings) {
    FormatTable saved = defaultFormats;
    saved[1] = {0, 1, 0, 0, clRed}; // Keyword: italic red, not bold
    saved[4].color = clTeal;        // Comment
    FormatTable savedAndStyled = saved;
    savedAndStyled[1].underline = 1;
    FormatTable styled = defaultFormats;
    styled[1].underline = 1;

    struct Row {
        const char* label;
        SettingsKind kind;
        std::string value;
        const FormatTable& expected;
    };
    // From 55 bytes up the saved table is the start, and extra bytes do no harm; one byte less, or
    // a text value of ample length, leaves the defaults. The underline from the command line lands
    // on top either way.
    const Row rows[] = {
        {"55 bytes", SettingsKind::Binary, settingsValue(saved, 55), savedAndStyled},
        {"60 bytes", SettingsKind::Binary, settingsValue(saved, 60), savedAndStyled},
        {"54 bytes", SettingsKind::Binary, settingsValue(saved, 54), styled},
        {"text value", SettingsKind::Text, std::string(60, 'A'), styled},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row overwrites the same value; a refused write stops the test before it compares
        // against leftovers.
        ASSERT_TRUE(settings_.store(row.kind, row.value));
        for (OutputFormat format : {OutputFormat::Html, OutputFormat::Rtf}) {
            const Outcome outcome = run({"-f", format == OutputFormat::Rtf ? "rtf" : "html",
                                         "--style", "keyword=underline"},
                                        std::string(cppSample));
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(outcome.out,
                      coreDocument(format, cppSample, Language::Cpp, {row.expected, defaultLook}));
        }
    }
}

} // namespace
} // namespace tintwell::test

// The tray program's settings taken from, and given to, what the registry stores.
#include "TraySettings.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

TEST(TraySettings, WhatIsStoredIsReadBackAsItWasWritten) {
    TraySettings s;
    s.style[Element::Numbers].color = clBlue;
    s.style.look = {"Liberation Mono", 25, TColor{0x203040}, true, 4};
    // 300 does not fit in one byte, so a value stored too narrowly would come back as 44 and fail
    // the comparison.
    s.options = {
        FeedbackKind::NoFeedback, 0,           300,    false, settings::PlainText::SourceText,
        settings::noHotKey,       Theme::Dark, 0x0649, true};
    s.language = Language::Delphi;
    s.automaticLanguage = false;
    const settings::StoredSettings stored{mainValueOf(s), typedValuesOf(s)};
    EXPECT_EQ(traySettingsFrom(stored), s);
    EXPECT_EQ(mainValueOf(s).formats[20], 0x00); // Numbers: blue, 0x00FF0000 little-endian
    // Blue is the third of the colour's bytes. Red would have 0xFF at index 20 instead, so the two
    // lines together catch a swapped byte order.
    EXPECT_EQ(mainValueOf(s).formats[22], 0xFF);
}

TEST(TraySettings, WithoutTheMainValueTheDefaultsStandBesideTheTypedValues) {
    settings::StoredSettings stored;
    stored.typed.look.tabWidth = 8;
    stored.typed.automaticLanguage = false;
    // Built from the defaults with the same two changes, so the comparison also fails if any other
    // setting moves.
    TraySettings expected;
    expected.style.look.tabWidth = 8;
    expected.automaticLanguage = false;
    EXPECT_EQ(traySettingsFrom(stored), expected);
}

} // namespace
} // namespace tintwell

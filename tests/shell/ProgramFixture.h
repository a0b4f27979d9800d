// What the tests of Tintwell.exe share: the settings key cleared around each test, the
// program started as its own process, another program's clipboard, the core's documents to
// compare with, and X programs' view of the clipboard.
#pragma once

#include "ClipboardClient.h"
#include "RunValue.h"
#include "TintwellProcess.h"
#include "core/Style.h"
#include "service/Convert.h"
#include "settings/Settings.h"
#include "settings/StoredValue.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tintwell::test {

// The 55-byte settings value that the defaults give.
extern const std::vector<std::uint8_t> defaultSettingsBytes;

void deleteSettings();
// The default settings value with "Show Formatted Text" for `seconds` as the feedback.
void storeShowFormattedTextFor(std::uint8_t seconds);
void storeValue(const char* name, const settings::StoredValue& value);
std::optional<settings::StoredValue> storedValue(const char* name);

// Starts a program of the machine (Wine starts Unix programs too, given their path on the
// drive that maps the root); its exit code does not reach us, so the caller watches for its
// effect.
bool startUnixProgram(const char* path, std::string commandLine);

// What an X program reads from the clipboard as `target` (xclip -selection clipboard -o -t
// TARGET); empty when nothing came within the time.
std::optional<std::string> readThroughX(const std::string& target);

// The core's document for a text, as the program should render it with the style: a text
// up to its NUL, a picture's bytes.
std::string expected(OutputFormat format, const std::string& text, Language language,
                     const Style& style = defaultStyle, double scale = 2.0);

class TintwellProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TintwellProcess& Start();

    // The formats as another program reads them, against the core's documents in the style
    // the program should have.
    // The plain text as `plainText` says (the program's settings must say the same).
    void ExpectClipboardHolds(const std::string& text, Language language,
                              settings::PlainText plainText = settings::PlainText::SourceText);

    Style style;
    ClipboardClient clipboard;
    RunValueReset runValue;
    std::optional<TintwellProcess> program;
};

} // namespace tintwell::test

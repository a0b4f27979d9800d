// Tintwell.exe's settings against the ways a run ends other than Exit, and against stored
// values it cannot use: each change is in the registry as soon as it is made, the settings are
// saved when the session ends, and an unusable stored value stays as it was until the user
// changes an option. This program has no window of its own, so that ending the session
// (which ends every program with a top-level window) leaves it running.
#include "TintwellProcess.h"
#include "settings/ImportedThemes.h"
#include "settings/RegistryKey.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsValue.h"
#include "settings/TypedSettings.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell::settings {

void PrintTo(const StoredValue& value, std::ostream* os) {
    *os << "type " << static_cast<int>(value.type) << " bytes";
    for (std::uint8_t b : value.bytes)
        *os << ' ' << static_cast<int>(b);
}

} // namespace tintwell::settings

namespace tintwell::test {
namespace {

using settings::StoredValue;
using settings::ValueType;
using Bytes = std::vector<std::uint8_t>;
// Every value of the settings key the program knows, by name; missing ones are absent.
using KeyValues = std::map<std::string, StoredValue>;

constexpr const char* unusableBalloon = "balloon: The saved settings could not be read.";

Bytes defaultBytes() {
    const SettingsBytes bytes = encodeSettings(settings::Settings{});
    return Bytes(bytes.begin(), bytes.end());
}

void deleteSettings() {
    RegDeleteKeyA(HKEY_CURRENT_USER, settings::keyPath);
    RegDeleteKeyA(HKEY_CURRENT_USER, settings::makerKeyPath);
}

void store(const char* name, const StoredValue& value) {
    ASSERT_TRUE(settings::RegistryKey::OpenForWriting(settings::keyPath).Write(name, value));
}

std::optional<StoredValue> stored(const char* name) {
    return settings::RegistryKey::OpenForReading(settings::keyPath).Read(name);
}

KeyValues storedValues() {
    std::vector<const char*> names{settings::mainValue};
    for (const auto& [name, value] : settings::encodeTypedSettings({}))
        names.push_back(name);
    KeyValues values;
    for (const char* name : names)
        if (auto value = stored(name)) values.emplace(name, *value);
    return values;
}

// The byte of the 55-byte value at `offset` as stored; none while it is missing or short.
std::optional<std::uint8_t> storedByte(std::size_t offset) {
    const auto value = stored(settings::mainValue);
    if (!value || value->bytes.size() <= offset) return std::nullopt;
    return value->bytes[offset];
}

Bytes with(Bytes value, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes)
        value.at(offset++) = b;
    return value;
}

Bytes randomBytes(std::size_t count) {
    std::mt19937 random(55);
    Bytes bytes(count);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random() & 0xFF);
    return bytes;
}

// Ends the Wine session's programs as a sign-out does; true once it has.
bool endSession() {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION info{};
    char commandLine[] = "wineboot.exe --end-session";
    if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &info))
        return false;
    const bool ended = WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return ended;
}

// Ends the program at once, as a crash would.
bool crash(const TintwellProcess& tw) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, tw.ProcessId());
    if (!process) return false;
    const bool ended = TerminateProcess(process, 9) != FALSE;
    CloseHandle(process);
    return ended;
}

// A button of the options panel by its caption, the panel opened first.
HWND panelButton(TintwellProcess& tw, const char* caption) {
    if (!IsWindowVisible(tw.Panel())) {
        if (!tw.ChooseFromMenu('o')) return nullptr;
        if (!waitUntil([&] { return IsWindowVisible(tw.Panel()) != FALSE; })) return nullptr;
    }
    return FindWindowExA(tw.Panel(), nullptr, "Button", caption);
}

class SettingsSurvive : public ::testing::Test {
protected:
    void SetUp() override {
        deleteSettings();
        // The language chosen in the menu, so that choosing Automatic is a change.
        store(settings::automaticValue, settings::numberValue(0));
    }
    void TearDown() override {
        program.reset();
        deleteSettings();
    }

    TintwellProcess& Start() {
        program.emplace();
        EXPECT_NE(program->WaitForPanel(), nullptr) << program->Log();
        return *program;
    }

    std::optional<TintwellProcess> program;
};

using SessionEnd = SettingsSurvive;

TEST_F(SettingsSurvive, EachChangeIsInTheRegistryAsSoonAsItIsMadeAndOutlivesACrash) {
    auto& tw = Start();
    // The menu's language choices.
    ASSERT_TRUE(tw.ChooseFromMenu('d'));
    EXPECT_TRUE(waitUntil([] { return storedByte(48) == 1; })) << tw.Log();
    ASSERT_TRUE(tw.ChooseFromMenu('u'));
    EXPECT_TRUE(waitUntil([] {
        return stored(settings::automaticValue) == settings::numberValue(1);
    })) << tw.Log();
    // The panel's options and style, each applied as it is clicked.
    HWND offerHtml = panelButton(tw, "Offer HT&ML Format");
    ASSERT_NE(offerHtml, nullptr);
    SendMessageA(offerHtml, BM_CLICK, 0, 0);
    EXPECT_EQ(stored(settings::offerHtmlValue), settings::numberValue(0));
    HWND bold = panelButton(tw, "&Bold");
    ASSERT_NE(bold, nullptr);
    SendMessageA(bold, BM_CLICK, 0, 0); // Normal, the element selected at first
    EXPECT_EQ(storedByte(0), 1);

    // Ended without a chance to save: everything confirmed is there.
    ASSERT_TRUE(crash(tw));
    ASSERT_TRUE(tw.WaitForExit(10000ms));
    Bytes expected = with(defaultBytes(), 0, {1});
    expected[48] = 1;
    EXPECT_EQ(stored(settings::mainValue), (StoredValue{ValueType::Binary, expected}));
    EXPECT_EQ(stored(settings::automaticValue), settings::numberValue(1));
    EXPECT_EQ(stored(settings::offerHtmlValue), settings::numberValue(0));
    EXPECT_EQ(tw.LogCount("settings saved after a change"), 4u) << tw.Log();
}

struct UnusableCase {
    const char* name;
    const char* valueName;
    StoredValue value;
    // What the value holds once the user has changed an option.
    StoredValue replaced;
};

std::vector<UnusableCase> unusableCases() {
    const StoredValue defaults{ValueType::Binary, defaultBytes()};
    const Bytes delphi = with(defaultBytes(), 48, {1});
    const auto binary = [](Bytes bytes) { return StoredValue{ValueType::Binary, bytes}; };
    const ImportedTheme night{"Night", defaultFormats, TColor{0x202020}, true};
    Bytes importedCut = settings::encodeImportedThemes({night, {"Day", defaultFormats, {}, false}});
    importedCut.pop_back();
    return {
        {"random bytes", settings::mainValue, binary(randomBytes(55)), defaults},
        {"a bold byte of 2", settings::mainValue, binary(with(delphi, 8, {2})), defaults},
        {"a reserved byte of 1", settings::mainValue, binary(with(delphi, 11, {1})), defaults},
        {"a system colour of no known index", settings::mainValue,
         binary(with(delphi, 4, {31, 0, 0, 0x80})), defaults},
        {"a time of 0 seconds", settings::mainValue, binary(with(delphi, 51, {0, 0, 0, 0})),
         defaults},
        {"54 bytes", settings::mainValue, binary(Bytes(delphi.begin(), delphi.end() - 1)),
         defaults},
        {"a text value", settings::mainValue, settings::textValue("hello"), defaults},
        {"a number value", settings::mainValue, settings::numberValue(1), defaults},
        {"a font size out of range", settings::sizeValue, settings::numberValue(999),
         settings::numberValue(20)},
        {"a tab width as text", settings::tabWidthValue, settings::textValue("4"),
         settings::numberValue(0)},
        // Never half a list: the themes the user imported wait for a version that reads them.
        {"an imported themes list cut short", settings::importedThemesValue, binary(importedCut),
         binary(settings::encodeImportedThemes({}))},
    };
}

TEST_F(SettingsSurvive, AnUnusableStoredValueIsKeptUntilTheUserChangesAnOption) {
    for (const UnusableCase& c : unusableCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        store(c.valueName, c.value);
        const KeyValues before = storedValues();

        // Said once, and nothing written at an Exit without a change.
        auto& tw = Start();
        EXPECT_TRUE(tw.WaitForLog(unusableBalloon)) << tw.Log();
        ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
        EXPECT_EQ(tw.LogCount(unusableBalloon), 1u) << tw.Log();
        EXPECT_EQ(storedValues(), before);

        // A change replaces it with the settings in force: the defaults where it was.
        auto& again = Start();
        EXPECT_TRUE(again.WaitForLog(unusableBalloon)) << again.Log();
        ASSERT_TRUE(again.ChooseFromMenu('u'));
        EXPECT_TRUE(waitUntil([] {
            return stored(settings::automaticValue) == settings::numberValue(1);
        })) << again.Log();
        EXPECT_EQ(stored(c.valueName), c.replaced);
        const auto main = stored(settings::mainValue);
        ASSERT_TRUE(main.has_value());
        EXPECT_TRUE(decodeSettings(main->bytes).has_value());
        ASSERT_TRUE(again.ExitThroughMenu()) << again.Log();
        EXPECT_EQ(again.LogCount(unusableBalloon), 1u);
        EXPECT_EQ(stored(c.valueName), c.replaced);
        TearDown();
    }
}

TEST_F(SettingsSurvive, UsableValuesGiveNoBalloon) {
    // Bytes after the 55th do not count, and the next save writes 55.
    Bytes longer = with(defaultBytes(), 48, {1});
    longer.insert(longer.end(), {9, 9, 9, 9, 9});
    store(settings::mainValue, {ValueType::Binary, longer});
    store(settings::sizeValue, settings::numberValue(144));
    auto& tw = Start();
    EXPECT_NE(tw.MenuState().find("&Delphi Source *"), std::string::npos) << tw.MenuState();
    ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
    EXPECT_EQ(tw.LogCount("balloon:"), 0u) << tw.Log();
    EXPECT_EQ(stored(settings::mainValue),
              (StoredValue{ValueType::Binary, Bytes(longer.begin(), longer.begin() + 55)}));
    EXPECT_EQ(stored(settings::sizeValue), settings::numberValue(144));
}

TEST_F(SessionEnd, TheSettingsAreSavedWhenTheSessionEnds) {
    // A first start with no change saves what Exit would.
    deleteSettings();
    auto& first = Start();
    ASSERT_TRUE(endSession());
    ASSERT_TRUE(first.WaitForExit(10000ms)) << first.Log();
    EXPECT_EQ(first.LogCount("settings saved at the session's end"), 1u) << first.Log();
    EXPECT_EQ(stored(settings::mainValue), (StoredValue{ValueType::Binary, defaultBytes()}));
    EXPECT_EQ(stored(settings::automaticValue), settings::numberValue(1));

    // A change made before the end is there after it.
    SetUp();
    auto& tw = Start();
    ASSERT_TRUE(tw.ChooseFromMenu('d'));
    ASSERT_TRUE(tw.WaitForLog("settings saved after a change")) << tw.Log();
    ASSERT_TRUE(endSession());
    ASSERT_TRUE(tw.WaitForExit(10000ms)) << tw.Log();
    EXPECT_EQ(tw.LogCount("settings saved at the session's end"), 1u) << tw.Log();
    EXPECT_EQ(stored(settings::mainValue),
              (StoredValue{ValueType::Binary, with(defaultBytes(), 48, {1})}));
    EXPECT_EQ(stored(settings::automaticValue), settings::numberValue(0));
}

TEST_F(SessionEnd, AnUnusableStoredValueStaysWhenTheSessionEndsWithoutAChange) {
    store(settings::mainValue, {ValueType::Binary, randomBytes(55)});
    const KeyValues before = storedValues();
    auto& tw = Start();
    EXPECT_TRUE(tw.WaitForLog(unusableBalloon)) << tw.Log();
    ASSERT_TRUE(endSession());
    ASSERT_TRUE(tw.WaitForExit(10000ms)) << tw.Log();
    EXPECT_EQ(tw.LogCount("unusable stored settings kept at the session's end"), 1u) << tw.Log();
    EXPECT_EQ(storedValues(), before);
}

} // namespace
} // namespace tintwell::test

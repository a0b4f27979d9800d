// The start at sign-in as the Run key holds it: which values count as this program's, and
// what turning it on and off writes. A value of its own name keeps the tests apart from the
// program's.
#include "settings/RunAtSignIn.h"

#include "settings/RegistryKey.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <windows.h>

namespace tintwell::settings {
namespace {

constexpr const char* testValue = "TintwellRunAtSignInTest";
constexpr const wchar_t* program = L"C:\\Users\\Zo\u00EB\\\u4F60\\Tintwell\\Tintwell.exe";

// No test value before and after a test: one left behind would run at the next sign-in.
class RunAtSignInTest : public ::testing::Test {
protected:
    void SetUp() override { remove(); }
    void TearDown() override { remove(); }

    static void remove() { RegistryKey::OpenForWriting(runKeyPath).Delete(testValue); }
    // Stores a text value of either text type, as other programs may.
    static void store(DWORD type, const std::wstring& text) {
        HKEY run = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, runKeyPath, 0, KEY_SET_VALUE, &run),
                  ERROR_SUCCESS);
        const std::string name(testValue);
        const LONG rc = RegSetValueExW(run, std::wstring(name.begin(), name.end()).c_str(), 0, type,
                                       reinterpret_cast<const BYTE*>(text.c_str()),
                                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(run);
        ASSERT_EQ(rc, ERROR_SUCCESS);
    }
    static std::optional<std::wstring> stored() {
        return RegistryKey::OpenForReading(runKeyPath).ReadText(testValue);
    }

    RunAtSignIn start{program, testValue};
};

TEST_F(RunAtSignInTest, OnlyAValueThatStartsThisProgramCountsAsOn) {
    EXPECT_FALSE(start.IsOn()); // no value
    SetEnvironmentVariableW(L"TINTWELL_TEST_HOME", L"C:\\Users\\Zo\u00EB");
    const struct {
        const char* name;
        DWORD type;
        std::wstring value;
        bool on;
    } cases[] = {
        {"the quoted path", REG_SZ, std::wstring(L"\"") + program + L"\"", true},
        {"the path in other case", REG_SZ,
         L"\"c:\\users\\ZO\u00CB\\\u4F60\\tintwell\\TINTWELL.EXE\"", true},
        {"the path without quotes", REG_SZ, program, true},
        {"the quoted path with an argument", REG_SZ, std::wstring(L"\"") + program + L"\" /x",
         true},
        {"a path with a variable", REG_EXPAND_SZ,
         L"\"%TINTWELL_TEST_HOME%\\\u4F60\\Tintwell\\Tintwell.exe\"", true},
        {"another copy", REG_SZ, L"\"C:\\Old\\Tintwell\\Tintwell.exe\"", false},
        {"the program's folder", REG_SZ, L"\"C:\\Users\\Zo\u00EB\\\u4F60\\Tintwell\"", false},
        {"an empty value", REG_SZ, L"", false},
    };
    for (const auto& c : cases) {
        store(c.type, c.value);
        EXPECT_EQ(start.IsOn(), c.on) << c.name;
    }
    SetEnvironmentVariableW(L"TINTWELL_TEST_HOME", nullptr);
}

TEST_F(RunAtSignInTest, TurningOnWritesTheQuotedPathOverAnotherCopysAndOffRemovesIt) {
    store(REG_SZ, L"\"C:\\Old\\Tintwell\\Tintwell.exe\"");
    ASSERT_FALSE(start.IsOn());
    start.TurnOn();
    EXPECT_EQ(stored(), std::wstring(L"\"") + program + L"\"");
    EXPECT_TRUE(start.IsOn());
    start.TurnOn(); // again: the same value
    EXPECT_EQ(stored(), start.CommandLine());

    start.TurnOff();
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_FALSE(start.IsOn());
    start.TurnOff(); // nothing left to remove
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(RunAtSignInTest, APathTooLongForARunValueIsRefusedWithItsReasonAndChangesNothing) {
    // The quotes count: a path of 258 characters makes a command line of 260.
    const auto pathOf = [](std::size_t length) {
        std::wstring path = L"C:\\" + std::wstring(length - 16, L'd') + L"\\Tintwell.exe";
        return path;
    };
    ASSERT_EQ(pathOf(258).size(), 258u);
    RunAtSignIn longest(pathOf(258), testValue);
    longest.TurnOn();
    EXPECT_EQ(stored(), longest.CommandLine());

    RunAtSignIn tooLong(pathOf(259), testValue);
    try {
        tooLong.TurnOn();
        ADD_FAILURE() << "a command line of 261 characters was written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("261"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("260"), std::string::npos) << e.what();
    }
    // The value that was there stays.
    EXPECT_EQ(stored(), longest.CommandLine());
    EXPECT_FALSE(tooLong.IsOn());
}

TEST(RunningProgram, ItsPathIsTheWholePathOfThisProgramsFile) {
    const std::wstring path = RunAtSignIn::RunningProgramPath();
    const std::wstring name = L"\\settings_tests.exe";
    ASSERT_GT(path.size(), name.size());
    EXPECT_EQ(path.substr(path.size() - name.size()), name);
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
} // namespace tintwell::settings

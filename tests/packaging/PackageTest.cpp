// What scripts/package ships, as a Windows user meets it: the zip's programs run from a
// folder of their own, and the installer installs for this user alone, asks a running
// Tintwell to exit, and its uninstaller takes everything away but the settings.
#include "ChildProcess.h"
#include "TintwellProcess.h"
#include "core/Themes.h"
#include "settings/RegistryKey.h"
#include "settings/SettingsNames.h"
#include "settings/StoredValue.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <windows.h>

// clang-format off
#include <shlobj.h> // needs windows.h first
// clang-format on

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* uninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tintwell";
constexpr const char* runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// A file or folder of the release, given relative to this test program's folder.
fs::path besideTests(const char* relative) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    return fs::path(self).parent_path() / relative;
}

fs::path knownFolder(int csidl) {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::optional<std::string> textIn(const char* key, const char* name) {
    return settings::textOf(settings::RegistryKey::OpenForReading(key).Read(name));
}

std::optional<std::uint32_t> numberIn(const char* key, const char* name) {
    return settings::numberOf(settings::RegistryKey::OpenForReading(key).Read(name));
}

bool keyExists(const char* key) {
    return static_cast<bool>(settings::RegistryKey::OpenForReading(key));
}

struct ComReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class T> using ComPtr = std::unique_ptr<T, ComReleaser>;

// COM for this thread while the object lives.
class ComScope {
public:
    ComScope() : ready_(SUCCEEDED(CoInitialize(nullptr))) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (ready_) CoUninitialize();
    }
    explicit operator bool() const { return ready_; }

private:
    bool ready_;
};

// The file a shortcut opens; empty when it cannot be read.
std::string shortcutTarget(const fs::path& link) {
    const ComScope com;
    if (!com) return {};
    IShellLinkA* rawLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&rawLink))))
        return {};
    const ComPtr<IShellLinkA> shellLink(rawLink);
    IPersistFile* rawFile = nullptr;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile))))
        return {};
    const ComPtr<IPersistFile> file(rawFile);
    char path[MAX_PATH] = {};
    if (FAILED(file->Load(link.wstring().c_str(), STGM_READ)) ||
        FAILED(shellLink->GetPath(path, MAX_PATH, nullptr, 0)))
        return {};
    return path;
}

// Runs a program to its end; its exit status, 255 when it did not end in time.
DWORD runToEnd(const std::string& commandLine, std::chrono::milliseconds timeout) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 255;
    DWORD status = 255;
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

// A fresh folder under the user's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        path_ = fs::temp_directory_path() / ("tintwell-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(PortableZip, HoldsTheTwoProgramsAndAReadmeWithTheVersionAndTheLicence) {
    const fs::path unpacked = besideTests(TINTWELL_PORTABLE_RELATIVE);
    EXPECT_EQ(filesIn(unpacked), (std::set<std::string>{"README.txt", "THIRD-PARTY-NOTICES.txt",
                                                        "Tintwell.exe", "tintwell.com"}));
    // The built-in themes' sources and licences, with Windows line ends.
    const std::string notices = readFile(unpacked / "THIRD-PARTY-NOTICES.txt");
    EXPECT_NE(notices.find("Dracula: from \"dracula.json\""), std::string::npos);
    EXPECT_NE(notices.find("to any person obtaining a copy\r\n"), std::string::npos)
        << notices.substr(0, 400);
    EXPECT_NE(
        notices.find("Redistribution and use in source and binary forms, with or without\r\n"),
        std::string::npos);
    // Every theme taken from others' work, whichever generator wrote its part.
    for (const Theme& theme : themeTable)
        if (theme.source != "Tintwell") {
            EXPECT_NE(notices.find("\r\n" + std::string(theme.caption) + ": from "),
                      std::string::npos)
                << theme.name;
        }
    const std::string readme = readFile(unpacked / "README.txt");
    EXPECT_NE(readme.find("Version " TINTWELL_VERSION "\r\n"), std::string::npos);
    EXPECT_NE(readme.find("MIT License"), std::string::npos);
    EXPECT_NE(readme.find("Copyright (c) 2026 Quarrystone"), std::string::npos);
    EXPECT_NE(readme.find("no network access"), std::string::npos);
}

TEST(PortableZip, RunsFromAnyFolderAndTintwellThereIsTheConverter) {
    TemporaryFolder folder;
    for (const char* name : {"Tintwell.exe", "tintwell.com", "README.txt"})
        fs::copy_file(besideTests(TINTWELL_PORTABLE_RELATIVE) / name, folder.path() / name);

    // "tintwell" typed in a console in that folder.
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    const fs::path output = folder.path() / "out.txt";
    const fs::path errors = folder.path() / "err.txt";
    const int status = runChild(fs::path(system) / "cmd.exe", {.args = {"/c", "tintwell --version"},
                                                               .input = {},
                                                               .output = output,
                                                               .errors = errors,
                                                               .folder = folder.path()});
    EXPECT_EQ(status, 0) << readFile(errors);
    EXPECT_EQ(readFile(output), "tintwell " TINTWELL_VERSION "\n");

    // Tintwell.exe there is the tray program.
    const std::string tray = (folder.path() / "Tintwell.exe").string();
    TintwellProcess program(tray);
    ASSERT_NE(program.WaitForPanel(), nullptr) << program.Log();
    TintwellProcess request(tray, "/exit");
    ASSERT_TRUE(request.WaitForExit(15000ms));
    EXPECT_EQ(request.ExitCode(), 0u);
    EXPECT_FALSE(program.Running());
    EXPECT_EQ(program.ExitCode(), 0u);
}

class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(setup)) << setup;
        // A machine where Tintwell was never installed.
        if (const auto quiet = textIn(uninstallKey, "QuietUninstallString")) {
            runToEnd(*quiet, 60000ms);
            waitUntil([] { return !keyExists(uninstallKey); }, 60000ms);
        }
        RegDeleteKeyA(HKEY_CURRENT_USER, uninstallKey);
        std::error_code ignored;
        fs::remove_all(installFolder, ignored);
        fs::remove(shortcut, ignored);
        RegDeleteKeyA(HKEY_CURRENT_USER, settings::keyPath);
    }
    void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, settings::keyPath); }

    const fs::path setup = besideTests(TINTWELL_SETUP_RELATIVE);
    const fs::path installFolder = knownFolder(CSIDL_LOCAL_APPDATA) / "Programs" / "Tintwell";
    const fs::path shortcut = knownFolder(CSIDL_PROGRAMS) / "Tintwell.lnk";
};

TEST_F(Installer, InstallsForThisUserAndItsSilentUninstallerRemovesAllButTheSettings) {
    // A Tintwell that runs from elsewhere is asked to exit before files are replaced.
    TintwellProcess running;
    ASSERT_NE(running.WaitForPanel(), nullptr) << running.Log();

    ASSERT_EQ(runToEnd("\"" + setup.string() + "\" /S", 120000ms), 0u);
    EXPECT_FALSE(running.Running());
    EXPECT_EQ(running.LogCount("asked to exit"), 1u);

    EXPECT_EQ(filesIn(installFolder),
              (std::set<std::string>{"README.txt", "THIRD-PARTY-NOTICES.txt", "Tintwell.exe",
                                     "Uninstall.exe", "tintwell.com"}));
    const std::string program = (installFolder / "Tintwell.exe").string();
    const std::string uninstaller = "\"" + (installFolder / "Uninstall.exe").string() + "\"";
    EXPECT_EQ(shortcutTarget(shortcut), program);
    EXPECT_EQ(textIn(uninstallKey, "DisplayName"), "Tintwell");
    EXPECT_EQ(textIn(uninstallKey, "DisplayVersion"), TINTWELL_VERSION);
    EXPECT_EQ(textIn(uninstallKey, "Publisher"), "Quarrystone");
    EXPECT_EQ(textIn(uninstallKey, "UninstallString"), uninstaller);
    EXPECT_EQ(textIn(uninstallKey, "QuietUninstallString"), uninstaller + " /S");
    EXPECT_EQ(textIn(uninstallKey, "InstallLocation"), installFolder.string());
    EXPECT_EQ(textIn(uninstallKey, "DisplayIcon"), program + ",0");
    EXPECT_EQ(numberIn(uninstallKey, "NoModify"), 1u);
    EXPECT_EQ(numberIn(uninstallKey, "NoRepair"), 1u);

    // The installed program starts, and is set to start at sign-in.
    TintwellProcess installed(program);
    ASSERT_NE(installed.WaitForPanel(), nullptr) << installed.Log();
    ASSERT_TRUE(settings::RegistryKey::OpenForWriting(runKey).Write(
        "Tintwell", settings::textValue("\"" + program + "\"")));

    // The uninstaller copies itself away and returns at once; the entry goes last.
    const auto quiet = textIn(uninstallKey, "QuietUninstallString");
    ASSERT_TRUE(quiet.has_value());
    EXPECT_EQ(runToEnd(*quiet, 60000ms), 0u);
    ASSERT_TRUE(waitUntil([] { return !keyExists(uninstallKey); }, 60000ms));

    EXPECT_FALSE(installed.Running());
    EXPECT_EQ(installed.LogCount("asked to exit"), 1u);
    EXPECT_EQ(installed.LogCount("settings saved"), 1u);
    EXPECT_FALSE(fs::exists(installFolder));
    EXPECT_FALSE(fs::exists(shortcut));
    EXPECT_FALSE(textIn(runKey, "Tintwell").has_value());
    // Kept when silent: the settings the program saved as it was asked to exit.
    EXPECT_TRUE(settings::RegistryKey::OpenForReading(settings::keyPath).Read(settings::mainValue));
}

} // namespace
} // namespace tintwell::test

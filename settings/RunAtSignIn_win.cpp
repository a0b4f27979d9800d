/*
 * Turns the start at sign-in on and off by writing or deleting one registry value, and reads that
 * value afresh whenever the state is asked for, so no copy of the state can go stale. Writing puts
 * the path in quotes; checking takes the program back out of the stored command line and compares
 * it with the path given at construction. Refusals to change the value are reported as exceptions
 * with text for the user.
 */
#include "RegistryKey.h"
#include "RunAtSignIn.h"

#include <stdexcept>
#include <windows.h>

namespace tintwell::settings {

namespace {

// The program a command line starts: the quoted part, or all of it when it has no quotes.
std::wstring programOf(std::wstring_view commandLine) {
    const auto first = commandLine.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos) return {};
    commandLine.remove_prefix(first);
    if (commandLine.front() == L'"') {
        commandLine.remove_prefix(1);
        // With no closing quote, find() gives npos and the rest of the line is taken. For "C:\My
        // Apps\a.exe" /x in quotes as shown, the result is C:\My Apps\a.exe.
        return std::wstring(commandLine.substr(0, commandLine.find(L'"')));
    }
    // Without quotes, arguments stay part of the result, so such a value does not match a bare
    // path.
    return std::wstring(commandLine.substr(0, commandLine.find_last_not_of(L" \t") + 1));
}

// File names compare without regard to case, as the file system does.
bool samePath(const std::wstring& a, const std::wstring& b) {
    // The spelling is compared, not the file: a short 8.3 name for the same program counts as
    // different. A failed comparison also counts as different.
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

RunAtSignIn::RunAtSignIn(std::wstring programPath, const char* valueName)
    : programPath_(std::move(programPath)), valueName_(valueName) {}

std::wstring RunAtSignIn::CommandLine() const {
    return L"\"" + programPath_ + L"\"";
}

bool RunAtSignIn::IsOn() const {
    const auto value = RegistryKey::OpenForReading(runKeyPath).ReadText(valueName_);
    return value && samePath(programOf(*value), programPath_);
}

void RunAtSignIn::TurnOn() {
    const std::wstring commandLine = CommandLine();
    // Tested before the key is opened, so a refusal changes nothing. The two quotes count: a path
    // of 258 characters makes 260 and passes, one of 259 is refused.
    if (commandLine.size() > runCommandLimit)
        throw std::runtime_error(
            "Tintwell cannot start when you sign in from this folder: its path makes a "
            "command line of " +
            std::to_string(commandLine.size()) + " characters, and Windows runs at most " +
            std::to_string(runCommandLimit) +
            ". Move the program to a folder with a shorter path.");
    RegistryKey key = RegistryKey::OpenForWriting(runKeyPath);
    if (!key || !key.WriteText(valueName_, commandLine))
        throw std::runtime_error("Windows did not let Tintwell add itself to the programs that "
                                 "start when you sign in.");
}

void RunAtSignIn::TurnOff() {
    RegistryKey key = RegistryKey::OpenForWriting(runKeyPath);
    // Delete() fails for a missing value, so absence is settled here as success. A key that could
    // not be opened falls through to the exception.
    if (key && !key.Read(valueName_)) return;
    if (!key || !key.Delete(valueName_))
        throw std::runtime_error("Windows did not let Tintwell remove itself from the programs "
                                 "that start when you sign in.");
}

std::wstring RunAtSignIn::RunningProgramPath() {
    // A path may be longer than MAX_PATH: grow the buffer until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw std::runtime_error("Tintwell cannot tell where it runs from.");
        // The length excludes the NUL, while a truncated path returns the full buffer size. With
        // 260 characters of room, a path of 259 fits and one of 260 leads to a second try with
        // 520.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace tintwell::settings

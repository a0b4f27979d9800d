// The program's value in the Run key, as the tests see it: kept away from each test that
// touches it (one left behind would start a program at the next session start).
#pragma once

#include "settings/RegistryKey.h"
#include "settings/RunAtSignIn.h"

#include <optional>
#include <string>
#include <windows.h>

namespace tintwell::test {

inline std::optional<std::wstring> storedRunValue() {
    return settings::RegistryKey::OpenForReading(settings::runKeyPath).ReadText(settings::runValue);
}

inline bool storeRunValue(const std::wstring& commandLine) {
    return settings::RegistryKey::OpenForWriting(settings::runKeyPath)
        .WriteText(settings::runValue, commandLine);
}

inline void removeRunValue() {
    settings::RegistryKey::OpenForWriting(settings::runKeyPath).Delete(settings::runValue);
}

// The full path of a file, as the program finds its own.
inline std::wstring fullPath(const std::string& path) {
    wchar_t full[MAX_PATH * 2] = {};
    const std::wstring wide(path.begin(), path.end());
    const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr);
    return std::wstring(full, length);
}

inline std::wstring quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

// No value of the program's before and after a test.
class RunValueReset {
public:
    RunValueReset() { removeRunValue(); }
    RunValueReset(const RunValueReset&) = delete;
    RunValueReset& operator=(const RunValueReset&) = delete;
    ~RunValueReset() { removeRunValue(); }
};

} // namespace tintwell::test

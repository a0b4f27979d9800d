/*
 * Wraps the registry calls so that a failure comes back as an empty object, an empty optional or
 * false, never as an exception for a registry error. An open function yields the key, the methods
 * work through it, and the destructor closes it; each method tests for an empty key itself, so a
 * caller may use the result of a failed open directly. Raw values go through the ANSI calls with
 * their type, and text goes through the UTF-16 ones.
 */
#include "RegistryKey.h"

#include <cwchar>
#include <string>
#include <vector>

namespace tintwell::settings {

RegistryKey RegistryKey::OpenForReading(const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) key = nullptr;
    return RegistryKey(key);
}

RegistryKey RegistryKey::OpenForWriting(const char* path) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        key = nullptr;
    return RegistryKey(key);
}

RegistryKey::~RegistryKey() {
    // A moved-from object holds null, so a key is closed once.
    if (key_) RegCloseKey(key_);
}

std::optional<StoredValue> RegistryKey::Read(const char* name) const {
    if (!key_) return std::nullopt;
    // The value may change between asking its size and reading it: retry with the new size.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD type = 0, size = 0;
        if (RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        // The second query reports type and size again, and both are taken from it, so they
        // describe the bytes actually read. If the value shrank in between, the resize drops the
        // unused tail; if it grew, ERROR_MORE_DATA leads to another attempt, three at most.
        std::vector<std::uint8_t> bytes(size);
        const LONG rc = RegQueryValueExA(key_, name, nullptr, &type, bytes.data(), &size);
        if (rc == ERROR_SUCCESS) {
            bytes.resize(size);
            return StoredValue{static_cast<ValueType>(type), std::move(bytes)};
        }
        if (rc != ERROR_MORE_DATA) return std::nullopt;
    }
    return std::nullopt;
}

bool RegistryKey::Write(const char* name, const StoredValue& value) {
    return key_ && RegSetValueExA(key_, name, 0, static_cast<DWORD>(value.type), value.bytes.data(),
                                  static_cast<DWORD>(value.bytes.size())) == ERROR_SUCCESS;
}

// Also false when the value does not exist; a caller for whom that is no failure has to check with
// Read() first.
bool RegistryKey::Delete(const char* name) {
    return key_ && RegDeleteValueA(key_, name) == ERROR_SUCCESS;
}

namespace {

// Value names are ASCII.
std::wstring wideName(const char* name) {
    return std::wstring(name, name + std::char_traits<char>::length(name));
}

std::wstring expanded(const std::wstring& text) {
    // The first call returns the length needed, including the NUL. When expansion fails, the text
    // is returned with its variables as they stand.
    const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (size == 0) return text;
    std::wstring out(size, L'\0');
    if (ExpandEnvironmentStringsW(text.c_str(), out.data(), size) == 0) return text;
    // Cuts off the NUL that the system counted and wrote into the string.
    out.resize(wcsnlen(out.c_str(), out.size()));
    return out;
}

} // namespace

std::optional<std::wstring> RegistryKey::ReadText(const char* name) const {
    if (!key_) return std::nullopt;
    const std::wstring wide = wideName(name);
    // The value may change between asking its size and reading it: retry with the new size.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD type = 0, size = 0;
        if (RegQueryValueExW(key_, wide.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            return std::nullopt;
        // `size` is in bytes. The extra character gives room for an odd byte count and leaves a
        // NUL after text stored without one: 6 bytes give a buffer of 4 characters.
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        const LONG rc = RegQueryValueExW(key_, wide.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(text.data()), &size);
        if (rc == ERROR_SUCCESS) {
            // Stored with or without its NUL: the text ends at the first one.
            text.resize(wcsnlen(text.c_str(), size / sizeof(wchar_t)));
            return type == REG_EXPAND_SZ ? expanded(text) : text;
        }
        if (rc != ERROR_MORE_DATA) return std::nullopt;
    }
    return std::nullopt;
}

bool RegistryKey::WriteText(const char* name, std::wstring_view text) {
    // The copy supplies the NUL that a view may lack, and the byte count includes it: "abc" is
    // written as (3 + 1) * 2 = 8 bytes.
    const std::wstring value(text);
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return key_ &&
           RegSetValueExW(key_, wideName(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

} // namespace tintwell::settings

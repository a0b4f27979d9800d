// One open key of the current user's registry, closed with the object.
#pragma once

#include "StoredValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <windows.h>

namespace tintwell::settings {

class RegistryKey {
public:
    // Opens an existing key for reading; the object is empty when there is none.
    static RegistryKey OpenForReading(const char* path);
    // Opens a key for reading and writing, created when missing; empty when refused.
    static RegistryKey OpenForWriting(const char* path);

    RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    RegistryKey& operator=(RegistryKey&&) = delete;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    explicit operator bool() const { return key_ != nullptr; }

    // A value of any type; empty when missing or unreadable.
    std::optional<StoredValue> Read(const char* name) const;
    bool Write(const char* name, const StoredValue& value);
    bool Delete(const char* name);
    // A text value as the system keeps it, in UTF-16 (whatever the code page lacks stays):
    // an expandable one with its variables expanded; empty when missing or not text.
    std::optional<std::wstring> ReadText(const char* name) const;
    bool WriteText(const char* name, std::wstring_view text);

private:
    explicit RegistryKey(HKEY key) : key_(key) {}
    HKEY key_;
};

} // namespace tintwell::settings

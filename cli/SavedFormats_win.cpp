#include "SavedFormats.h"
#include "core/Formats.h"

#include <span>
#include <vector>
#include <windows.h>

namespace tintwell::cli {
namespace {

constexpr const char* settingsKey = "Software\\Quarrystone\\Tintwell";
constexpr const char* settingsValue = "Settings";
// The tray program's whole value: the Formats, then four more settings.
constexpr DWORD settingsSize = 55;

// An open registry key, closed on every way out.
class RegistryKey {
public:
    RegistryKey(HKEY root, const char* path) {
        if (RegOpenKeyExA(root, path, 0, KEY_QUERY_VALUE, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// The value's bytes when it is binary and long enough to be the tray program's; else empty.
std::vector<BYTE> savedBytes() {
    RegistryKey key(HKEY_CURRENT_USER, settingsKey);
    if (!key.get()) return {};
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key.get(), settingsValue, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        type != REG_BINARY || size < settingsSize)
        return {};
    std::vector<BYTE> bytes(size);
    if (RegQueryValueExA(key.get(), settingsValue, nullptr, &type, bytes.data(), &size) !=
            ERROR_SUCCESS ||
        type != REG_BINARY || size < settingsSize)
        return {};
    return bytes;
}

} // namespace

void loadSavedFormats() {
    const std::vector<BYTE> bytes = savedBytes();
    if (bytes.empty()) return;
    writeFormatsBytes(
        std::span<const std::uint8_t, formatsByteCount>(bytes.data(), formatsByteCount));
}

} // namespace tintwell::cli

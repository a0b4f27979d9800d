#include "SettingsGuard.h"

#include <windows.h>

namespace tintwell::test {
namespace {

constexpr const char* parentKey = "Software\\Quarrystone";
constexpr const char* settingsKey = "Software\\Quarrystone\\Tintwell";
constexpr const char* settingsValue = "Settings";

class Key {
public:
    explicit Key(bool create) {
        const LONG status =
            create ? RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey, 0, nullptr, 0,
                                     KEY_READ | KEY_WRITE, nullptr, &key_, nullptr)
                   : RegOpenKeyExA(HKEY_CURRENT_USER, settingsKey, 0, KEY_READ | KEY_WRITE, &key_);
        if (status != ERROR_SUCCESS) key_ = nullptr;
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() {
        if (key_) RegCloseKey(key_);
    }

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

bool setValue(HKEY key, DWORD type, const std::string& bytes) {
    return RegSetValueExA(key, settingsValue, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

} // namespace

SettingsGuard::SettingsGuard() {
    Key key(false);
    if (!key.get()) return;
    keyExisted_ = true;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key.get(), settingsValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return;
    std::string bytes(size, '\0');
    RegQueryValueExA(key.get(), settingsValue, nullptr, &type,
                     reinterpret_cast<BYTE*>(bytes.data()), &size);
    bytes.resize(size);
    original_ = Value{type, bytes};
    RegDeleteValueA(key.get(), settingsValue);
}

SettingsGuard::~SettingsGuard() {
    if (!keyExisted_) {
        RegDeleteKeyA(HKEY_CURRENT_USER, settingsKey);
        RegDeleteKeyA(HKEY_CURRENT_USER, parentKey); // fails, as it should, if not empty
        return;
    }
    Key key(true);
    if (!key.get()) return;
    if (original_)
        setValue(key.get(), original_->type, original_->bytes);
    else
        RegDeleteValueA(key.get(), settingsValue);
}

bool SettingsGuard::store(SettingsKind kind, std::string_view bytes) {
    Key key(true);
    return key.get() && setValue(key.get(), kind == SettingsKind::Binary ? REG_BINARY : REG_SZ,
                                 std::string(bytes));
}

} // namespace tintwell::test

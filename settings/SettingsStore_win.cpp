#include "RegistryKey.h"
#include "SettingsNames.h"
#include "SettingsStore.h"
#include "SettingsValue.h"
#include "TypedSettings.h"

namespace tintwell::settings {

StoredSettings ReadStoredSettings() {
    const RegistryKey key = RegistryKey::OpenForReading(keyPath);
    return readSettings([&key](const char* name) { return key.Read(name); });
}

bool WriteStoredSettings(const Settings& settings) {
    RegistryKey key = RegistryKey::OpenForWriting(keyPath);
    const SettingsBytes bytes = encodeSettings(settings);
    bool written = key.Write(mainValue, {ValueType::Binary, {bytes.begin(), bytes.end()}});
    for (const auto& [name, value] : encodeTypedSettings(settings))
        written = key.Write(name, value) && written;
    return written;
}

} // namespace tintwell::settings

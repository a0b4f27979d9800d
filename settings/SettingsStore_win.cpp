#include "RegistryKey.h"
#include "SettingsNames.h"
#include "SettingsStore.h"

namespace tintwell::settings {

StoredSettings ReadStoredSettings() {
    const RegistryKey key = RegistryKey::OpenForReading(keyPath);
    const auto binary = key.Read(mainValue);
    StoredSettings stored;
    if (binary && binary->type == ValueType::Binary) stored.main = decodeSettings(binary->bytes);
    if (binary && !stored.main) stored.unusable.emplace_back(mainValue);
    stored.typed = decodeTypedSettings([&key](const char* name) { return key.Read(name); },
                                       !binary.has_value(), &stored.unusable);
    return stored;
}

bool WriteStoredSettings(const SettingsSnapshot& main, const TypedSettings& typed) {
    RegistryKey key = RegistryKey::OpenForWriting(keyPath);
    const SettingsBytes bytes = encodeSettings(main);
    bool written = key.Write(mainValue, {ValueType::Binary, {bytes.begin(), bytes.end()}});
    for (const auto& [name, value] : encodeTypedSettings(typed))
        written = key.Write(name, value) && written;
    return written;
}

} // namespace tintwell::settings

/*
 * Empties the registry key of the values the programs read when the guard is built, and puts them
 * back when it is destroyed. In between, the store functions write a test's own values, each
 * through a newly opened key. Both ends walk the same list of names, so whatever a test stores
 * under one of them is gone afterwards.
 */
#include "SettingsGuard.h"
#include "settings/RegistryKey.h"
#include "settings/SettingsNames.h"
#include "settings/TypedSettings.h"

namespace tintwell::test {
namespace {

// Every value the programs read.
std::vector<const char*> allValueNames() {
    std::vector<const char*> names{settings::mainValue};
    // Only the names matter here, so default settings are encoded and their values ignored.
    for (const auto& [name, value] : settings::encodeTypedSettings({}))
        names.push_back(name);
    return names;
}

} // namespace

using settings::RegistryKey;

SettingsGuard::SettingsGuard() {
    RegistryKey key = RegistryKey::OpenForWriting(settings::keyPath);
    // Opening for writing creates the key: tell whether it was there by any of its values.
    for (const char* name : allValueNames()) {
        if (auto value = key.Read(name)) {
            // The copy is taken before the delete, with its type, so that it can be written back
            // exactly.
            kept_.push_back({name, static_cast<std::uint32_t>(value->type), value->bytes});
            key.Delete(name);
        }
    }
    keyExisted_ = !kept_.empty();
}

SettingsGuard::~SettingsGuard() {
    {
        RegistryKey key = RegistryKey::OpenForWriting(settings::keyPath);
        // Deleting comes first: a value the test added but the user never had would survive a mere
        // write-back.
        for (const char* name : allValueNames())
            key.Delete(name);
        for (const KeptValue& k : kept_)
            key.Write(k.name.c_str(), {static_cast<settings::ValueType>(k.type), k.bytes});
    }
    if (!keyExisted_) {
        // The inner key goes before the one that holds it, since this call does not delete a key
        // with subkeys.
        RegDeleteKeyA(HKEY_CURRENT_USER, settings::keyPath);
        RegDeleteKeyA(HKEY_CURRENT_USER,
                      settings::makerKeyPath); // fails, as it should, if not empty
    }
}

bool SettingsGuard::store(SettingsKind kind, std::string_view bytes) {
    RegistryKey key = RegistryKey::OpenForWriting(settings::keyPath);
    const auto type =
        kind == SettingsKind::Binary ? settings::ValueType::Binary : settings::ValueType::Text;
    return key.Write(settings::mainValue, {type, {bytes.begin(), bytes.end()}});
}

bool SettingsGuard::storeNumber(const char* name, std::uint32_t number) {
    return RegistryKey::OpenForWriting(settings::keyPath)
        .Write(name, settings::numberValue(number));
}

bool SettingsGuard::storeText(const char* name, std::string_view text) {
    return RegistryKey::OpenForWriting(settings::keyPath).Write(name, settings::textValue(text));
}

} // namespace tintwell::test

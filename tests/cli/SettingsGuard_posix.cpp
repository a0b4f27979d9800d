#include "SettingsGuard.h"

namespace tintwell::test {

// Only the Windows tray program saves settings.
SettingsGuard::SettingsGuard() = default;
SettingsGuard::~SettingsGuard() = default;
bool SettingsGuard::store(SettingsKind, std::string_view) {
    return false;
}
bool SettingsGuard::storeNumber(const char*, std::uint32_t) {
    return false;
}
bool SettingsGuard::storeText(const char*, std::string_view) {
    return false;
}

} // namespace tintwell::test

#include "SettingsGuard.h"

namespace tintwell::test {

// Only the Windows tray program saves settings.
SettingsGuard::SettingsGuard() = default;
SettingsGuard::~SettingsGuard() = default;
bool SettingsGuard::store(SettingsKind, std::string_view) {
    return false;
}

} // namespace tintwell::test

// Keeps the tray program's saved settings out of the converter's way for one test: on Windows
// the converter's styles start from them, so each test removes them and puts them back after.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell::test {

enum class SettingsKind { Binary, Text };

class SettingsGuard {
public:
    SettingsGuard();
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;
    ~SettingsGuard();

    // Saves a settings value as the tray program would (or, for Text, as it never does); false
    // when the registry refused it.
    bool store(SettingsKind kind, std::string_view bytes);

private:
    struct Value {
        std::uint32_t type;
        std::string bytes;
    };
    std::optional<Value> original_;
    bool keyExisted_ = false;
};

} // namespace tintwell::test

// Keeps the tray program's saved settings out of the converter's way for one test: on Windows
// the converter's styles and look start from them, so each test removes them and puts them
// back after.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintwell::test {

enum class SettingsKind { Binary, Text };

class SettingsGuard {
public:
    SettingsGuard();
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;
    ~SettingsGuard();

    // Saves the main settings value as the tray program would (or, for Text, as it never
    // does); false when the registry refused it.
    bool store(SettingsKind kind, std::string_view bytes);
    // Saves a 32-bit number value or a text value of the given name.
    bool storeNumber(const char* name, std::uint32_t number);
    bool storeText(const char* name, std::string_view text);

private:
    struct KeptValue {
        std::string name;
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<KeptValue> kept_;
    bool keyExisted_ = false;
};

} // namespace tintwell::test

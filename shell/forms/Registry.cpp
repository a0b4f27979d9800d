/*
 * Reads and writes values under one open registry key at a time. Opening a key closes the previous
 * one first, so a failed open leaves no key open at all, and reads and writes then report failure
 * through nullopt or false instead of using the old key.
 */
#include "Registry.h"

namespace tintwell::forms {

bool TRegistry::OpenKey(const std::string& path, bool canCreate) {
    CloseKey();
    LONG rc;
    if (canCreate)
        rc = RegCreateKeyExA(root_, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
    else
        rc = RegOpenKeyExA(root_, path.c_str(), 0, KEY_READ | KEY_WRITE, &key_);
    if (rc != ERROR_SUCCESS) key_ = nullptr;
    return key_ != nullptr;
}

bool TRegistry::OpenKeyReadOnly(const std::string& path) {
    CloseKey();
    if (RegOpenKeyExA(root_, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
    return key_ != nullptr;
}

void TRegistry::CloseKey() {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
}

std::optional<TRegistry::DataInfo> TRegistry::GetDataInfo(const std::string& name) const {
    if (!key_) return std::nullopt;
    DataInfo info{};
    // With no data buffer given, the query returns just the type and the size in bytes.
    if (RegQueryValueExA(key_, name.c_str(), nullptr, &info.type, nullptr, &info.size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return info;
}

std::optional<std::vector<std::uint8_t>> TRegistry::ReadData(const std::string& name) const {
    // The value may change between asking its size and reading it: retry with the new size.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto info = GetDataInfo(name);
        if (!info) return std::nullopt;
        std::vector<std::uint8_t> data(info->size);
        DWORD size = info->size;
        const LONG rc = RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, data.data(), &size);
        if (rc == ERROR_SUCCESS) {
            // The value may have shrunk since its size was asked: if 16 bytes were expected and 10
            // arrive, size is now 10 and the unused tail is cut off. Had it grown to 24, the call
            // would give ERROR_MORE_DATA and the loop would ask again, three attempts in all.
            data.resize(size);
            return data;
        }
        if (rc != ERROR_MORE_DATA) return std::nullopt;
    }
    return std::nullopt;
}

bool TRegistry::WriteBinaryData(const std::string& name, std::span<const std::uint8_t> data) {
    return key_ && RegSetValueExA(key_, name.c_str(), 0, REG_BINARY, data.data(),
                                  static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

} // namespace tintwell::forms

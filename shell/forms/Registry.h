// One registry key under a root key, opened on demand and closed with the object.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell::forms {

class TRegistry {
public:
    explicit TRegistry(HKEY rootKey = HKEY_CURRENT_USER) : root_(rootKey) {}
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;
    ~TRegistry() { CloseKey(); }

    // Opens `path` under the root for reading and writing; creates it when `canCreate`.
    bool OpenKey(const std::string& path, bool canCreate);
    // Opens an existing key for reading only.
    bool OpenKeyReadOnly(const std::string& path);
    void CloseKey();

    struct DataInfo {
        DWORD type;
        DWORD size;
    };
    // Type and size of a value of the open key; empty when there is no such value.
    std::optional<DataInfo> GetDataInfo(const std::string& name) const;
    // The data of a value, whatever its type; empty when it cannot be read.
    std::optional<std::vector<std::uint8_t>> ReadData(const std::string& name) const;
    bool WriteBinaryData(const std::string& name, std::span<const std::uint8_t> data);

private:
    HKEY root_;
    HKEY key_ = nullptr;
};

} // namespace tintwell::forms

// What the converter compares of its files: whether the output is the input under another
// name, and whether the input changed while it was read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace tintwell::cli {

// A file itself, whatever name or link reached it: the device and the inode, or the volume
// and the file index.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct FileStatus {
    // A file on disk, not a pipe, a terminal or another device.
    bool regular = false;
    std::uint64_t size = 0;
    // In the system's own unit; only compared.
    std::int64_t modified = 0;
    FileIdentity identity;
};

// Of an open file; nothing when the system cannot say.
std::optional<FileStatus> statusOf(std::FILE* file);

} // namespace tintwell::cli

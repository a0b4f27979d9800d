// A file's bytes mapped read-only where the system offers that: no copy of them is made, and
// they take no memory beyond the system's own file cache.
#pragma once

#include "SignalCleanup.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell::cli {

class MappedFile {
public:
    // The first `size` bytes of the open file; unmapped when the file cannot be mapped (the
    // caller then reads it as a stream). Should another program cut the file short while it is
    // mapped, reading a page it lost ends the run with `faultMessage` and status 1.
    MappedFile(std::FILE* file, std::size_t size, const std::string& faultMessage);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    bool mapped() const { return base_ != nullptr; }
    std::string_view bytes() const { return {base_, size_}; }
    // Gives back the whole pages before `offset`, which must not be read any more.
    void releaseBefore(std::size_t offset);

private:
    char* base_ = nullptr;
    std::size_t size_ = 0;
    std::size_t released_ = 0;
    std::optional<FaultEndsRun> guard_;
};

// Asks for the pages of a fresh buffer about to be written all at once, rather than one
// fault at a time; only a hint, which the system may ignore.
void prefaultForWriting(char* at, std::size_t size);

} // namespace tintwell::cli

// A file's bytes mapped read-only where the system offers that: no copy of them is made, and
// they take no memory beyond the system's own file cache.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tintwell::cli {

class MappedFile {
public:
    // Unmapped when the file cannot be mapped (the caller then reads it as a stream).
    explicit MappedFile(const std::string& path);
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
};

// Asks for the pages of a fresh buffer about to be written all at once, rather than one
// fault at a time; only a hint, which the system may ignore.
void prefaultForWriting(char* at, std::size_t size);

} // namespace tintwell::cli

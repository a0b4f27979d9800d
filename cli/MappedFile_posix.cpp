/*
 * Maps the start of a file and gives its pages back from the front as reading moves on. base_ and
 * size_ keep describing the whole mapping, while released_ counts the bytes already unmapped.
 */
#include "MappedFile.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace tintwell::cli {
namespace {

// All pages at once: one call instead of a fault per page.
#ifdef MAP_POPULATE
constexpr int mapFlags = MAP_PRIVATE | MAP_POPULATE;
#else
constexpr int mapFlags = MAP_PRIVATE;
#endif

} // namespace

MappedFile::MappedFile(std::FILE* file, std::size_t size, const std::string& faultMessage) {
    if (size == 0) return;
    // Populating reads what the file still holds and never faults.
    void* at = ::mmap(nullptr, size, PROT_READ, mapFlags, fileno(file), 0);
    if (at == MAP_FAILED) return;
    base_ = static_cast<char*>(at);
    size_ = size;
    guard_.emplace(base_, size_, faultMessage);
}

MappedFile::~MappedFile() {
    // Unmaps only the rest: the system may have reused the released addresses.
    if (base_ && released_ < size_) ::munmap(base_ + released_, size_ - released_);
}

void prefaultForWriting(char* at, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Rounded inwards to pages wholly inside the buffer: with 4096-byte pages, 10000 bytes at 5000
    // give 8192 to 12288.
    const auto begin = (reinterpret_cast<std::uintptr_t>(at) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(at) + size) / page * page;
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)at;
    (void)size;
#endif
}

void MappedFile::releaseBefore(std::size_t offset) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounded down, so the page holding `offset` stays readable.
    const std::size_t end = offset / page * page;
    if (!base_ || end <= released_) return;
    ::munmap(base_ + released_, end - released_);
    released_ = end;
}

} // namespace tintwell::cli

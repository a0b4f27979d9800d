/*
 * Maps a regular file read-only and lets its pages be given back from the front while the rest is
 * still being read. The constructor reports failure only by leaving base_ null. releaseBefore
 * moves released_ forward in whole pages, and the destructor unmaps what lies after it, so no page
 * is unmapped twice.
 */
#include "MappedFile.h"

#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintwell::cli {
namespace {

// Closes the descriptor on every way out; the mapping outlives it.
class Descriptor {
public:
    explicit Descriptor(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// All pages at once: one call instead of a fault per page.
#ifdef MAP_POPULATE
constexpr int mapFlags = MAP_PRIVATE | MAP_POPULATE;
#else
constexpr int mapFlags = MAP_PRIVATE;
#endif

} // namespace

MappedFile::MappedFile(const std::string& path) {
    const Descriptor file(path);
    struct stat status;
    // An empty file stays unmapped too, since mmap fails for a length of zero.
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size <= 0)
        return;
    const auto size = static_cast<std::size_t>(status.st_size);
    void* at = ::mmap(nullptr, size, PROT_READ, mapFlags, file.get(), 0);
    if (at == MAP_FAILED) return;
    base_ = static_cast<char*>(at);
    size_ = size;
}

MappedFile::~MappedFile() {
    if (base_ && released_ < size_) ::munmap(base_ + released_, size_ - released_);
}

void prefaultForWriting(char* at, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Rounded inwards, to pages wholly inside the buffer: with 4096-byte pages, address 5000 and
    // size 10000 give 8192 to 12288.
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
    // Rounded down, as the page holding `offset` may have unread bytes. bytes() still spans the
    // released part, so callers must keep to later offsets.
    const std::size_t end = offset / page * page;
    if (!base_ || end <= released_) return;
    ::munmap(base_ + released_, end - released_);
    released_ = end;
}

} // namespace tintwell::cli

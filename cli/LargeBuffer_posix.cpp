#include "LargeBuffer.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace tintwell::cli {
namespace {

constexpr std::size_t largePage = std::size_t{2} << 20;

} // namespace

LargeBuffer::LargeBuffer(std::size_t capacity) {
    if (capacity == 0) return;
    // One large page more than asked, so that the buffer can start on a large page's edge.
    reserved_ = capacity + largePage;
    void* at =
        ::mmap(nullptr, reserved_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    reservation_ = at;
    const auto start = reinterpret_cast<std::uintptr_t>(at);
    base_ = static_cast<char*>(at) + ((largePage - start % largePage) % largePage);
#ifdef MADV_HUGEPAGE
    // Only the whole large pages: the tail stays in small pages, so that no more memory is
    // used than the text needs. A hint; without large pages the buffer works the same.
    const std::size_t whole = capacity / largePage * largePage;
    if (whole > 0) ::madvise(base_, whole, MADV_HUGEPAGE);
#endif
}

LargeBuffer::~LargeBuffer() {
    if (reservation_) ::munmap(reservation_, reserved_);
}

} // namespace tintwell::cli

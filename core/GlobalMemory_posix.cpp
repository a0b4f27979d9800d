// A block is a header (its size and lock count) followed by its bytes; the handle points at
// the header, so a handle is not itself the memory, as on Windows.
#include "GlobalMemory.h"

#include <cstdlib>
#include <new>

namespace tintwell::globalmem {
namespace {

struct alignas(std::max_align_t) Header {
    std::size_t size;
    unsigned locks;
};

Header* headerOf(GlobalHandle block) {
    return static_cast<Header*>(block);
}

GlobalHandle heapAllocate(std::size_t bytes) {
    if (bytes > static_cast<std::size_t>(-1) - sizeof(Header)) return nullptr;
    void* memory = std::malloc(sizeof(Header) + bytes);
    if (!memory) return nullptr;
    return new (memory) Header{bytes, 0};
}

Allocator currentAllocator = heapAllocate;

} // namespace

GlobalHandle allocate(std::size_t bytes) {
    return currentAllocator(bytes);
}

void* lock(GlobalHandle block) {
    if (!block) return nullptr;
    Header* header = headerOf(block);
    ++header->locks;
    return header + 1;
}

void unlock(GlobalHandle block) {
    if (block && headerOf(block)->locks > 0) --headerOf(block)->locks;
}

std::size_t size(GlobalHandle block) {
    return block ? headerOf(block)->size : 0;
}

void free(GlobalHandle block) {
    std::free(block);
}

Allocator setAllocator(Allocator allocator) {
    Allocator previous = currentAllocator;
    currentAllocator = allocator ? allocator : heapAllocate;
    return previous;
}

} // namespace tintwell::globalmem

/*
 * Forwards block operations to the Windows global heap; allocation alone goes through a
 * replaceable pointer, so a swapped allocator affects every later allocate call.
 */
#include "GlobalMemory.h"

#include <windows.h>

namespace tintwell::globalmem {
namespace {

GlobalHandle systemAllocate(std::size_t bytes) {
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
}

Allocator currentAllocator = systemAllocate;

} // namespace

GlobalHandle allocate(std::size_t bytes) {
    return currentAllocator(bytes);
}
void* lock(GlobalHandle block) {
    return ::GlobalLock(block);
}
void unlock(GlobalHandle block) {
    GlobalUnlock(block);
}
std::size_t size(GlobalHandle block) {
    return GlobalSize(block);
}
void free(GlobalHandle block) {
    GlobalFree(block);
}

Allocator setAllocator(Allocator allocator) {
    Allocator previous = currentAllocator;
    // Null restores systemAllocate, so allocate always has a function to call.
    currentAllocator = allocator ? allocator : systemAllocate;
    return previous;
}

} // namespace tintwell::globalmem

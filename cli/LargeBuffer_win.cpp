#include "LargeBuffer.h"

#include <new>
#include <windows.h>

namespace tintwell::cli {

LargeBuffer::LargeBuffer(std::size_t capacity) {
    if (capacity == 0) return;
    // Large pages need a privilege that ordinary users lack: plain committed pages.
    reservation_ = ::VirtualAlloc(nullptr, capacity, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!reservation_) throw std::bad_alloc();
    reserved_ = capacity;
    base_ = static_cast<char*>(reservation_);
}

LargeBuffer::~LargeBuffer() {
    if (reservation_) ::VirtualFree(reservation_, 0, MEM_RELEASE);
}

} // namespace tintwell::cli

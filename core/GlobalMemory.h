// Movable, shareable global memory blocks: what the writers return and the clipboard takes.
// On Windows these are GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE) blocks; elsewhere a small
// stand-in with the same operations lets the core and the command-line converter run.
#pragma once

#include <cstddef>

namespace tintwell {

// An HGLOBAL on Windows.
using GlobalHandle = void*;

namespace globalmem {

// A new block of `bytes` bytes, unlocked; null when the system has no memory for it.
GlobalHandle allocate(std::size_t bytes);
// The block's memory; null on failure. Every successful lock needs one unlock.
void* lock(GlobalHandle block);
void unlock(GlobalHandle block);
std::size_t size(GlobalHandle block);
void free(GlobalHandle block);

// Lets tests make allocation fail; returns the allocator that was in place.
using Allocator = GlobalHandle (*)(std::size_t bytes);
Allocator setAllocator(Allocator allocator);

} // namespace globalmem

// Owns a block until release() hands it on (to the clipboard, or to a caller).
class GlobalBlock {
public:
    GlobalBlock() = default;
    explicit GlobalBlock(GlobalHandle handle) : handle_(handle) {}
    GlobalBlock(GlobalBlock&& other) noexcept : handle_(other.release()) {}
    GlobalBlock& operator=(GlobalBlock&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    ~GlobalBlock() { reset(); }

    GlobalHandle get() const { return handle_; }
    GlobalHandle release() {
        GlobalHandle h = handle_;
        handle_ = nullptr;
        return h;
    }
    void reset(GlobalHandle handle = nullptr) {
        if (handle_) globalmem::free(handle_);
        handle_ = handle;
    }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    GlobalHandle handle_ = nullptr;
};

// Locks a block for the scope; data() is null when the lock failed.
class GlobalBlockLock {
public:
    explicit GlobalBlockLock(GlobalHandle block)
        : block_(block), data_(block ? globalmem::lock(block) : nullptr) {}
    GlobalBlockLock(const GlobalBlockLock&) = delete;
    GlobalBlockLock& operator=(const GlobalBlockLock&) = delete;
    ~GlobalBlockLock() {
        if (data_) globalmem::unlock(block_);
    }

    void* data() const { return data_; }
    char* chars() const { return static_cast<char*>(data_); }

private:
    GlobalHandle block_;
    void* data_;
};

} // namespace tintwell

// Room for a whole text, taken from the system's pages directly. Where the system offers
// large pages it asks for them: handing out a fresh small page costs more than filling it,
// so a converted text of megabytes would otherwise spend most of its time in page faults.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace tintwell::cli {

class LargeBuffer {
public:
    // Throws std::bad_alloc when the memory cannot be had.
    explicit LargeBuffer(std::size_t capacity);
    LargeBuffer(LargeBuffer&& other) noexcept
        : base_(std::exchange(other.base_, nullptr)), size_(std::exchange(other.size_, 0)),
          reserved_(std::exchange(other.reserved_, 0)),
          reservation_(std::exchange(other.reservation_, nullptr)) {}
    LargeBuffer& operator=(LargeBuffer&&) = delete;
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;
    ~LargeBuffer();

    // Where the next bytes go, up to the capacity the buffer was made with.
    char* end() { return base_ + size_; }
    // Counts `count` more bytes written at end().
    void grow(std::size_t count) { size_ += count; }
    std::string_view view() const { return {base_, size_}; }

private:
    char* base_ = nullptr;
    std::size_t size_ = 0;
    std::size_t reserved_ = 0; // what was taken from the system, for giving it back
    void* reservation_ = nullptr;
};

} // namespace tintwell::cli

/*
 * Holds the slower paths of Output, for bytes that exceed the room left. With a sink, the buffer
 * is emptied and writing goes on; without one, the document has outgrown its block and overflow()
 * throws.
 */
#include "Output.h"

#include <stdexcept>

namespace tintwell {

void Output::append(std::size_t count, char c) {
    if (!at_) {
        size_ += count;
        return;
    }
    // With 2 bytes of room and 5 to write, 2 fill the buffer, it is flushed, and 3 start the next.
    while (count > capacity_ - size_) {
        if (!sink_) overflow();
        const std::size_t part = capacity_ - size_;
        std::memset(at_ + size_, c, part);
        size_ = capacity_;
        count -= part;
        flush();
    }
    std::memset(at_ + size_, c, count);
    size_ += count;
}

void Output::copyLong(char* to, const char* from, std::size_t count) {
    std::memcpy(to, from, count);
}

void Output::spill(const char* text, std::size_t count) {
    if (!sink_) overflow();
    // Buffered bytes must leave first to keep the document in order.
    flush();
    if (count >= capacity_) { // too long to buffer: straight through
        sink_->write(std::string_view(text, count));
        flushed_ += count;
        return;
    }
    std::memcpy(at_, text, count);
    size_ = count;
}

void Output::flush() {
    if (!sink_ || size_ == 0) return;
    sink_->write(std::string_view(at_, size_));
    // The count moves from size_ to flushed_, so size() stays the same.
    flushed_ += size_;
    size_ = 0;
}

void Output::overflow() {
    throw std::logic_error("a document differs from its measured size");
}

} // namespace tintwell

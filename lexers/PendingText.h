// The text of the token under construction. A token's text is always a run of the text being
// lexed, built from its bytes in order, so it is a window on that text: no byte is copied.
#pragma once

#include <cstddef>
#include <string_view>

namespace tintwell {

class PendingText {
public:
    // `s` must be the bytes right after the window (any bytes when it is empty).
    void append(std::string_view s) {
        if (size_ == 0)
            data_ = s.data();
        else if (s.data() != data_ + size_) [[unlikely]]
            notNext();
        size_ += s.size();
    }
    void assign(std::string_view s) {
        data_ = s.data();
        size_ = s.size();
    }
    void clear() { size_ = 0; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](std::size_t i) const { return data_[i]; }
    char front() const { return data_[0]; }
    char back() const { return data_[size_ - 1]; }
    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    bool operator==(std::string_view s) const { return view() == s; }

private:
    // A lexer that appends anything else is broken: throws std::logic_error.
    [[noreturn]] static void notNext();

    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace tintwell

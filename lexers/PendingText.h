// The text of the token under construction. Token texts are always runs of the text being
// lexed, so while it grows from that text byte by byte it is only a window on it: no copy
// per byte. Anything appended from elsewhere turns it into an owned copy, so it behaves as
// an ordinary byte string whatever is appended.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tintwell {

class PendingText {
public:
    // The text being lexed; appends of its own bytes, in order, are not copied.
    void bindSource(std::string_view source) {
        sourceBegin_ = source.data();
        sourceEnd_ = source.data() + source.size();
    }

    void append(std::string_view s) {
        // The common case inline: the next bytes of the source, right behind the window.
        if (!owned_ && size_ != 0 && s.data() == data_ + size_ &&
            s.data() + s.size() <= sourceEnd_) {
            size_ += s.size();
            return;
        }
        appendOther(s);
    }
    void assign(std::string_view s) {
        clear();
        if (!s.empty() && isSource(s)) { // the usual start of a token: a new window
            data_ = s.data();
            size_ = s.size();
            return;
        }
        appendOther(s);
    }
    void clear() {
        size_ = 0;
        if (owned_) {
            owned_ = false;
            copy_.clear();
        }
    }
    // Room for an owned copy of at least `n` bytes, so short tokens do not regrow.
    void reserve(std::size_t n) { copy_.reserve(n); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](std::size_t i) const { return data_[i]; }
    char front() const { return data_[0]; }
    char back() const { return data_[size_ - 1]; }
    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    bool operator==(std::string_view s) const { return view() == s; }

private:
    void appendOther(std::string_view s);
    bool isSource(std::string_view s) const {
        const std::less_equal<const char*> notAfter;
        return sourceBegin_ && notAfter(sourceBegin_, s.data()) &&
               notAfter(s.data() + s.size(), sourceEnd_);
    }

    const char* sourceBegin_ = nullptr;
    const char* sourceEnd_ = nullptr;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool owned_ = false;
    std::string copy_;
};

} // namespace tintwell

// Where a writer's bytes go: nowhere while it measures, into memory of the measured size, or
// into a bounded buffer that is handed to a sink whenever it fills.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tintwell {

// Where a streamed document goes, one full buffer at a time.
class OutputSink {
public:
    virtual void write(std::string_view bytes) = 0;

protected:
    ~OutputSink() = default;
};

class Output {
public:
    Output() = default;
    void measure() { *this = Output(); }
    void writeInto(char* at, std::size_t capacity) { *this = Output(at, capacity); }
    // The buffer has `slack` bytes of room past `capacity`.
    void streamInto(char* buffer, std::size_t capacity, OutputSink& sink) {
        *this = Output(buffer, capacity);
        sink_ = &sink;
    }

    void append(const char* text, std::size_t count) {
        if (at_) {
            if (count > capacity_ - size_) return spill(text, count);
            copy(at_ + size_, text, count);
        }
        size_ += count;
    }
    void append(std::string_view text) { append(text.data(), text.size()); }
    void append(std::size_t count, char c);
    // Room a streaming buffer has past its capacity, for appendFrom's fixed-size copies.
    // Four vector moves: the plain text between two tokens with markup is mostly shorter.
    static constexpr std::size_t slack = 64;
    // `count` bytes of a text that may be read up to `readable`: while streaming, a short
    // piece is copied as `slack` bytes at once, with no branch on its length (pieces of text
    // between markup have every length, which a branch could not predict).
    void appendFrom(const char* text, std::size_t count, const char* readable) {
        if (sink_ && count <= slack && readable - text >= static_cast<std::ptrdiff_t>(slack) &&
            count <= capacity_ - size_) {
            std::memcpy(at_ + size_, text, slack);
            size_ += count;
            return;
        }
        append(text, count);
    }
    Output& operator+=(std::string_view text) {
        append(text);
        return *this;
    }
    Output& operator+=(char c) {
        append(&c, 1);
        return *this;
    }
    // All bytes written so far.
    std::size_t size() const { return flushed_ + size_; }
    // Hands the buffered bytes to the sink (streaming only).
    void flush();

    // A document that does not fit the size it was measured at: never written past the
    // block, nor left partly unwritten.
    [[noreturn]] static void overflow();

private:
    Output(char* at, std::size_t capacity) : at_(at), capacity_(capacity) {}
    // Most pieces are a few bytes: copied with fixed-size moves that need no call (two
    // overlapping ones cover every length up to twice their size).
    static void copy(char* to, const char* from, std::size_t count) {
        if (count > 16) {
            copyLong(to, from, count);
        } else if (count >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + count - 8, from + count - 8, 8);
        } else if (count >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + count - 4, from + count - 4, 4);
        } else if (count != 0) {
            to[0] = from[0];
            to[count / 2] = from[count / 2];
            to[count - 1] = from[count - 1];
        }
    }
    void spill(const char* text, std::size_t count);
    static void copyLong(char* to, const char* from, std::size_t count);

    char* at_ = nullptr; // null while measuring
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;       // bytes in the buffer
    OutputSink* sink_ = nullptr; // null unless streaming
    std::size_t flushed_ = 0;    // bytes handed to the sink
};

} // namespace tintwell

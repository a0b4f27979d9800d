// The ordered output pieces of one render. The pieces are stored joined, with their lengths
// in a compact side list (one byte for a length below 128), since a large text has millions
// of them and most are short tags.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace tintwell {

class PieceList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const PieceList* list, std::size_t lengthPos, std::size_t bytePos);

        std::string_view operator*() const { return current_; }
        const_iterator& operator++();
        const_iterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const const_iterator& other) const {
            return lengthPos_ == other.lengthPos_ && atEnd_ == other.atEnd_;
        }

    private:
        void load();

        const PieceList* list_ = nullptr;
        std::size_t lengthPos_ = 0; // where the current piece's length is encoded
        std::size_t nextLengthPos_ = 0;
        std::size_t bytePos_ = 0;
        std::string_view current_;
        bool atEnd_ = true;
    };

    void append(std::string_view piece) {
        bytes_.append(piece);
        recordLength(piece.size());
    }
    // Appends several pieces given joined, with their lengths.
    void appendJoined(std::string_view joined, std::span<const std::uint8_t> lengths) {
        bytes_.append(joined);
        for (std::uint8_t length : lengths)
            recordLength(length);
    }
    // Builds a piece in place: append its bytes to the string returned, then endPiece().
    std::string& beginPiece() {
        pieceStart_ = bytes_.size();
        return bytes_;
    }
    void endPiece() { recordLength(bytes_.size() - pieceStart_); }
    void reserve(std::size_t bytes, std::size_t pieces);

    std::size_t count() const { return count_; }
    // The sum of the pieces' lengths.
    std::size_t totalLength() const { return bytes_.size(); }
    // All pieces one after another.
    std::string_view joined() const { return bytes_; }

    const_iterator begin() const { return {this, 0, 0}; }
    const_iterator end() const { return {this, lengths_.size(), bytes_.size()}; }

private:
    void recordLength(std::size_t length) {
        if (length >= 0x80) return recordLongLength(length);
        lengths_.push_back(static_cast<char>(length)); // most pieces: one byte
        ++count_;
    }
    void recordLongLength(std::size_t length);

    std::string bytes_;
    std::string lengths_; // LEB128, one per piece
    std::size_t count_ = 0;
    std::size_t pieceStart_ = 0;
};

} // namespace tintwell

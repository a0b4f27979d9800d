/*
 * Stores and reads back the lengths of the pieces, seven bits to a byte, low bits first, with 0x80
 * set on each byte but a length's last. The iterator moves through these lengths and the joined
 * bytes in step, so a piece is reached by walking from the start.
 */
#include "PieceList.h"

namespace tintwell {

void PieceList::recordLongLength(std::size_t length) {
    // Length 300 (0x12C) stores 0xAC here and 0x02 after the loop; load() rebuilds it as 0x2C + (2
    // << 7).
    while (length >= 0x80) {
        lengths_.push_back(static_cast<char>(0x80 | (length & 0x7F)));
        length >>= 7;
    }
    lengths_.push_back(static_cast<char>(length));
    ++count_;
}

void PieceList::reserve(std::size_t bytes, std::size_t pieces) {
    bytes_.reserve(bytes);
    lengths_.reserve(pieces);
}

PieceList::const_iterator::const_iterator(const PieceList* list, std::size_t lengthPos,
                                          std::size_t bytePos)
    : list_(list), lengthPos_(lengthPos), bytePos_(bytePos) {
    load();
}

void PieceList::const_iterator::load() {
    atEnd_ = lengthPos_ >= list_->lengths_.size();
    if (atEnd_) return;
    std::size_t length = 0;
    int shift = 0;
    std::size_t pos = lengthPos_;
    unsigned char byte;
    do {
        byte = static_cast<unsigned char>(list_->lengths_[pos++]);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        shift += 7;
    } while (byte & 0x80);
    nextLengthPos_ = pos;
    current_ = std::string_view(list_->bytes_).substr(bytePos_, length);
}

PieceList::const_iterator& PieceList::const_iterator::operator++() {
    // current_ and nextLengthPos_ still describe the piece being left, so both positions must move
    // before load() replaces them.
    bytePos_ += current_.size();
    lengthPos_ = nextLengthPos_;
    load();
    return *this;
}

} // namespace tintwell

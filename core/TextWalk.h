// The one walk over text given piece by piece (a lexer's tokens, or one whole text), for the
// documents and the pictures alike. It keeps what spans pieces: a CR LF (or LF CR) split over
// two pieces, the column for tabs, a character split over two pieces, and where each line
// starts for its number. The reader of the walk sees runs and characters, never a byte of a
// character or a half of a line end.
//
// The hot path of every document: runs of bytes copied as they are are found sixteen at a
// time and handed on whole, one event per run, so a token of plain words costs one step.
#pragma once

#include "CellWidth.h"
#include "PlainScan.h"
#include "Unicode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace tintwell {

// A CR followed by an LF is one line end; where `pairLfCr`, an LF followed by a CR too.
class LineEndPairing {
public:
    explicit LineEndPairing(bool pairLfCr = false) : pairLfCr_(pairLfCr) {}

    // `byte` (a CR or an LF) is the second byte of a pair with the line end just before.
    bool completes(char byte) const {
        return (byte == '\n' && last_ == Last::Cr) ||
               (byte == '\r' && last_ == Last::Lf && pairLfCr_);
    }
    // Takes a line-end byte; true when it is the second byte of a pair.
    bool take(char byte) {
        if (completes(byte)) {
            last_ = Last::None;
            return true;
        }
        last_ = byte == '\r' ? Last::Cr : Last::Lf;
        return false;
    }
    // Anything but a line end: no pair spans it.
    void other() { last_ = Last::None; }

private:
    enum class Last : std::uint8_t { None, Cr, Lf };
    bool pairLfCr_;
    Last last_ = Last::None;
};

// The spaces from `column` to the next tab stop.
constexpr std::size_t tabSpaces(std::size_t column, std::size_t tabWidth) {
    return tabWidth - column % tabWidth;
}

// How a text's bytes from 0x80 up are read: as UTF-8, or each byte as its Windows-1252
// character (a file in that code page, read where it stands instead of converted).
enum class TextEncoding : std::uint8_t { Utf8, Cp1252 };

// The character a byte from 0x80 up stands for in Windows-1252; the five bytes that code page
// leaves unassigned stand for the control characters of the same value.
constexpr char32_t cp1252Character(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? unicode_detail::cp1252High[byte - 0x80] : byte;
}

struct TextWalkRules {
    std::size_t tabWidth = 0; // 0: a tab is a byte like the others
    bool pairLfCr = false;
    bool lineStarts = false; // each line's start is told, before anything of the line
    TextEncoding encoding = TextEncoding::Utf8;
};

// `Out` takes, in the order of the text:
//   plain(from, count, readable)  bytes the scan lets through, as they are; bytes up to
//                                 `readable` may be read, never written
//   repeated(byte, count)         an ASCII byte the scan stops at, not a line end or an
//                                 expanded tab, `count` times over
//   character(c)                  a character from U+0080 up; in UTF-8, U+FFFD for each
//                                 byte of one that is broken
//   lineEnd(byte, second)         a CR or LF; `second` for the second byte of a pair
//   tab(spaces)                   a tab expanded to the next tab stop
//   lineStart(number)             a line begins (numbered from 1); with rules.lineStarts
template <class Out> class TextWalk {
public:
    explicit TextWalk(Out& out) : out_(out) {}

    // `asIs`: the bytes the reader takes as they are (see PlainScan); CR, LF and a tab to
    // expand must not be among them where the rules need them seen.
    void start(const TextWalkRules& rules, const PlainScan::ByteTable& asIs) {
        rules_ = rules;
        plain_.prepare(asIs);
        restart();
    }
    // Back to the start of a text, with the same rules.
    void restart() {
        pairing_ = LineEndPairing(rules_.pairLfCr);
        column_ = 0;
        cells_.reset();
        carryLength_ = 0;
        nextLine_ = 1;
        lineDue_ = rules_.lineStarts;
        searchedFrom_ = stop_ = nullptr;
    }

    // The next piece. Bytes from its end up to `readable` may be read, never written. Inline
    // where it is called: a document reads a piece or two per token, most of them a few bytes.
    [[gnu::always_inline]] void read(std::string_view piece, const char* readable) {
        const char* p = piece.data();
        const char* const end = p + piece.size();
        if (carryLength_ > 0) p = finishCarry(p, end);
        while (p != end) {
            const char* const plain = p;
            p = findStop(p, end, readable);
            if (p != plain) takePlain(plain, p, readable);
            if (p != end) p = takeSpecial(p, end);
        }
    }
    void read(std::string_view piece) { read(piece, piece.data() + piece.size()); }

    // The text ended: a character it ended inside of is one U+FFFD per byte.
    void finish() { carryAsInvalid(); }

    // Tells the line's start now when `piece` would start a line: for a reader that puts a
    // line's number before the piece's own markup.
    void startLineBefore(std::string_view piece) {
        if (lineDue_ && carryLength_ == 0 && !piece.empty() && !pairing_.completes(piece[0]))
            startLine();
    }

    bool carrying() const { return carryLength_ > 0; }

private:
    // The first byte in [p, end) that the reader does not take as it is, or `end`. A piece
    // that may be read past lies in a text that outlives the walk: the search then goes on
    // to the next such byte however far it is, and the pieces up to it need none of their
    // own. Most pieces are a few bytes and most texts have few such bytes.
    const char* findStop(const char* p, const char* end, const char* readable) {
        const std::less<const char*> before;
        const bool inText = readable != end;
        if (inText && !before(p, searchedFrom_) && !before(stop_, p))
            return before(stop_, end) ? stop_ : end;
        // One search for both, so that it stays inline.
        const char* const stop = plain_.find(p, readable, readable);
        if (inText) {
            searchedFrom_ = p;
            stop_ = stop;
        }
        return before(stop, end) ? stop : end;
    }

    void startLine() {
        lineDue_ = false;
        out_.lineStart(nextLine_++);
    }

    void takePlain(const char* from, const char* to, const char* readable) {
        if (lineDue_) startLine();
        const auto count = static_cast<std::size_t>(to - from);
        out_.plain(from, count, readable);
        column_ += count;
        cells_.reset();
        pairing_.other();
    }

    const char* takeSpecial(const char* p, const char* end) {
        const char byte = *p;
        if (static_cast<unsigned char>(byte) >= 0x80) return takeHigh(p, end);
        if (byte == '\r' || byte == '\n') {
            // A CR LF, and blank lines after it, in one step.
            do
                takeLineEnd(*p++);
            while (p != end && (*p == '\r' || *p == '\n'));
            return p;
        }
        if (lineDue_) startLine();
        pairing_.other();
        if (byte == '\t' && rules_.tabWidth > 0) {
            const std::size_t spaces = tabSpaces(column_, rules_.tabWidth);
            out_.tab(spaces);
            column_ += spaces;
            cells_.reset();
            return p + 1;
        }
        // A run of one byte ("&&", "<<<", a banner of braces) in one step.
        const char* const run = p;
        while (++p != end && *p == byte) {
        }
        const auto count = static_cast<std::size_t>(p - run);
        out_.repeated(byte, count);
        column_ += count;
        cells_.reset();
        return p;
    }

    void takeLineEnd(char byte) {
        if (pairing_.completes(byte)) {
            pairing_.take(byte);
            out_.lineEnd(byte, true);
            return;
        }
        if (lineDue_) startLine(); // an empty line is a line too
        pairing_.take(byte);
        out_.lineEnd(byte, false);
        column_ = 0;
        cells_.reset();
        lineDue_ = rules_.lineStarts;
    }

    const char* takeHigh(const char* p, const char* end) {
        const auto left = static_cast<std::size_t>(end - p);
        // A line starts at its first character, also one split over pieces.
        if (lineDue_) startLine();
        if (rules_.encoding == TextEncoding::Cp1252) {
            // One byte, one character: nothing is ever carried over to the next piece.
            character(cp1252Character(static_cast<unsigned char>(*p)));
            return p + 1;
        }
        if (isUnfinishedUtf8(std::string_view(p, left))) {
            std::memcpy(carry_.data(), p, left);
            carryLength_ = left;
            return end;
        }
        const DecodedChar decoded = decodeUtf8(std::string_view(p, left));
        character(decoded.codePoint);
        return p + decoded.length;
    }

    const char* finishCarry(const char* p, const char* end) {
        while (p != end) {
            carry_[carryLength_++] = *p++;
            const std::string_view carried(carry_.data(), carryLength_);
            if (isUnfinishedUtf8(carried)) continue;
            const DecodedChar decoded = decodeUtf8(carried);
            if (decoded.length == carryLength_) {
                carryLength_ = 0;
                character(decoded.codePoint);
                return p;
            }
            // The byte does not continue the character: what was carried is invalid, and the
            // byte is read afresh.
            --carryLength_;
            carryAsInvalid();
            return p - 1;
        }
        return p;
    }

    void carryAsInvalid() {
        const std::size_t count = carryLength_;
        carryLength_ = 0;
        for (std::size_t i = 0; i < count; ++i)
            character(replacementCharacter);
    }

    void character(char32_t c) {
        out_.character(c);
        // Tab stops in a terminal's cells: a wide character takes two, a mark none.
        column_ += static_cast<std::size_t>(cells_.next(c));
        pairing_.other();
    }

    Out& out_;
    TextWalkRules rules_;
    PlainScan plain_;
    LineEndPairing pairing_;
    std::size_t column_ = 0; // cells since the line's start, for tabs
    CellCounter cells_;
    std::size_t nextLine_ = 1;
    bool lineDue_ = false;        // a line has begun that is not told yet
    std::array<char, 4> carry_{}; // the leading bytes of a character the next piece ends
    std::size_t carryLength_ = 0;
    // The last search that went past its piece found no stop from searchedFrom_ up to stop_.
    const char* searchedFrom_ = nullptr;
    const char* stop_ = nullptr;
};

} // namespace tintwell

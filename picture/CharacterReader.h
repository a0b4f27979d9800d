// The characters a picture shows for UTF-8 text given piece by piece (as a lexer finishes its
// tokens, or as one whole text): CR LF is one line end, tabs expanded to the next tab stop,
// control characters as blanks, a character split over two pieces joined again, bytes that
// make no character as U+FFFD. The layout and the size check before it both read text
// through it, so that they cannot count a line's cells differently.
#pragma once

#include "core/Style.h"
#include "core/Unicode.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tintwell::picture {

// Where the documents keep tabs (a tab width of 0), a picture still has to place them.
inline constexpr std::size_t keptTabWidth = 4;

constexpr std::size_t tabWidthOf(const Look& look) {
    return look.tabWidth > 0 ? static_cast<std::size_t>(look.tabWidth) : keptTabWidth;
}

// `Out` takes character(char32_t) for each cell of a line and lineEnd() at each line end.
template <class Out> class CharacterReader {
public:
    CharacterReader(std::size_t tabWidth, Out& out) : tabWidth_(tabWidth), out_(out) {}

    // The hot path of every picture: one call per byte of the text.
    void read(std::string_view text) {
        if (!carry_.empty()) finishCarry(text);
        while (!text.empty()) {
            const auto lead = static_cast<unsigned char>(text.front());
            if (lead < 0x80) {
                takeByte(lead);
                text.remove_prefix(1);
                continue;
            }
            if (isUnfinishedUtf8(text)) {
                carry_ = text;
                return;
            }
            const DecodedChar decoded = decodeUtf8(text);
            character(decoded.codePoint);
            text.remove_prefix(decoded.length);
        }
    }

    // The text ended: a character it ended inside of is one U+FFFD per byte.
    void finish() {
        for (std::size_t i = 0; i < carry_.size(); ++i)
            character(replacementCharacter);
        carry_.clear();
    }

    // Bytes of a character that the next piece is to finish.
    bool carrying() const { return !carry_.empty(); }

private:
    void finishCarry(std::string_view& text) {
        while (!text.empty()) {
            carry_ += text.front();
            text.remove_prefix(1);
            if (isUnfinishedUtf8(carry_)) continue;
            const DecodedChar decoded = decodeUtf8(carry_);
            if (decoded.length == carry_.size()) {
                character(decoded.codePoint);
                carry_.clear();
                return;
            }
            // The byte does not continue the character: it is read afresh.
            carry_.pop_back();
            text = std::string_view(text.data() - 1, text.size() + 1);
            for (std::size_t i = 0; i < carry_.size(); ++i)
                character(replacementCharacter);
            carry_.clear();
            return;
        }
    }

    void takeByte(unsigned char byte) {
        if (byte == '\n' && afterCr_) {
            afterCr_ = false;
            return;
        }
        afterCr_ = false;
        if (byte == '\r' || byte == '\n') {
            afterCr_ = byte == '\r';
            column_ = 0;
            out_.lineEnd();
            return;
        }
        if (byte == '\t') {
            const std::size_t spaces = tabWidth_ - column_ % tabWidth_;
            for (std::size_t i = 0; i < spaces; ++i)
                character(U' ');
            return;
        }
        // Other control characters have no glyph: they keep their place as a blank.
        character(byte < 0x20 || byte == 0x7F ? U' ' : char32_t{byte});
    }

    void character(char32_t c) {
        afterCr_ = false; // an LF after it is a line end of its own
        ++column_;
        out_.character(c);
    }

    std::size_t tabWidth_;
    Out& out_;
    bool afterCr_ = false;
    std::size_t column_ = 0;
    std::string carry_; // the leading bytes of a character the next piece ends
};

} // namespace tintwell::picture

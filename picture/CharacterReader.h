// The cells a picture shows for UTF-8 text given piece by piece (as a lexer finishes its
// tokens, or as one whole text), read through the core's text walk: CR LF is one line end,
// tabs expanded to the next tab stop, control characters as blanks, a character split over
// two pieces joined again, bytes that make no character as U+FFFD. The layout and the size
// check before it both read text through it, so that they cannot count a line's cells
// differently.
#pragma once

#include "core/Style.h"
#include "core/TextWalk.h"

#include <cstddef>
#include <string_view>

namespace tintwell::picture {

// Where the documents keep tabs (a tab width of 0), a picture still has to place them.
inline constexpr std::size_t keptTabWidth = keptTabColumns;

constexpr std::size_t tabWidthOf(const Look& look) {
    return look.tabWidth > 0 ? static_cast<std::size_t>(look.tabWidth) : keptTabWidth;
}

// `Out` takes lineStart(number) where a line begins (before anything of it), character(c)
// for each cell of a line and lineEnd() at each line end.
template <class Out> class CharacterReader {
public:
    CharacterReader(std::size_t tabWidth, Out& out) : out_(out) {
        walk_.start({tabWidth, false, true}, printable());
    }
    CharacterReader(const CharacterReader&) = delete;
    CharacterReader& operator=(const CharacterReader&) = delete;

    void read(std::string_view text) { walk_.read(text); }
    // The text ended: a character it ended inside of is one U+FFFD per byte.
    void finish() { walk_.finish(); }
    // Bytes of a character that the next piece is to finish.
    bool carrying() const { return walk_.carrying(); }

private:
    friend class TextWalk<CharacterReader>;

    // The bytes that are their own cell; the walk hands every other ASCII byte on as
    // repeated() (or as a line end or a tab).
    static PlainScan::ByteTable printable() {
        PlainScan::ByteTable table{};
        for (std::size_t b = 0x20; b < 0x7F; ++b)
            table[b] = true;
        return table;
    }

    void plain(const char* from, std::size_t count, const char*) {
        for (std::size_t i = 0; i < count; ++i)
            out_.character(static_cast<unsigned char>(from[i]));
    }
    // Other control characters have no glyph: they keep their place as a blank.
    void repeated(char, std::size_t count) { blanks(count); }
    void character(char32_t c) { out_.character(c); }
    void lineEnd(char, bool second) {
        if (!second) out_.lineEnd();
    }
    void tab(std::size_t spaces) { blanks(spaces); }
    void lineStart(std::size_t number) { out_.lineStart(number); }

    void blanks(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            out_.character(U' ');
    }

    Out& out_;
    TextWalk<CharacterReader> walk_{*this};
};

} // namespace tintwell::picture

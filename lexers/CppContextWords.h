// The C++ words whose meaning depends on where they stand, in a table of their own beside the
// lexer: the lexer keeps a little state per word it closes (CppParser.h says which), and these
// are the words that state turns on.
#pragma once

#include "CharClass.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace tintwell {

enum class CppWord : std::uint8_t {
    other,
    classKey,      // class, struct, union: a class head may follow
    qualifier,     // const, volatile, noexcept: a function declarator may go on after them
    exportWord,    // export: a module or import declaration may follow
    virtSpecifier, // final, override: keywords only after a class name or a declarator
    moduleWord,    // import, module: keywords only as the first word of their declarations
};

namespace cppwords {

struct Entry {
    std::string_view word;
    CppWord kind;
};

inline constexpr Entry entries[] = {
    {"class", CppWord::classKey},         {"struct", CppWord::classKey},
    {"union", CppWord::classKey},         {"const", CppWord::qualifier},
    {"volatile", CppWord::qualifier},     {"noexcept", CppWord::qualifier},
    {"export", CppWord::exportWord},      {"final", CppWord::virtSpecifier},
    {"override", CppWord::virtSpecifier}, {"import", CppWord::moduleWord},
    {"module", CppWord::moduleWord},
};

inline constexpr std::size_t longest = [] {
    std::size_t n = 0;
    for (const Entry& e : entries)
        n = e.word.size() > n ? e.word.size() : n;
    return n;
}();

// For each first byte, a bit for each second letter (a to z) that some word of the table has:
// the lexer turns most words away by their first two bytes.
inline constexpr std::array<std::uint32_t, 256> secondLettersByFirstByte = [] {
    std::array<std::uint32_t, 256> table{};
    for (const Entry& e : entries)
        table[static_cast<unsigned char>(e.word.front())] |= std::uint32_t{1} << (e.word[1] - 'a');
    return table;
}();
static_assert([] {
    for (const Entry& e : entries)
        if (e.word.size() < 2 || e.word[1] < 'a' || e.word[1] > 'z') return false;
    return true;
}());

// A word of at most eight bytes as one value, its bytes as they lie in memory, zeros after
// them: a word is found with a comparison or two, whatever its length.
using Key = std::uint64_t;
static_assert(longest <= sizeof(Key));

constexpr Key keyOf(std::string_view word) {
    std::array<unsigned char, sizeof(Key)> bytes{};
    for (std::size_t i = 0; i < word.size(); ++i)
        bytes[i] = static_cast<unsigned char>(word[i]);
    return std::bit_cast<Key>(bytes);
}
// The first k bytes of a key kept, the others cleared, for k from 0 to 8.
inline constexpr auto keptBytes = [] {
    std::array<Key, sizeof(Key) + 1> masks{};
    for (std::size_t k = 0; k < masks.size(); ++k)
        masks[k] = keyOf(std::string_view("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", k));
    return masks;
}();
// The same, read where the word stands when the eight bytes from its start may be read (up
// to `readable`).
inline Key keyOf(std::string_view word, const char* readable) {
    if (!readable || readable - word.data() < static_cast<std::ptrdiff_t>(sizeof(Key)))
        return keyOf(word);
    Key key;
    std::memcpy(&key, word.data(), sizeof key);
    return key & keptBytes[word.size()];
}

// For each first byte, the entries that begin with it (at most two), `noEntry` after them.
inline constexpr std::uint8_t noEntry = 0xFF;
inline constexpr std::size_t perFirstByte = 2;
inline constexpr auto byFirstByte = [] {
    std::array<std::array<std::uint8_t, perFirstByte>, 256> table{};
    for (auto& slots : table)
        slots.fill(noEntry);
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        auto& slots = table[static_cast<unsigned char>(entries[i].word.front())];
        std::size_t k = 0;
        while (slots[k] != noEntry)
            ++k;
        slots[k] = static_cast<std::uint8_t>(i);
    }
    return table;
}();
inline constexpr auto keys = [] {
    std::array<Key, std::size(entries)> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = keyOf(entries[i].word);
    return out;
}();

} // namespace cppwords

// What the word `word` is to the lexer's context, `other` for every word not in the table.
// Bytes after the word up to `readable` may be read. Hot: every word of a text comes here,
// and most are turned away by their first two bytes.
inline CppWord cppWordOf(std::string_view word, const char* readable = nullptr) {
    using namespace cppwords;
    if (word.size() < 2 || word.size() > longest) return CppWord::other;
    const auto first = static_cast<unsigned char>(word[0]);
    const unsigned second = static_cast<unsigned>(static_cast<unsigned char>(word[1]) - 'a');
    if (second >= 26 || !(secondLettersByFirstByte[first] >> second & 1)) return CppWord::other;
    const Key key = keyOf(word, readable);
    for (std::uint8_t i : byFirstByte[first])
        if (i != noEntry && keys[i] == key) return entries[i].kind;
    return CppWord::other;
}

// The same for the word at the start of `text` (up to the first byte that is not a word
// character).
inline CppWord cppWordAt(std::string_view text) {
    const std::size_t limit =
        text.size() < cppwords::longest + 1 ? text.size() : cppwords::longest + 1;
    std::size_t n = 0;
    while (n < limit && chars::isWordChar(static_cast<unsigned char>(text[n])))
        ++n;
    return n > cppwords::longest ? CppWord::other : cppWordOf(text.substr(0, n));
}

} // namespace tintwell

// The C++ words whose meaning depends on where they stand, in a table of their own beside the
// lexer: the lexer keeps a little state per word it closes (CppParser.h says which), and these
// are the words that state turns on.
#pragma once

#include <array>
#include <cstdint>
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

// For each first byte, a bit for each length that some word of the table has.
inline constexpr std::array<std::uint32_t, 256> lengthsByFirstByte = [] {
    std::array<std::uint32_t, 256> table{};
    for (const Entry& e : entries)
        table[static_cast<unsigned char>(e.word.front())] |= std::uint32_t{1} << e.word.size();
    return table;
}();
// For each first byte, a bit for each second letter (a to z) that some word of the table has.
inline constexpr std::array<std::uint32_t, 256> secondLettersByFirstByte = [] {
    std::array<std::uint32_t, 256> table{};
    for (const Entry& e : entries)
        table[static_cast<unsigned char>(e.word.front())] |= std::uint32_t{1} << (e.word[1] - 'a');
    return table;
}();
static_assert([] {
    for (const Entry& e : entries)
        if (e.word.size() < 2 || e.word.size() > 31 || e.word[1] < 'a' || e.word[1] > 'z')
            return false;
    return true;
}());

// What `word` is to the lexer's context; `other` for every word not in the table.
CppWord lookUp(std::string_view word);

} // namespace cppwords

} // namespace tintwell

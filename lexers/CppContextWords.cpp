#include "CppContextWords.h"

#include <algorithm>
#include <iterator>

namespace tintwell::cppwords {
namespace {

// For each first byte, the entries that begin with it (at most two), 0xFF where none.
constexpr std::size_t perFirstByte = 2;
constexpr auto byFirstByte = [] {
    std::array<std::array<std::uint8_t, perFirstByte>, 256> table{};
    for (auto& slots : table)
        slots.fill(0xFF);
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        auto& slots = table[static_cast<unsigned char>(entries[i].word.front())];
        *std::find(slots.begin(), slots.end(), 0xFF) = static_cast<std::uint8_t>(i);
    }
    return table;
}();
static_assert([] {
    for (const Entry& e : entries) {
        std::size_t same = 0;
        for (const Entry& f : entries)
            same += e.word.front() == f.word.front();
        if (same > perFirstByte) return false;
    }
    return true;
}());

} // namespace

CppWord lookUp(std::string_view word) {
    if (word.empty()) return CppWord::other;
    // Compared byte by byte: the words are short, and a library call would cost more.
    for (std::uint8_t i : byFirstByte[static_cast<unsigned char>(word.front())]) {
        if (i == 0xFF) break;
        const std::string_view candidate = entries[i].word;
        if (candidate.size() != word.size()) continue;
        std::size_t k = 1;
        while (k < word.size() && candidate[k] == word[k])
            ++k;
        if (k == word.size()) return entries[i].kind;
    }
    return CppWord::other;
}

} // namespace tintwell::cppwords

#include "CppContextWords.h"

#include <algorithm>

namespace tintwell {
namespace {

struct Entry {
    std::string_view word;
    CppWord kind;
};

constexpr Entry entries[] = {
    {"class", CppWord::classKey},         {"struct", CppWord::classKey},
    {"union", CppWord::classKey},         {"const", CppWord::qualifier},
    {"volatile", CppWord::qualifier},     {"noexcept", CppWord::qualifier},
    {"export", CppWord::exportWord},      {"final", CppWord::virtSpecifier},
    {"override", CppWord::virtSpecifier}, {"import", CppWord::moduleWord},
    {"module", CppWord::moduleWord},
};

constexpr std::size_t shortest =
    std::min_element(std::begin(entries), std::end(entries), [](Entry a, Entry b) {
        return a.word.size() < b.word.size();
    })->word.size();
constexpr std::size_t longest =
    std::max_element(std::begin(entries), std::end(entries), [](Entry a, Entry b) {
        return a.word.size() < b.word.size();
    })->word.size();

} // namespace

CppWord cppWordOf(std::string_view word) {
    // Every word of the text comes here: most are turned away by their length alone.
    if (word.size() < shortest || word.size() > longest) return CppWord::other;
    for (const Entry& e : entries)
        if (e.word == word) return e.kind;
    return CppWord::other;
}

} // namespace tintwell

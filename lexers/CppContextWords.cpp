#include "CppContextWords.h"

namespace tintwell::cppwords {

CppWord lookUp(std::string_view word) {
    for (const Entry& e : entries)
        if (e.word == word) return e.kind;
    return CppWord::other;
}

} // namespace tintwell::cppwords

// The C++ words whose meaning depends on where they stand, in a table of their own beside the
// lexer: the lexer keeps a little state per word it closes (CppParser.h says which), and these
// are the words that state turns on.
#pragma once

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

// What `word` is to the lexer's context; `other` for every word not in the table.
CppWord cppWordOf(std::string_view word);

} // namespace tintwell

// Small helpers shared by the core tests.
#pragma once

#include "core/GlobalMemory.h"
#include "lexers/CppSample.h"
#include "lexers/DelphiSample.h"
#include "service/Convert.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::test {

// A token written compactly: the letter code of its element and its text.
struct Tok {
    char code;
    std::string text;
    bool operator==(const Tok&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Tok& t) {
    os << t.code << '"';
    for (unsigned char c : t.text) {
        if (c == '\r')
            os << "\\r";
        else if (c == '\n')
            os << "\\n";
        else if (c < 0x20 || c >= 0x7F)
            os << "\\x" << std::hex << int(c) << std::dec;
        else
            os << c;
    }
    return os << '"';
}

inline Tok N(std::string t) {
    return {'N', std::move(t)};
}
inline Tok K(std::string t) {
    return {'K', std::move(t)};
}
inline Tok Num(std::string t) {
    return {'#', std::move(t)};
}
inline Tok C(std::string t) {
    return {'C', std::move(t)};
}
inline Tok Com(std::string t) {
    return {'/', std::move(t)};
}
inline Tok P(std::string t) {
    return {'P', std::move(t)};
}

// One row of a lexer's table: a name for the test, the input, the tokens it must give.
struct LexCase {
    const char* name;
    std::string input;
    std::vector<Tok> expected;
};

inline std::string caseName(const ::testing::TestParamInfo<LexCase>& info) {
    return info.param.name;
}

inline std::vector<Tok> toToks(const TokenList& list) {
    std::vector<Tok> out;
    for (TokenView t : list) {
        const char code = t.element == Element::Unclassified ? '?' : letterOf(t.element);
        out.push_back({code, std::string(t.text)});
    }
    return out;
}

inline std::vector<Tok> lex(std::string_view text, Language language) {
    TokenList list;
    lexText(text, language, list);
    return toToks(list);
}

// The text of a rendered block up to its NUL; frees the block.
inline std::string takeText(GlobalHandle handle) {
    GlobalBlock block(handle);
    GlobalBlockLock lock(block.get());
    return lock.chars() ? std::string(lock.chars()) : std::string();
}

} // namespace tintwell::test

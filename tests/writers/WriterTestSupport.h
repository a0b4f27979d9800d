#pragma once

#include "TestSupport.h"
#include "core/Look.h"

#include <string>

namespace tintwell::test {

inline TokenList tokensOf(std::initializer_list<Tok> toks) {
    TokenList list;
    for (const Tok& t : toks)
        list.append(*elementOfLetter(t.code), t.text);
    return list;
}

// Restores the default Formats and look when a test that changed them ends.
struct LookGuard {
    FormatsGuard formats;
    LookGuard() { CurrentLook = defaultLook; }
    ~LookGuard() { CurrentLook = defaultLook; }
};

inline std::string documentOf(OutputFormat format, std::initializer_list<Tok> toks) {
    return takeText(render(format, tokensOf(toks)));
}

inline std::string documentOf(OutputFormat format, std::string_view text, Language language) {
    TokenList tokens;
    lexText(text, language, tokens);
    return takeText(render(format, tokens));
}

} // namespace tintwell::test

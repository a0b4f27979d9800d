/*
 * Builds writer input for the tests and returns the rendered document as a string. Tokens come
 * either from a hand-made list or from lexing a text; both ways end in render and takeText.
 */
#pragma once

#include "TestSupport.h"
#include "core/Style.h"

#include <string>

namespace tintwell::test {

inline TokenList tokensOf(std::initializer_list<Tok> toks) {
    TokenList list;
    // The letter must name an element, because the lookup's result is dereferenced unchecked.
    for (const Tok& t : toks)
        list.append(*elementOfLetter(t.code), t.text);
    return list;
}

inline std::string documentOf(OutputFormat format, std::initializer_list<Tok> toks,
                              const Style& style = defaultStyle) {
    return takeText(render(format, tokensOf(toks), style));
}

inline std::string documentOf(OutputFormat format, std::string_view text, Language language,
                              const Style& style = defaultStyle) {
    TokenList tokens;
    lexText(text, language, tokens);
    return takeText(render(format, tokens, style));
}

// A style with one element's format changed.
inline Style styleWith(Element element, const ElementFormat& format, Style style = defaultStyle) {
    // The style came in by value, so defaultStyle stays unchanged and calls can be nested to
    // change several elements.
    style[element] = format;
    return style;
}

} // namespace tintwell::test

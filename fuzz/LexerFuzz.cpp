// Runs both lexers, and both writers over their tokens, on arbitrary bytes and checks what
// must hold for every text: the token texts join back to the input, no token is empty, none
// is left unclassified, the tokens do not depend on whether append-only runs are taken in
// one step, and both documents render. The language guess reads the same bytes without
// reading past them, and its fallback decides only where the evidence is even.
#include "lexers/LanguageGuess.h"
#include "lexers/Parser.h"
#include "service/Convert.h"
#include "writers/HtmlWriter.h"
#include "writers/RtfWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void lexAndRender(std::string_view text, tintwell::Language language) {
    using namespace tintwell;
    TokenList tokens;
    lexText(text, language, tokens);
    std::size_t at = 0;
    for (TokenView t : tokens) {
        check(!t.text.empty());
        check(t.element != Element::Unclassified);
        check(text.substr(at, t.text.size()) == t.text);
        at += t.text.size();
    }
    check(at == text.size());

    TokenList byteByByte;
    Parser::setAppendOnlyRuns(false);
    lexText(text, language, byteByByte);
    Parser::setAppendOnlyRuns(true);
    check(byteByByte.count() == tokens.count());
    for (std::size_t i = 0; i < tokens.count(); ++i) {
        check(byteByByte[i].element == tokens[i].element);
        check(byteByByte[i].text == tokens[i].text);
    }

    GlobalBlock html(RenderHtml(tokens));
    GlobalBlock rtf(RenderRtf(tokens));
    check(html && rtf);
}

void guess(std::string_view text) {
    using tintwell::Language;
    const Language withCpp = tintwell::guessLanguage(text, Language::Cpp);
    const Language withDelphi = tintwell::guessLanguage(text, Language::Delphi);
    // Either both follow their fallback (even evidence) or both name the same language.
    check(withCpp == withDelphi || (withCpp == Language::Cpp && withDelphi == Language::Delphi));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    guess(text);
    lexAndRender(text, tintwell::Language::Cpp);
    lexAndRender(text, tintwell::Language::Delphi);
    return 0;
}

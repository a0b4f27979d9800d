// Runs both lexers, and every writer over their tokens, on arbitrary bytes and checks what
// must hold for every text: the token texts join back to the input, no token is empty, none
// is left unclassified, the tokens do not depend on whether append-only runs are taken in
// one step, and every document renders, streamed as the tokens come exactly as whole. The language
// guess reads the same bytes without reading past them, and its fallback decides only where the
// evidence is even. The bytes are also read as the converter reads its input (Readings.h), and
// streamed as Windows-1252 text exactly as their UTF-8 form.
#include "Readings.h"
#include "core/Look.h"
#include "core/Unicode.h"
#include "lexers/LanguageGuess.h"
#include "lexers/Parser.h"
#include "service/Convert.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

class Collect final : public tintwell::OutputSink {
public:
    void write(std::string_view bytes) override { text += bytes; }
    std::string text;
};

void renderBothWays(tintwell::OutputFormat format, std::string_view text,
                    tintwell::Language language, const tintwell::TokenList& tokens,
                    const tintwell::Style& style) {
    using namespace tintwell;
    GlobalBlock whole(render(format, tokens, style, {.language = language}));
    check(static_cast<bool>(whole));
    GlobalBlockLock lock(whole.get());
    check(lock.chars() != nullptr);
    Collect streamed;
    streamDocument(format, text, language, style, streamed);
    // The whole block ends with a NUL that is not part of the document.
    check(streamed.text.size() + 1 == globalmem::size(whole.get()));
    check(std::string_view(lock.chars(), streamed.text.size()) == streamed.text);
}

// The bytes streamed as Windows-1252 where they stand give the document of their UTF-8 form:
// what lets the converter lex such a file without converting it.
void asWindows1252(tintwell::OutputFormat format, std::string_view text,
                   tintwell::Language language, const tintwell::Style& style) {
    using namespace tintwell;
    Collect direct;
    streamDocument(format, text, TextEncoding::Cp1252, language, style, direct);
    Collect converted;
    streamDocument(format, cp1252ToUtf8(text), language, style, converted);
    check(direct.text == converted.text);
}

void lexAndRender(std::string_view text, tintwell::Language language,
                  const tintwell::Style& style) {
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

    // Pictures are drawn whole, not streamed, and drawing each input would starve the search.
    for (const OutputFormatInfo& info : outputFormats())
        if (!info.isPicture()) {
            renderBothWays(info.format, text, language, tokens, style);
            asWindows1252(info.format, text, language, style);
        }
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
    // The look's settings that the writers keep across tokens, chosen by the input.
    tintwell::Style style;
    style.look.lineNumbers = size % 2 == 1;
    style.look.tabWidth = static_cast<int>(size % 5);
    guess(text);
    tintwell::fuzz::checkReadings(text);
    lexAndRender(text, tintwell::Language::Cpp, style);
    lexAndRender(text, tintwell::Language::Delphi, style);
    return 0;
}

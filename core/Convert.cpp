/*
 * Lexes source text into tokens and renders them as HTML or RTF. The convertText overloads fill
 * one process-wide token list, which the renderKept functions read until releaseKept or the next
 * conversion clears it. The formatSample overloads use a list of their own and leave the kept one
 * alone.
 */
#include "Convert.h"

#include "lexers/CppParser.h"
#include "lexers/DelphiParser.h"
#include "writers/HtmlWriter.h"
#include "writers/RtfWriter.h"

#include <cstring>

namespace tintwell {
namespace {

TokenList& kept() {
    static TokenList list;
    return list;
}

// Null counts as empty text, since strlen must not be given a null pointer.
std::string_view viewOf(const char* text) {
    return text ? std::string_view(text, std::strlen(text)) : std::string_view();
}

GlobalHandle render(OutputFormat format, const TokenList& tokens) {
    return format == OutputFormat::Rtf ? RenderRtf(tokens) : RenderHtml(tokens);
}

} // namespace

void lexText(std::string_view text, Language language, TokenList& tokens) {
    if (language == Language::Delphi) {
        DelphiParser parser;
        parser.run(text, tokens);
    } else {
        CppParser parser;
        parser.run(text, tokens);
    }
}

void convertText(const char* text, Language language) {
    convertText(viewOf(text), language);
}

void convertText(std::string_view text, Language language) {
    releaseKept();
    lexText(text, language, kept());
}

void convertText(std::string&& text, Language language) {
    releaseKept();
    // The list takes over the string before lexing, so the lexer reads the text where the list
    // holds it. Clearing has to come first, or it would empty the list after the adoption.
    const std::string_view adopted = kept().adoptText(std::move(text));
    lexText(adopted, language, kept());
}

GlobalHandle renderKeptAsHtml() {
    return RenderHtml(kept());
}
GlobalHandle renderKeptAsRtf() {
    return RenderRtf(kept());
}

void releaseKept() {
    kept().clear();
}

const TokenList& keptTokens() {
    return kept();
}

GlobalHandle formatSample(OutputFormat format, const char* text, Language language) {
    TokenList tokens;
    lexText(viewOf(text), language, tokens);
    return render(format, tokens);
}

GlobalHandle formatSample(std::uint8_t format, const char* text, Language language) {
    // 1 selects RTF; every other value falls back to HTML.
    return formatSample(format == 1 ? OutputFormat::Rtf : OutputFormat::Html, text, language);
}

} // namespace tintwell

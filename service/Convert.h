// The conversion service: lexes a text, keeps its tokens, and renders them in any format of
// the format table with the style it is given, once per clipboard format that another program
// asks for, or streams a text's document as its tokens come.
#pragma once

#include "OutputFormats.h"
#include "core/GlobalMemory.h"
#include "core/Language.h"
#include "core/Style.h"
#include "core/Token.h"
#include "writers/Output.h"

#include <string>
#include <string_view>

namespace tintwell {

// Lexes `text` with the lexer of `language` and appends its tokens to `tokens`.
void lexText(std::string_view text, Language language, TokenList& tokens);
// The same, handing each token to `sink` as it is finished.
void lexText(std::string_view text, Language language, TokenSink& sink);

// Renders tokens in a format with a style; the caller owns the returned block. The title is
// what a format with a page puts in it (the input's name). Throws std::bad_alloc when the
// block cannot be had.
GlobalHandle render(OutputFormat format, const TokenList& tokens, const Style& style,
                    std::string_view title = "stdin");

// Lexes `text` and writes its document through `sink` as the tokens come, in blocks of a
// bounded buffer: the same bytes as render() of its tokens, with nothing kept that grows
// with the text. A format whose frame holds the document's length lexes twice.
void streamDocument(OutputFormat format, std::string_view text, Language language,
                    const Style& style, OutputSink& sink, std::string_view title = "stdin");

// The tokens of the latest conversion, kept for as long as the clipboard may ask for its
// formats; the text they cover is kept with them, once.
class ConversionService {
public:
    // Releases the kept tokens, then lexes the text into the kept list. The string_view form
    // takes every byte of the view, NUL bytes included.
    void convertText(std::string_view text, Language language);
    // The same for a text the caller gives up: the kept tokens take it over instead of a
    // copy.
    void convertText(std::string&& text, Language language);

    // Renders the kept tokens; the caller owns the returned block. Throws std::bad_alloc when
    // the block cannot be had.
    GlobalHandle renderKept(OutputFormat format, const Style& style,
                            std::string_view title = "stdin") const;

    void releaseKept();

    // The tokens of the latest conversion (read-only), and the text they cover.
    const TokenList& keptTokens() const { return kept_; }
    std::string_view keptText() const { return kept_.joinedText(); }

private:
    TokenList kept_;
};

// Lexes and renders a text in one go; no kept tokens are involved.
GlobalHandle formatSample(OutputFormat format, std::string_view text, Language language,
                          const Style& style);

} // namespace tintwell

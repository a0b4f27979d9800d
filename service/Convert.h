// The conversion service: the entry points through which the shell converts a text, keeps
// its tokens and renders them, once per clipboard format that another program asks for.
#pragma once

#include "core/GlobalMemory.h"
#include "core/Language.h"
#include "core/Token.h"
#include "writers/TokenToOutput.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tintwell {

// Html: the <pre> document of CF_TEXT. StyledHtml: one <pre style> block with inline-styled
// spans. Html5: a complete UTF-8 page around the styled block. ClipboardHtml: the styled
// block framed as the clipboard's "HTML Format" (header with byte offsets).
enum class OutputFormat : std::uint8_t {
    Html = 0,
    Rtf = 1,
    StyledHtml = 2,
    Html5 = 3,
    ClipboardHtml = 4
};

// Lexes `text` with the lexer of `language` and appends its tokens to `tokens`.
void lexText(std::string_view text, Language language, TokenList& tokens);
// The same, handing each token to `sink` as it is finished.
void lexText(std::string_view text, Language language, TokenSink& sink);

// Renders tokens in a format with the current Formats and CurrentLook; the caller owns the
// returned block. The title is the page title of Html5 (the input's name); the other
// formats have none. Throws std::bad_alloc when the block cannot be had.
GlobalHandle render(OutputFormat format, const TokenList& tokens, std::string_view title = "stdin");

// Lexes `text` and writes its document through `sink` as the tokens come, in blocks of a
// bounded buffer: the same bytes as render() of its tokens, with nothing kept that grows
// with the text. ClipboardHtml lexes twice, as its header holds the fragment's length.
void streamDocument(OutputFormat format, std::string_view text, Language language, OutputSink& sink,
                    std::string_view title = "stdin");

// The tokens of the latest conversion, kept for as long as the clipboard may ask for its
// formats. The shell owns one for its run.
class ConversionService {
public:
    // Releases the kept tokens, then lexes the text into the kept list. A null text counts
    // as empty. The string_view form takes every byte of the view, NUL bytes included.
    void convertText(const char* text, Language language);
    void convertText(std::string_view text, Language language);
    // The same for a text the caller gives up: the kept tokens take it over instead of a
    // copy.
    void convertText(std::string&& text, Language language);

    // Render the kept tokens with the current Formats; the caller owns the returned block.
    // Throw std::bad_alloc when the block cannot be had.
    GlobalHandle renderKeptAsHtml() const;
    GlobalHandle renderKeptAsRtf() const;
    GlobalHandle renderKept(OutputFormat format, std::string_view title = "stdin") const;

    void releaseKept();

    // The tokens of the latest conversion (read-only).
    const TokenList& keptTokens() const { return kept_; }

private:
    TokenList kept_;
};

// Lexes and renders a text in one go; no kept tokens are involved.
GlobalHandle formatSample(OutputFormat format, const char* text, Language language);
GlobalHandle formatSample(std::uint8_t format, const char* text, Language language);

} // namespace tintwell

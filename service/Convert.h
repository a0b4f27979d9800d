// The conversion service: chooses a text's language, lexes it with its row's lexer, keeps its
// tokens, and renders them in any format of the format table with the style it is given, once per
// clipboard format that another program asks for, or streams a text's document as its tokens come.
// A picture format draws the tokens and encodes the pixels.
#pragma once

#include "OutputFormats.h"
#include "core/GlobalMemory.h"
#include "core/Language.h"
#include "core/Style.h"
#include "core/Token.h"
#include "picture/Geometry.h"
#include "writers/Output.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintwell {

// How a conversion's language is chosen: the given one; else, where byFileName is set and a
// language has the file name's extension, that language; else guessed from the text.
struct LanguageChoice {
    std::optional<Language> given;
    bool byFileName = true;
};

// The language of a conversion of `text`, whose file is called `fileName` (the last part of
// its path; empty for no file). `fallback` is what the guess falls back on where the text
// does not tell.
Language chooseLanguage(const LanguageChoice& choice, std::string_view fileName,
                        std::string_view text, Language fallback);

// Lexes `text` with the lexer of `language` and appends its tokens to `tokens`.
void lexText(std::string_view text, Language language, TokenList& tokens);
// The same, handing each token to `sink` as it is finished.
void lexText(std::string_view text, Language language, TokenSink& sink);

// What a render is asked for besides the format and the style.
struct RenderOptions {
    // What a format with a page puts in its title: the input's name.
    std::string_view title = "stdin";
    // A picture's pixels per pixel of a 96 DPI screen: 2 stays sharp on screens of twice that
    // density. Text formats ignore it.
    double scale = 2.0;
};

// Renders tokens in a format with a style; the caller owns the returned block. A text
// format's block holds the document and a NUL after it; a picture's holds exactly its
// bytes, with no NUL. Throws std::bad_alloc when the block cannot be had; a picture throws
// picture::PictureTooLarge where it would pass the limits on its size, std::invalid_argument
// for a scale outside picture::smallestScale to picture::largestScale, std::runtime_error
// when no font can be drawn or the encoder fails.
GlobalHandle render(OutputFormat format, const TokenList& tokens, const Style& style,
                    const RenderOptions& options = {});

// Lexes `text` and writes its document through `sink` as the tokens come, in blocks of a
// bounded buffer: the same bytes as render() of its tokens, with nothing kept that grows
// with the text. A format whose frame holds the document's length lexes twice. A picture is
// laid out as the tokens come, then drawn and written in one piece; it throws as render()
// does, before anything reaches the sink, and a text whose lines alone pass the limits
// before it is lexed.
void streamDocument(OutputFormat format, std::string_view text, Language language,
                    const Style& style, OutputSink& sink, const RenderOptions& options = {});

// Throws picture::PictureTooLarge where the text's picture would pass the limits whatever
// its tokens, before it is lexed: from its lines, at a cost that grows with the text alone.
// A text it lets through may still be refused by pictureSize() or render().
void checkPictureOf(std::string_view text, const Style& style, double scale);

// The size of the tokens' picture at a scale, measured without drawing it. Throws as render()
// of a picture does, picture::PictureTooLarge as soon as a limit is passed.
picture::PictureSize pictureSize(const TokenList& tokens, const Style& style, double scale);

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

    // Renders the kept tokens; the caller owns the returned block. Throws as render() does.
    GlobalHandle renderKept(OutputFormat format, const Style& style,
                            const RenderOptions& options = {}) const;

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

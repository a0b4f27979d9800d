/*
 * Turns source text into a finished document or picture, either from a stored token list or
 * directly while lexing. The stored path lexes into a TokenList, which render() can turn into a
 * memory block repeatedly, in different formats and styles; the conversion service holds one such
 * list between calls. The streaming path connects the lexer to a writer or a picture layout and
 * sends the result to a sink. Both paths look up the format's table row first and branch on
 * whether it is a picture.
 */
#include "Convert.h"

#include "lexers/LanguageGuess.h"
#include "lexers/Languages.h"
#include "picture/Picture.h"

#include <cstring>
#include <new>

namespace tintwell {
namespace {

// The lexer of the language's row, run over the text into a token list or a sink.
template <class Target> void lexWith(std::string_view text, Language language, Target& target) {
    rowOf(language).makeLexer()->run(text, target);
}

std::string frameStart(const Frame& frame, std::string_view title, std::size_t documentSize) {
    return frame.before ? frame.before(title, documentSize) : std::string();
}

// Binary bytes in a block of exactly their size: a NUL after them would be read as theirs.
GlobalHandle exactBlock(const std::vector<std::uint8_t>& bytes) {
    GlobalBlock block(globalmem::allocate(bytes.size()));
    if (!block) throw std::bad_alloc();
    {
        // This inner scope ends the lock before release() hands the block over, so the caller
        // receives it unlocked.
        const GlobalBlockLock lock(block.get());
        if (!lock.data()) throw std::bad_alloc();
        // An empty vector's data() may be null, which memcpy must not be given even for zero
        // bytes.
        if (!bytes.empty()) std::memcpy(lock.data(), bytes.data(), bytes.size());
    }
    return block.release();
}

} // namespace

Language chooseLanguage(const LanguageChoice& choice, std::string_view fileName,
                        std::string_view text, Language fallback) {
    if (choice.given) return *choice.given;
    // A name that matches no language is no error: control falls through to the guess from the
    // text.
    if (choice.byFileName)
        if (const LanguageRow* row = languageOfFileName(fileName)) return row->language;
    return guessLanguage(text, fallback);
}

void lexText(std::string_view text, Language language, TokenList& tokens) {
    lexWith(text, language, tokens);
}

void lexText(std::string_view text, Language language, TokenSink& sink) {
    lexWith(text, language, sink);
}

GlobalHandle render(OutputFormat format, const TokenList& tokens, const Style& style,
                    const RenderOptions& options) {
    const OutputFormatInfo& info = infoOf(format);
    if (info.isPicture())
        return exactBlock(
            info.encode(picture::drawPicture(tokens, style, options.scale), options.scale));
    const auto writer = info.writer(style);
    // Measured before anything is written, because the frame's opening may have to state the
    // document's size.
    const std::size_t size = writer->measure(tokens);
    return writer->writeBlock(tokens, size, frameStart(info.frame, options.title, size),
                              info.frame.after);
}

void streamDocument(OutputFormat format, std::string_view text, Language language,
                    const Style& style, OutputSink& sink, const RenderOptions& options) {
    const OutputFormatInfo& info = infoOf(format);
    if (info.isPicture()) {
        // Laid out as the tokens come; a text too large is refused before any token is made.
        const picture::Bitmap bitmap = picture::drawPicture(text, style, options.scale, [&] {
            picture::LayoutBuilder layout(style);
            lexText(text, language, layout);
            return layout.finish();
        });
        const std::vector<std::uint8_t> bytes = info.encode(bitmap, options.scale);
        sink.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        return;
    }
    const auto writer = info.writer(style);
    std::size_t size = 0;
    // First of two lexing passes: it only counts, since the opening goes out before the body.
    // Other formats skip it and pass a size of 0 to the frame.
    if (info.frame.needsSize) {
        writer->beginMeasure(text);
        lexText(text, language, *writer);
        size = writer->finish();
    }
    writer->beginStream(text, sink, frameStart(info.frame, options.title, size));
    lexText(text, language, *writer);
    // finish() must stay the left operand: it completes the document for every format, and &&
    // would skip it if needsSize were tested first. The totals matter only where the opening has
    // already stated the first pass's size.
    if (writer->finish(info.frame.after) != size && info.frame.needsSize) Output::overflow();
}

void ConversionService::convertText(std::string_view text, Language language) {
    // The kept tokens go before the text is read, so `text` must not be a view from keptText().
    releaseKept();
    lexText(text, language, kept_);
}

void ConversionService::convertText(std::string&& text, Language language) {
    releaseKept();
    // Lexing reads the adopted view, since `text` has been moved from by then.
    const std::string_view adopted = kept_.adoptText(std::move(text));
    lexText(adopted, language, kept_);
}

void checkPictureOf(std::string_view text, const Style& style, double scale) {
    picture::checkPictureText(text, style, scale);
}

picture::PictureSize pictureSize(const TokenList& tokens, const Style& style, double scale) {
    return picture::measurePicture(tokens, style, scale);
}

GlobalHandle ConversionService::renderKept(OutputFormat format, const Style& style,
                                           const RenderOptions& options) const {
    return render(format, kept_, style, options);
}

void ConversionService::releaseKept() {
    kept_.clear();
}

GlobalHandle formatSample(OutputFormat format, std::string_view text, Language language,
                          const Style& style) {
    TokenList tokens;
    lexText(text, language, tokens);
    return render(format, tokens, style);
}

} // namespace tintwell

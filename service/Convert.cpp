#include "Convert.h"

#include "lexers/CppParser.h"
#include "lexers/DelphiParser.h"

namespace tintwell {
namespace {

// The lexer of the language, run over the text into a token list or a sink.
template <class Target> void lexWith(std::string_view text, Language language, Target& target) {
    if (language == Language::Delphi) {
        DelphiParser parser;
        parser.run(text, target);
    } else {
        CppParser parser;
        parser.run(text, target);
    }
}

std::string frameStart(const Frame& frame, std::string_view title, std::size_t documentSize) {
    return frame.before ? frame.before(title, documentSize) : std::string();
}

} // namespace

void lexText(std::string_view text, Language language, TokenList& tokens) {
    lexWith(text, language, tokens);
}

void lexText(std::string_view text, Language language, TokenSink& sink) {
    lexWith(text, language, sink);
}

GlobalHandle render(OutputFormat format, const TokenList& tokens, const Style& style,
                    std::string_view title) {
    const OutputFormatInfo& info = infoOf(format);
    const auto writer = info.writer(style);
    const std::size_t size = writer->measure(tokens);
    return writer->writeBlock(tokens, size, frameStart(info.frame, title, size), info.frame.after);
}

void streamDocument(OutputFormat format, std::string_view text, Language language,
                    const Style& style, OutputSink& sink, std::string_view title) {
    const OutputFormatInfo& info = infoOf(format);
    const auto writer = info.writer(style);
    std::size_t size = 0;
    if (info.frame.needsSize) {
        writer->beginMeasure(text);
        lexText(text, language, *writer);
        size = writer->finish();
    }
    writer->beginStream(text, sink, frameStart(info.frame, title, size));
    lexText(text, language, *writer);
    if (writer->finish(info.frame.after) != size && info.frame.needsSize) Output::overflow();
}

void ConversionService::convertText(std::string_view text, Language language) {
    releaseKept();
    lexText(text, language, kept_);
}

void ConversionService::convertText(std::string&& text, Language language) {
    releaseKept();
    const std::string_view adopted = kept_.adoptText(std::move(text));
    lexText(adopted, language, kept_);
}

GlobalHandle ConversionService::renderKept(OutputFormat format, const Style& style,
                                           std::string_view title) const {
    return render(format, kept_, style, title);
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

#include "Convert.h"

#include "lexers/CppParser.h"
#include "lexers/DelphiParser.h"
#include "writers/HtmlPages.h"
#include "writers/HtmlWriter.h"
#include "writers/RtfWriter.h"
#include "writers/StyledHtmlWriter.h"

#include <cstring>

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

std::string_view viewOf(const char* text) {
    return text ? std::string_view(text, std::strlen(text)) : std::string_view();
}

// Hands a lexer's tokens straight to a writer.
template <class Writer> class WriterFeed final : public TokenSink {
public:
    explicit WriterFeed(Writer& writer) : writer_(writer) {}
    void take(Element element, std::string_view text) override { writer_.take({element, text}); }

private:
    Writer& writer_;
};

template <class Writer>
void stream(std::string_view text, Language language, OutputSink& sink,
            std::string_view prefix = {}, std::string_view suffix = {}) {
    Writer writer;
    WriterFeed<Writer> feed(writer);
    writer.beginStream(text, sink, prefix);
    lexText(text, language, feed);
    writer.finish(suffix);
}

void streamClipboardHtml(std::string_view text, Language language, OutputSink& sink) {
    TokenToStyledHtml writer;
    WriterFeed<TokenToStyledHtml> feed(writer);
    writer.beginMeasure(text);
    lexText(text, language, feed);
    const std::size_t fragment = writer.finish();
    writer.beginStream(text, sink, clipboardHtmlStart(fragment));
    lexText(text, language, feed);
    if (writer.finish(clipboardHtmlEnd()) != fragment) Output::overflow();
}

} // namespace

void lexText(std::string_view text, Language language, TokenList& tokens) {
    lexWith(text, language, tokens);
}

void lexText(std::string_view text, Language language, TokenSink& sink) {
    lexWith(text, language, sink);
}

void streamDocument(OutputFormat format, std::string_view text, Language language, OutputSink& sink,
                    std::string_view title) {
    switch (format) {
    case OutputFormat::Rtf:
        return stream<TokenToRtf>(text, language, sink);
    case OutputFormat::StyledHtml:
        return stream<TokenToStyledHtml>(text, language, sink);
    case OutputFormat::Html5:
        return stream<TokenToStyledHtml>(text, language, sink, html5PageStart(title),
                                         html5PageEnd());
    case OutputFormat::ClipboardHtml:
        return streamClipboardHtml(text, language, sink);
    case OutputFormat::Html:
        break;
    }
    stream<TokenToHtml>(text, language, sink);
}

GlobalHandle render(OutputFormat format, const TokenList& tokens, std::string_view title) {
    switch (format) {
    case OutputFormat::Rtf:
        return RenderRtf(tokens);
    case OutputFormat::StyledHtml:
        return RenderStyledHtml(tokens);
    case OutputFormat::Html5:
        return RenderHtml5(tokens, title);
    case OutputFormat::ClipboardHtml:
        return RenderClipboardHtml(tokens);
    case OutputFormat::Html:
        break;
    }
    return RenderHtml(tokens);
}

void ConversionService::convertText(const char* text, Language language) {
    convertText(viewOf(text), language);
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

GlobalHandle ConversionService::renderKeptAsHtml() const {
    return RenderHtml(kept_);
}

GlobalHandle ConversionService::renderKeptAsRtf() const {
    return RenderRtf(kept_);
}

GlobalHandle ConversionService::renderKept(OutputFormat format, std::string_view title) const {
    return render(format, kept_, title);
}

void ConversionService::releaseKept() {
    kept_.clear();
}

GlobalHandle formatSample(OutputFormat format, const char* text, Language language) {
    TokenList tokens;
    lexText(viewOf(text), language, tokens);
    return render(format, tokens);
}

GlobalHandle formatSample(std::uint8_t format, const char* text, Language language) {
    return formatSample(format == 1 ? OutputFormat::Rtf : OutputFormat::Html, text, language);
}

} // namespace tintwell

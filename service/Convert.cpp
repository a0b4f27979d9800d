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

std::string_view viewOf(const char* text) {
    return text ? std::string_view(text, std::strlen(text)) : std::string_view();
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

#include "HtmlPages.h"

#include "HtmlWriter.h"
#include "MarkupWriter.h"
#include "StyledHtmlWriter.h"
#include "Utilities.h"
#include "core/Unicode.h"

namespace tintwell {
namespace {

std::string escapedTitle(std::string_view title) {
    std::string out;
    forEachCharacter(title, [&out](char32_t c) {
        const std::string_view entity =
            c < 0x80 ? htmlEscapeOf(static_cast<unsigned char>(c)) : std::string_view();
        if (!entity.empty())
            out += entity;
        else
            appendUtf8(out, c); // an invalid byte as U+FFFD, so the page stays UTF-8
    });
    return out;
}

constexpr std::string_view clipboardHeader = "Version:0.9\r\n"
                                             "StartHTML:0000000000\r\n"
                                             "EndHTML:0000000000\r\n"
                                             "StartFragment:0000000000\r\n"
                                             "EndFragment:0000000000\r\n";
constexpr std::string_view beforeFragment =
    "<html><head><meta charset=\"utf-8\"></head><body><!--StartFragment-->";
constexpr std::string_view afterFragment = "<!--EndFragment--></body></html>";

// Writes a 10-digit offset over the zeros that follow the label.
void setOffset(std::string& block, std::string_view label, std::size_t offset) {
    const std::size_t at = block.find(label) + label.size();
    const std::string digits = std::to_string(offset);
    block.replace(at + 10 - digits.size(), digits.size(), digits);
}

} // namespace

std::string html5Page(std::string_view block, std::string_view title) {
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    page += escapedTitle(title);
    page += "</title>\n</head>\n<body>\n";
    page += block;
    page += "\n</body>\n</html>\n";
    return page;
}

std::string clipboardHtml(std::string_view fragment) {
    std::string block(clipboardHeader);
    block.reserve(block.size() + beforeFragment.size() + fragment.size() + afterFragment.size());
    const std::size_t startHtml = block.size();
    block += beforeFragment;
    const std::size_t startFragment = block.size();
    block += fragment;
    const std::size_t endFragment = block.size();
    block += afterFragment;
    setOffset(block, "StartHTML:", startHtml);
    setOffset(block, "EndHTML:", block.size());
    setOffset(block, "StartFragment:", startFragment);
    setOffset(block, "EndFragment:", endFragment);
    return block;
}

GlobalHandle RenderHtml5(const TokenList& tokens, std::string_view title) {
    return toGlobalBlock(html5Page(StyledHtmlWriter().document(tokens), title));
}

GlobalHandle RenderClipboardHtml(const TokenList& tokens) {
    return toGlobalBlock(clipboardHtml(StyledHtmlWriter().document(tokens)));
}

} // namespace tintwell

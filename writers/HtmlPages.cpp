/*
 * Builds the text that goes before the styled block in a web page and in the clipboard's HTML. The
 * clipboard start needs the fragment's size in advance, because its header holds offsets to places
 * after the fragment. A caller writes the start, exactly that many bytes, and then the matching
 * end constant.
 */
#include "HtmlPages.h"

#include "TokenToHtml.h"
#include "Utilities.h"
#include "core/Unicode.h"

namespace tintwell {
namespace {

std::string escapedTitle(std::string_view title) {
    std::string out;
    forEachCharacter(title, [&out](char32_t c) {
        // Only ASCII characters are looked up for an entity; the others are written as UTF-8.
        const std::string_view entity =
            c < 0x80 ? htmlEscapeOf(static_cast<unsigned char>(c)) : std::string_view();
        if (!entity.empty())
            out += entity;
        else
            appendUtf8(out, c); // an invalid byte as U+FFFD, so the page stays UTF-8
    });
    return out;
}

// The fixed width of ten digits keeps the header's length independent of the offsets, so they can
// be computed before they are filled in.
constexpr std::string_view clipboardHeader = "Version:0.9\r\n"
                                             "StartHTML:0000000000\r\n"
                                             "EndHTML:0000000000\r\n"
                                             "StartFragment:0000000000\r\n"
                                             "EndFragment:0000000000\r\n";
constexpr std::string_view beforeFragment =
    "<html><head><meta charset=\"utf-8\"></head><body><!--StartFragment-->";

// Writes a 10-digit offset over the zeros that follow the label.
void setOffset(std::string& header, std::string_view label, std::size_t offset) {
    // Digits are right-aligned: 172 replaces the last three zeros. An offset must fit in ten
    // digits, or it would run into the label.
    const std::size_t at = header.find(label) + label.size();
    const std::string digits = std::to_string(offset);
    header.replace(at + 10 - digits.size(), digits.size(), digits);
}

} // namespace

std::string html5PageStart(std::string_view title) {
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           escapedTitle(title) + "</title>\n</head>\n<body>\n";
}

std::string clipboardHtmlStart(std::size_t fragmentSize) {
    std::string start(clipboardHeader);
    // The header is 105 bytes and the part before the fragment 67. A fragment of 100 bytes gives
    // StartHTML 105, StartFragment 172, EndFragment 272 and, with 32 bytes after it, EndHTML 304.
    const std::size_t startFragment = start.size() + beforeFragment.size();
    const std::size_t endFragment = startFragment + fragmentSize;
    setOffset(start, "StartHTML:", start.size());
    setOffset(start, "EndHTML:", endFragment + clipboardHtmlEnd.size());
    setOffset(start, "StartFragment:", startFragment);
    setOffset(start, "EndFragment:", endFragment);
    return start += beforeFragment;
}

} // namespace tintwell

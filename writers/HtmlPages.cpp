/*
 * Builds the text put around a styled block, for a web page or for the clipboard, and an HTML
 * fragment that carries a PNG inline as base64. The clipboard's start is worked out from the
 * fragment's size alone, before the fragment is joined to it. Its offsets therefore hold only if
 * exactly that many bytes follow, and then clipboardHtmlEnd, whose length is counted in EndHTML.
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
        // Only ASCII is looked up, as the cast would fold a larger character onto another: U+013C
        // would become 0x3C, the less-than sign.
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

// Writes a 10-digit offset over the zeros that follow the label.
void setOffset(std::string& header, std::string_view label, std::size_t offset) {
    const std::size_t at = header.find(label) + label.size();
    const std::string digits = std::to_string(offset);
    // Right-aligned in the zeros: 105 replaces the last three of the ten. The header keeps its
    // length, so offsets computed from it stay true; an offset may have at most 10 digits.
    header.replace(at + 10 - digits.size(), digits.size(), digits);
}

void appendBase64(std::string& out, std::span<const std::uint8_t> bytes) {
    constexpr std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            out += digits[v >> shift & 0x3F];
    }
    const std::size_t left = bytes.size() - i;
    if (left == 0) return;
    // The missing bytes count as zero bits, and padding fills the group to four characters: the
    // single byte 0x4D gives "TQ==".
    const std::uint32_t v = bytes[i] << 16 | (left == 2 ? bytes[i + 1] << 8 : 0);
    out += digits[v >> 18 & 0x3F];
    out += digits[v >> 12 & 0x3F];
    out += left == 2 ? digits[v >> 6 & 0x3F] : '=';
    out += '=';
}

} // namespace

std::string pictureFragment(std::span<const std::uint8_t> png, int cssWidth, int cssHeight) {
    std::string out = "<img width=\"" + std::to_string(cssWidth) + "\" height=\"" +
                      std::to_string(cssHeight) + "\" src=\"data:image/png;base64,";
    // Four characters for each started group of three bytes, and two for the closing quote and
    // bracket.
    out.reserve(out.size() + (png.size() + 2) / 3 * 4 + 2);
    appendBase64(out, png);
    return out += "\">";
}

std::string html5PageStart(std::string_view title) {
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           escapedTitle(title) + "</title>\n</head>\n<body>\n";
}

std::string clipboardHtmlStart(std::size_t fragmentSize) {
    std::string start(clipboardHeader);
    const std::size_t startFragment = start.size() + beforeFragment.size();
    const std::size_t endFragment = startFragment + fragmentSize;
    // Here start is still the bare header of 105 bytes, which is where the HTML begins;
    // beforeFragment may be appended only after this.
    setOffset(start, "StartHTML:", start.size());
    setOffset(start, "EndHTML:", endFragment + clipboardHtmlEnd.size());
    setOffset(start, "StartFragment:", startFragment);
    setOffset(start, "EndFragment:", endFragment);
    return start += beforeFragment;
}

} // namespace tintwell

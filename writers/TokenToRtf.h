// The RTF writer: one font, a colour table with one entry per element, and per token the
// control words of its element's format; line ends become paragraph marks, characters from
// U+0080 Unicode control words, so the document is pure ASCII and reads alike everywhere.
#pragma once

#include "TokenToOutput.h"

namespace tintwell {

class TokenToRtf final : public TokenToOutput {
public:
    explicit TokenToRtf(const Style& style);

private:
    ElementMarkup elementMarkup(Element element, const ElementFormat& format) const override;
    ElementMarkup lineNumberMarkup() const override;
    ElementMarkup highlightMarkup() const override;
    std::string header() const override;
    std::string trailer() const override { return "\\par }"; }
    std::string_view escapeOf(unsigned char byte) const override;
    void appendCharacter(Output& out, char32_t character) const override;
    std::string_view lineEndOf(char) const override { return "\\par \r\n"; }
    std::string_view pairEndOf(char byte) const override { return byte == '\r' ? "\r" : "\n"; }

    // Colour-table numbers of the look's colours, 0 when absent; the elements' are 1 to 6.
    int lineNumberColor_ = 0;
    int backgroundColor_ = 0;
    // The highlighted lines' colour follows the look's.
    int highlightNumber() const;
};

// "\redR\greenG\blueB" of the colour's current value, without the closing semicolon.
std::string RtfColorEntry(TColor color);

// A font name as the font table can hold it: the characters that would end or break the
// entry (backslash, braces, semicolon, control characters) dropped, characters from U+0080
// as Unicode control words; the default font when nothing is left.
std::string rtfFontName(std::string_view name);

} // namespace tintwell

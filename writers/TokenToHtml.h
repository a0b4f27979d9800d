// The HTML writer of the plain-text clipboard: each token in <b>, <i>, <u> and
// <font color=rrggbb> as its element's format asks, the whole document inside one <pre>
// element and pure ASCII (characters from U+0080 as decimal references).
#pragma once

#include "TokenToOutput.h"

namespace tintwell {

class TokenToHtml final : public TokenToOutput {
public:
    explicit TokenToHtml(const Style& style);

private:
    ElementMarkup elementMarkup(Element element, const ElementFormat& format) const override;
    ElementMarkup lineNumberMarkup() const override;
    ElementMarkup highlightMarkup() const override;
    std::string header() const override { return "<pre>"; }
    std::string trailer() const override { return "</pre>"; }
    std::string_view escapeOf(unsigned char byte) const override;
    void appendCharacter(Output& out, char32_t character) const override;
    std::string_view lineEndOf(char byte) const override { return byte == '\r' ? "\r" : "\n"; }
    std::string_view pairEndOf(char byte) const override { return lineEndOf(byte); }
};

// Six lowercase hexadecimal digits rrggbb of an RGB value 0x00BBGGRR.
std::string htmlRgb(std::uint32_t bgr);
// The same of a colour's current value.
std::string HtmlColor(TColor color);

// &, < and > as entities, or empty for every other byte.
std::string_view htmlEscapeOf(unsigned char byte);

} // namespace tintwell

// The styled HTML writer: one <pre style> block with inline styles only (mail clients drop
// style elements and classes), one <span style> per run of an element that looks different
// from Normal, every colour explicit, the text UTF-8 with line ends made LF.
#pragma once

#include "TokenToOutput.h"

namespace tintwell {

class TokenToStyledHtml final : public TokenToOutput {
public:
    explicit TokenToStyledHtml(const Style& style);

private:
    ElementMarkup elementMarkup(Element element, const ElementFormat& format) const override;
    ElementMarkup lineNumberMarkup() const override;
    ElementMarkup highlightMarkup() const override;
    std::string header() const override;
    std::string trailer() const override { return "</pre>"; }
    std::string_view escapeOf(unsigned char byte) const override;
    void appendCharacter(Output& out, char32_t character) const override;
    std::string_view lineEndOf(char) const override { return "\n"; }
    std::string_view pairEndOf(char) const override { return {}; }
};

// A font name as a CSS string inside a double-quoted style attribute, quotes included.
std::string cssFontName(std::string_view name);

} // namespace tintwell

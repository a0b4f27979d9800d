// The HTML writer: each token in <b>, <i>, <u> and <font color=rrggbb> as its element's
// format asks, the text escaped for HTML, the whole document inside one <pre> element.
#pragma once

#include "TokenToOutput.h"

namespace tintwell {

class TokenToHtml final : public TokenToOutput {
public:
    explicit TokenToHtml(PieceList* pieces);

    void OpenFormat(const TokenView& token) override;
    void CloseFormat(const TokenView& token) override;
    std::string EscapeText(std::string_view text) override;

    const MarkupTable& markup() const { return markup_; }

protected:
    void appendEscaped(std::string_view text) override;

private:
    MarkupTable markup_;
};

// Six lowercase hexadecimal digits rrggbb of the colour's current value.
std::string HtmlColor(TColor color);

// The HTML document of the tokens, in a new block that the caller owns.
GlobalHandle RenderHtml(const TokenList& tokens);

} // namespace tintwell

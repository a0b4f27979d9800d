// The RTF writer: one monospaced font, a colour table with one entry per element, and per
// token the control words of its element's format; line ends become paragraph marks.
#pragma once

#include "TokenToOutput.h"

namespace tintwell {

class TokenToRtf final : public TokenToOutput {
public:
    explicit TokenToRtf(PieceList* pieces);

    void OpenFormat(const TokenView& token) override;
    void CloseFormat(const TokenView& token) override;
    std::string EscapeText(std::string_view text) override;

    const MarkupTable& markup() const { return markup_; }

protected:
    void appendEscaped(std::string_view text) override;

private:
    MarkupTable markup_;
};

// "\redR\greenG\blueB" of the colour's current value, without the closing semicolon.
std::string RtfColorEntry(TColor color);

// The RTF document of the tokens, in a new block that the caller owns.
GlobalHandle RenderRtf(const TokenList& tokens);

} // namespace tintwell

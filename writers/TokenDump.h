// The tokens format: one line per token, the letter code of its element ("NK#C/P"), a space,
// and its text with backslash, CR, LF and TAB as \\ \r \n \t and every other byte below 0x20,
// 0x7F and every byte from 0x80 up as \xHH (lowercase); each line ends with LF. Tests and
// other tools read this format, so it stays exactly as it is. The style plays no part.
#pragma once

#include "DocumentWriter.h"
#include "Output.h"
#include "core/Style.h"

#include <memory>

namespace tintwell {

class TokenDump final : public DocumentWriter {
public:
    explicit TokenDump(const Style&) {}

    std::size_t measure(const TokenList& tokens) override;
    GlobalHandle writeBlock(const TokenList& tokens, std::size_t measured,
                            std::string_view prefix = {}, std::string_view suffix = {}) override;
    void beginStream(std::string_view text, OutputSink& sink,
                     std::string_view prefix = {}) override;
    void beginMeasure(std::string_view text) override;
    void take(Element element, std::string_view text) override;
    std::size_t finish(std::string_view suffix = {}) override;

private:
    void writeAll(const TokenList& tokens);

    std::unique_ptr<char[]> buffer_;
    Output out_;
    std::size_t prefixSize_ = 0;
};

} // namespace tintwell

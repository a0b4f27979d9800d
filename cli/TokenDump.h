// The tokens format: one line per token, the letter code of its element ("NK#C/P"), a space,
// and its text with backslash, CR, LF and TAB as \\ \r \n \t and every other byte below 0x20,
// 0x7F and every byte from 0x80 up as \xHH (lowercase); each line ends with LF. Tests and
// other tools read this format, so it stays exactly as it is.
#pragma once

#include "core/Token.h"
#include "writers/TokenToOutput.h"

#include <memory>

namespace tintwell::cli {

// Writes the line of each token it takes through a sink, in blocks of a bounded buffer.
class TokenDump final : public TokenSink {
public:
    explicit TokenDump(OutputSink& sink);

    void take(Element element, std::string_view text) override;
    // Hands the rest to the sink.
    void finish() { out_.flush(); }

private:
    std::unique_ptr<char[]> buffer_;
    Output out_;
};

} // namespace tintwell::cli

// What every format's writer does with the tokens of one text: measures their document, writes
// it between a prefix and a suffix into one block of exactly that size, or streams it through a
// bounded buffer as a lexer hands the tokens on (take() of the sink). Each writer is given the
// style it renders with when it is made.
#pragma once

#include "Output.h"
#include "core/GlobalMemory.h"
#include "core/LineMarks.h"
#include "core/TextWalk.h"
#include "core/Token.h"

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

namespace tintwell {

class DocumentWriter : public TokenSink {
public:
    DocumentWriter() = default;
    DocumentWriter(const DocumentWriter&) = delete;
    DocumentWriter& operator=(const DocumentWriter&) = delete;
    virtual ~DocumentWriter() = default;

    // The length of the tokens' document.
    virtual std::size_t measure(const TokenList& tokens) = 0;
    // The document measured last, between a prefix and a suffix, in one exactly sized block
    // with a NUL, which the caller owns. Throws std::bad_alloc when the block cannot be had.
    virtual GlobalHandle writeBlock(const TokenList& tokens, std::size_t measured,
                                    std::string_view prefix = {}, std::string_view suffix = {}) = 0;

    // Streaming: the tokens of `text` are given one by one, in order, to take(); the document
    // leaves through `sink` in blocks of a bounded buffer, between a prefix and a suffix.
    // `text` is the whole text the tokens cover.
    virtual void beginStream(std::string_view text, OutputSink& sink,
                             std::string_view prefix = {}) = 0;
    // The same walk writing nowhere, for the document's length.
    virtual void beginMeasure(std::string_view text) = 0;
    // Ends the document, hands the rest to the sink and returns the document's length
    // (without prefix and suffix).
    virtual std::size_t finish(std::string_view suffix = {}) = 0;

    // The first line's number and the lines to highlight, for the documents that follow;
    // a writer that marks no lines ignores them.
    virtual void markLines(const LineMarks&) {}
    // Streaming and measuring read the text's bytes from 0x80 up as `encoding` says (UTF-8
    // unless told); false, and nothing changed, for a writer that reads only UTF-8.
    virtual bool readAs(TextEncoding encoding) { return encoding == TextEncoding::Utf8; }

    // Each full buffer is one write to the sink: a document of megabytes costs markedly less
    // in a few hundred kibibytes at a time than in tens.
    static constexpr std::size_t streamBufferSize = 256 * 1024;

protected:
    // A block of `measured` bytes between the prefix and the suffix, and a NUL; `write` fills
    // the middle through the Output it is given, which refuses to write past it.
    template <class Write>
    static GlobalHandle framedBlock(std::size_t measured, std::string_view prefix,
                                    std::string_view suffix, Output& out, Write write) {
        const std::size_t total = prefix.size() + measured + suffix.size();
        GlobalBlock block(globalmem::allocate(total + 1));
        if (!block) throw std::bad_alloc();
        {
            GlobalBlockLock lock(block.get());
            char* at = lock.chars();
            if (!at) throw std::bad_alloc();
            if (!prefix.empty()) std::memcpy(at, prefix.data(), prefix.size());
            out.writeInto(at + prefix.size(), measured);
            write();
            if (out.size() != measured) Output::overflow();
            if (!suffix.empty())
                std::memcpy(at + prefix.size() + measured, suffix.data(), suffix.size());
            at[total] = '\0';
        }
        return block.release();
    }
};

} // namespace tintwell

/*
 * Wraps source text in a Markdown code block in one pass: the fence's length and the line end are
 * taken from the source first, then the parts are joined in order.
 */
#include "MarkdownBlock.h"

#include "TokenToStyledHtml.h"

#include <algorithm>

namespace tintwell {
namespace {

std::size_t longestBacktickRun(std::string_view text) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (char c : text) {
        run = c == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

std::string_view firstLineEnd(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return "\r\n";
    if (text.substr(at, 2) == "\r\n") return "\r\n";
    return text.substr(at, 1);
}

} // namespace

std::string markdownCodeBlock(std::string_view source, Language language) {
    // A run of four backticks in the source gives a fence of five.
    const std::string fence(std::max<std::size_t>(3, longestBacktickRun(source) + 1), '`');
    const std::string_view lineEnd = firstLineEnd(source);
    std::string block = fence;
    block += codeLanguageName(language);
    block += lineEnd;
    block += source;
    // The closing fence must start its own line; an empty source already has one.
    if (!source.empty() && source.back() != '\n' && source.back() != '\r') block += lineEnd;
    block += fence;
    block += lineEnd;
    return block;
}

} // namespace tintwell

#include "Dedent.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace tintwell {
namespace {

std::size_t stopOf(int tabWidth) {
    return tabWidth > 0 ? static_cast<std::size_t>(tabWidth) : dedentKeptTabWidth;
}

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The line from `from` up to its line end (not included).
std::string_view lineAt(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && !isLineEnd(text[end]))
        ++end;
    return text.substr(from, end - from);
}

// The line end at `at`: CR LF, CR or LF; empty at the end of the text.
std::string_view lineEndAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {};
    const std::size_t length =
        text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    return text.substr(at, length);
}

// The line's indent in columns; none for a line of nothing but spaces and tabs.
std::optional<std::size_t> indentOf(std::string_view line, std::size_t stop) {
    std::size_t column = 0;
    for (const char c : line) {
        if (c == ' ')
            ++column;
        else if (c == '\t')
            column += stop - column % stop;
        else
            return column;
    }
    return std::nullopt;
}

// The line with its first `columns` columns of indent taken away.
void appendDedented(std::string& out, std::string_view line, std::size_t columns,
                    std::size_t stop) {
    std::size_t column = 0;
    std::size_t i = 0;
    for (; i < line.size() && column < columns && (line[i] == ' ' || line[i] == '\t'); ++i)
        column += line[i] == ' ' ? 1 : stop - column % stop;
    // A tab that went past the shared indent: the columns beyond it stay, as spaces.
    if (column > columns) out.append(column - columns, ' ');
    out.append(line.substr(i));
}

} // namespace

std::size_t sharedIndent(std::string_view text, int tabWidth) {
    const std::size_t stop = stopOf(tabWidth);
    std::size_t shared = std::numeric_limits<std::size_t>::max();
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view line = lineAt(text, at);
        if (const auto indent = indentOf(line, stop)) shared = std::min(shared, *indent);
        at += line.size();
        at += lineEndAt(text, at).size();
    }
    return shared == std::numeric_limits<std::size_t>::max() ? 0 : shared;
}

std::string removeSharedIndent(std::string_view text, int tabWidth) {
    const std::size_t shared = sharedIndent(text, tabWidth);
    if (shared == 0) return std::string(text);
    const std::size_t stop = stopOf(tabWidth);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view line = lineAt(text, at);
        appendDedented(out, line, shared, stop);
        at += line.size();
        const std::string_view end = lineEndAt(text, at);
        out.append(end);
        at += end.size();
    }
    return out;
}

} // namespace tintwell

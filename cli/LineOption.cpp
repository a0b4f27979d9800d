/*
 * Turns option text into line numbers, ranges, a frame kind, a padding or a title, with an empty
 * optional as the sign of refusal. parseLineNumber is the base: ranges and padding read their
 * digits through it, so its limits hold for them too.
 */
#include "LineOption.h"

#include "InputText.h"
#include "core/Ascii.h"

#include <algorithm>

namespace tintwell::cli {

std::optional<std::size_t> parseLineNumber(std::string_view value) {
    // Nine digits reach at most 999,999,999, so the sum below cannot overflow; leading zeros count
    // towards the nine.
    if (value.empty() || value.size() > 9) return std::nullopt;
    std::size_t number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    return number;
}

std::optional<std::vector<LineRange>> parseLineRanges(std::string_view value) {
    std::vector<LineRange> ranges;
    while (true) {
        const std::size_t comma = value.find(',');
        const std::string_view item = value.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto first = parseLineNumber(item.substr(0, dash));
        // Without a dash "3" becomes 3 to 3; "5-7-9" leaves "7-9" as the last number, which its
        // dash refuses.
        const auto last =
            dash == std::string_view::npos ? first : parseLineNumber(item.substr(dash + 1));
        // An empty item, as in "3,,5" or after a trailing comma, has no first number and refuses
        // the whole list.
        if (!first || !last || *last < *first) return std::nullopt;
        ranges.push_back({*first, *last});
        if (comma == std::string_view::npos) return ranges;
        value.remove_prefix(comma + 1);
    }
}

std::optional<picture::FrameKind> parseFrame(std::string_view value) {
    if (equalsIgnoringCase(value, "none")) return picture::FrameKind::None;
    if (equalsIgnoringCase(value, "window")) return picture::FrameKind::Window;
    return std::nullopt;
}

std::optional<int> parsePadding(std::string_view value) {
    const auto cells = parseLineNumber(value);
    if (!cells || *cells > static_cast<std::size_t>(picture::mostPadding)) return std::nullopt;
    return static_cast<int>(*cells);
}

std::optional<std::string> parseTitle(std::string_view value) {
    const bool control = std::ranges::any_of(value, [](char c) {
        // A signed char from 0x80 up would be negative and pass for a control character.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
    if (control) return std::nullopt;
    return argumentAsUtf8(value);
}

} // namespace tintwell::cli

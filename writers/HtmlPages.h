// The styled block framed for its two destinations: a complete web page, and the
// clipboard's "HTML Format" with its header of byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tintwell {

// What comes before the block in a complete UTF-8 page whose title is the given text, and
// what follows it.
std::string html5PageStart(std::string_view title);
inline constexpr std::string_view html5PageEnd = "\n</body>\n</html>\n";

// What comes before a fragment of this many bytes in the clipboard's HTML: the header,
// whose offsets count bytes from the start of the whole (EndHTML is its length), and the
// document up to the fragment.
std::string clipboardHtmlStart(std::size_t fragmentSize);
// What follows the fragment there.
inline constexpr std::string_view clipboardHtmlEnd = "<!--EndFragment--></body></html>";

// A fragment holding only a PNG picture, shown at the given size in CSS pixels: browsers
// show a pasted PNG at its pixels' size, twice too large for one drawn at twice the density.
std::string pictureFragment(std::span<const std::uint8_t> png, int cssWidth, int cssHeight);

} // namespace tintwell

// The styled block framed for its two destinations: a complete web page, and the
// clipboard's "HTML Format" with its header of byte offsets.
#pragma once

#include "core/GlobalMemory.h"
#include "core/Token.h"

#include <string>
#include <string_view>

namespace tintwell {

// A complete UTF-8 page whose title is the given text (escaped) and whose body is the block.
std::string html5Page(std::string_view block, std::string_view title);

// The clipboard's HTML block around a fragment: the header's offsets count bytes from the
// start of the block; EndHTML is its whole length.
std::string clipboardHtml(std::string_view fragment);

// The tokens' styled block as a page or as the clipboard's HTML, in a new block that the
// caller owns.
GlobalHandle RenderHtml5(const TokenList& tokens, std::string_view title);
GlobalHandle RenderClipboardHtml(const TokenList& tokens);

} // namespace tintwell

// The clipboard opened for a window, closed with the object.
#pragma once

#include "core/GlobalMemory.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tintwell {

class ClipboardSession {
public:
    // Another program may hold the clipboard for a moment: keep trying for `patience`,
    // answering the messages other programs send us meanwhile (the holder may be waiting for
    // us to render a format).
    explicit ClipboardSession(HWND owner,
                              std::chrono::milliseconds patience = std::chrono::milliseconds(500));
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ~ClipboardSession() { Close(); }

    bool IsOpen() const { return open_; }
    void Close();

    // Text is on offer (CF_UNICODETEXT or CF_TEXT), though it may hold no character.
    bool HasText() const;
    // The text (CF_UNICODETEXT) as UTF-8, up to its NUL and never beyond its block; empty
    // when there is none.
    std::string Text() const;
    // Every byte of a format's block; empty when the format is not there.
    std::vector<std::uint8_t> Bytes(UINT format) const;
    // Offers a format without data: its owner renders it when a program asks for it.
    static void Announce(UINT format);
    // Hands a block to the clipboard, which owns it from then on; when the clipboard refuses
    // it, the block stays with the caller. A WM_RENDERFORMAT handler calls this without a
    // session: the system holds the clipboard open for it.
    static bool HandOver(UINT format, GlobalBlock& block);

private:
    bool open_ = false;
};

// A UTF-8 text as a clipboard block: NUL-terminated UTF-16 for CF_UNICODETEXT, and in the
// system's code page for CF_TEXT (characters it lacks become its default character). Throw
// std::bad_alloc when there is no memory for the block.
GlobalBlock UnicodeTextBlock(std::string_view utf8);
GlobalBlock CodePageTextBlock(std::string_view utf8);

} // namespace tintwell

// Another program's view of the clipboard: puts text on it with its own window as the owner,
// reads formats (which makes a delayed-rendering owner render them), empties or holds it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <windows.h>

namespace tintwell::test {

class ClipboardClient {
public:
    using Bytes = std::vector<std::uint8_t>;

    ClipboardClient();
    ClipboardClient(const ClipboardClient&) = delete;
    ClipboardClient& operator=(const ClipboardClient&) = delete;
    ~ClipboardClient();

    HWND Window() const { return window_; }

    // Empties the clipboard and puts `text` as CF_TEXT (no text at all when empty).
    bool PutText(const std::string& text);
    // Empties the clipboard and puts `text` as CF_UNICODETEXT only, as a Unicode program does.
    bool PutUnicodeText(std::u16string_view text);
    // Empties the clipboard and puts each block as its format (nothing at all when none), as
    // a program copying a picture or files does.
    bool Put(const std::vector<std::pair<UINT, Bytes>>& blocks);
    bool Empty();
    // The bytes of a format up to its first NUL; empty when the format is not there.
    std::optional<std::string> Read(UINT format);
    // Every byte of a format's block, as a picture's reader takes it.
    std::optional<std::vector<std::uint8_t>> ReadBytes(UINT format);
    // The formats on offer, without the ones the system makes up from CF_TEXT.
    std::set<UINT> OfferedFormats();
    // Every format on offer, the ones the system makes up included, with its block's bytes;
    // no bytes for a format held as a GDI object.
    std::map<UINT, std::optional<Bytes>> Contents();

    // Keeps the clipboard open, as a program in the middle of a copy would.
    bool Hold();
    void Release();

    static UINT RtfFormat();
    static UINT HtmlFormat();
    static UINT PngFormat();
    // The CF_UNICODETEXT text up to its NUL; empty when there is none.
    std::optional<std::u16string> ReadUnicode();

private:
    bool Open();

    HWND window_;
    bool held_ = false;
};

} // namespace tintwell::test

/*
 * Reads and writes the Windows clipboard for tests, as a separate window beside the program.
 * Reading and writing methods open the clipboard, copy data in or out and close it again before
 * returning. Hold is the exception: it leaves the clipboard open until Release or the destructor.
 * Do not read or write in between, since those methods end by closing it.
 */
#include "ClipboardClient.h"

#include "TintwellProcess.h"

#include <cstring>
#include <stdexcept>

namespace tintwell::test {

// The predefined STATIC class needs no registration. The window is never shown; it exists because
// SetClipboardData needs an owner window, which EmptyClipboard takes from OpenClipboard.
ClipboardClient::ClipboardClient()
    : window_(CreateWindowExA(0, "STATIC", "clipboard client", 0, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr)) {
    if (!window_) throw std::runtime_error("cannot create the clipboard client's window");
}

ClipboardClient::~ClipboardClient() {
    Release();
    DestroyWindow(window_);
}

UINT ClipboardClient::RtfFormat() {
    return RegisterClipboardFormatA("Rich Text Format");
}

UINT ClipboardClient::HtmlFormat() {
    return RegisterClipboardFormatA("HTML Format");
}

UINT ClipboardClient::PngFormat() {
    return RegisterClipboardFormatA("PNG");
}

// Gives nothing if the clipboard cannot be opened or holds no such text. GlobalSize may exceed the
// size asked for, so the text ends at the first NUL, or at the block's end if there is none.
std::optional<std::u16string> ClipboardClient::ReadUnicode() {
    if (!Open()) return std::nullopt;
    std::optional<std::u16string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const char16_t*>(GlobalLock(data))) {
            const std::u16string_view all(p, GlobalSize(data) / sizeof(char16_t));
            text.emplace(all.substr(0, all.find(u'\0')));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool ClipboardClient::Open() {
    // The other side may have it open for a moment.
    return waitUntil([this] { return OpenClipboard(window_) != FALSE; }, 2000ms);
}

bool ClipboardClient::PutText(const std::string& text) {
    if (!Open()) return false;
    EmptyClipboard();
    bool ok = true;
    // For empty text the clipboard is just left empty, and that counts as success.
    if (!text.empty()) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        ok = block != nullptr;
        if (ok) {
            std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
            GlobalUnlock(block);
            ok = SetClipboardData(CF_TEXT, block) != nullptr;
            // Once SetClipboardData succeeds the system owns the block; it is freed here only on
            // failure.
            if (!ok) GlobalFree(block);
        }
    }
    CloseClipboard();
    return ok;
}

bool ClipboardClient::PutUnicodeText(std::u16string_view text) {
    if (!Open()) return false;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    // The zeroed block supplies the terminator, as a view need not have one: three characters take
    // 8 bytes, of which 6 are copied. Empty text still places a block, unlike in PutText.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    bool ok = block != nullptr;
    if (ok) {
        std::memcpy(GlobalLock(block), text.data(), text.size() * sizeof(char16_t));
        GlobalUnlock(block);
        ok = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        if (!ok) GlobalFree(block);
    }
    CloseClipboard();
    return ok;
}

// Offers several formats in one opening. A block that fails makes the result false, but the
// remaining ones are still placed.
bool ClipboardClient::Put(const std::vector<std::pair<UINT, Bytes>>& blocks) {
    if (!Open()) return false;
    EmptyClipboard();
    bool ok = true;
    for (const auto& [format, bytes] : blocks) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (!block) {
            ok = false;
            continue;
        }
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        if (SetClipboardData(format, block)) continue;
        GlobalFree(block);
        ok = false;
    }
    CloseClipboard();
    return ok;
}

bool ClipboardClient::Empty() {
    if (!Open()) return false;
    const bool ok = EmptyClipboard() != FALSE;
    CloseClipboard();
    return ok;
}

std::optional<std::string> ClipboardClient::Read(UINT format) {
    if (!Open()) return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(format)) {
        if (const auto* p = static_cast<const char*>(GlobalLock(data))) {
            const std::size_t size = GlobalSize(data);
            const void* nul = std::memchr(p, '\0', size);
            text.emplace(p, nul ? static_cast<const char*>(nul) - p : size);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Gives the whole block, NULs included; it can be longer than the data its owner wrote, because
// GlobalSize may be rounded up.
std::optional<std::vector<std::uint8_t>> ClipboardClient::ReadBytes(UINT format) {
    if (!Open()) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (HANDLE data = GetClipboardData(format)) {
        if (const auto* p = static_cast<const std::uint8_t*>(GlobalLock(data))) {
            bytes.emplace(p, p + GlobalSize(data));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return bytes;
}

std::set<UINT> ClipboardClient::OfferedFormats() {
    std::set<UINT> formats;
    if (!Open()) return formats;
    // Windows derives these three from CF_TEXT by itself, so PutText("a") reports CF_TEXT alone.
    // CF_UNICODETEXT is left out even if it was placed explicitly.
    for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f))
        if (f != CF_LOCALE && f != CF_OEMTEXT && f != CF_UNICODETEXT) formats.insert(f);
    CloseClipboard();
    return formats;
}

namespace {

// These handles are GDI objects, not global memory, so GlobalLock must not be used on them.
bool heldAsGdiObject(UINT format) {
    switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
    case CF_ENHMETAFILE:
    case CF_DSPBITMAP:
    case CF_DSPENHMETAFILE:
        return true;
    default:
        return false;
    }
}

} // namespace

std::map<UINT, std::optional<ClipboardClient::Bytes>> ClipboardClient::Contents() {
    std::map<UINT, std::optional<Bytes>> contents;
    if (!Open()) return contents;
    for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) {
        // The entry is made before any reading, so a format whose bytes cannot be had is still
        // listed, without a value.
        std::optional<Bytes>& bytes = contents[f];
        HANDLE data = heldAsGdiObject(f) ? nullptr : GetClipboardData(f);
        if (const auto* p = data ? static_cast<const std::uint8_t*>(GlobalLock(data)) : nullptr) {
            bytes.emplace(p, p + GlobalSize(data));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return contents;
}

bool ClipboardClient::Hold() {
    held_ = Open();
    return held_;
}

// Does nothing unless Hold succeeded, so the destructor can call it after an earlier Release.
void ClipboardClient::Release() {
    if (held_) CloseClipboard();
    held_ = false;
}

} // namespace tintwell::test

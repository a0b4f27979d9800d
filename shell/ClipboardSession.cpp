/*
 * Opens the clipboard with retries, reads text or raw bytes from it, and puts formats on it,
 * either promised without data or as filled global memory blocks. Reads give nothing while the
 * session is not open. The block makers turn UTF-8 into NUL-terminated text, which HandOver then
 * passes to the system.
 */
#include "ClipboardSession.h"

#include "core/Unicode.h"
#include "forms/WideText.h"

#include <cstring>
#include <new>

namespace tintwell {

namespace {

// Lets the messages that other threads and programs send us run, without taking posted
// input out of the queue.
void answerSentMessages(DWORD waitMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_SENDMESSAGE);
    MSG msg;
    // Sent messages are delivered inside this call, so msg itself is not looked at.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

} // namespace

ClipboardSession::ClipboardSession(HWND owner, std::chrono::milliseconds patience) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + patience;
    for (;;) {
        // Tried before the deadline is checked, so a patience of zero still makes one attempt.
        open_ = OpenClipboard(owner) != FALSE;
        if (open_ || clock::now() >= deadline) break;
        answerSentMessages(25);
    }
}

void ClipboardSession::Close() {
    if (open_) CloseClipboard();
    open_ = false;
}

bool ClipboardSession::HasText() const {
    return open_ && (IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE ||
                     IsClipboardFormatAvailable(CF_TEXT) != FALSE);
}

std::string ClipboardSession::Text() const {
    if (!open_) return {};
    // The system offers every text as Unicode, converting it when a program gave only the
    // text of its code page; the code page's text would have lost what it cannot hold.
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    GlobalBlockLock lock(data);
    if (!lock.data()) return {};
    const auto* units = static_cast<const char16_t*>(lock.data());
    // The block may be larger than its text, so the text ends at the first NUL; without one, find
    // gives npos and substr takes the whole block.
    const std::size_t capacity = GlobalSize(data) / sizeof(char16_t);
    const std::u16string_view all(units, capacity);
    return utf16ToUtf8(all.substr(0, all.find(u'\0')));
}

std::vector<std::uint8_t> ClipboardSession::Bytes(UINT format) const {
    if (!open_) return {};
    HANDLE data = GetClipboardData(format);
    if (!data) return {};
    GlobalBlockLock lock(data);
    if (!lock.data()) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(lock.data());
    return {bytes, bytes + GlobalSize(data)};
}

void ClipboardSession::Announce(UINT format) {
    // Null data makes the system ask the clipboard's owner with WM_RENDERFORMAT once a program
    // wants the format.
    SetClipboardData(format, nullptr);
}

bool ClipboardSession::HandOver(UINT format, GlobalBlock& block) {
    // An empty block stops here, as its null handle would announce the format instead of filling
    // it. A block the system refuses stays the caller's.
    if (!block || !SetClipboardData(format, block.get())) return false;
    block.release(); // the clipboard owns it now
    return true;
}

namespace {

GlobalBlock blockOf(const void* bytes, std::size_t size, std::size_t terminator) {
    GlobalBlock block(globalmem::allocate(size + terminator));
    if (!block) throw std::bad_alloc();
    {
        // The inner scope ends the lock before the block is returned, as the clipboard needs it
        // unlocked. Two UTF-16 units make 4 bytes plus a terminator of 2, so 6.
        const GlobalBlockLock lock(block.get());
        if (!lock.data()) throw std::bad_alloc();
        std::memcpy(lock.data(), bytes, size);
        std::memset(lock.chars() + size, 0, terminator);
    }
    return block;
}

} // namespace

GlobalBlock UnicodeTextBlock(std::string_view utf8) {
    const std::wstring text = forms::wideFromUtf8(utf8);
    return blockOf(text.data(), text.size() * sizeof(wchar_t), sizeof(wchar_t));
}

GlobalBlock CodePageTextBlock(std::string_view utf8) {
    const std::wstring wide = forms::wideFromUtf8(utf8);
    std::string text;
    // WideCharToMultiByte fails on a length of 0, so empty text skips it and becomes a lone NUL.
    if (!wide.empty()) {
        const int units = static_cast<int>(wide.size());
        const int size =
            WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
        text.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_ACP, 0, wide.data(), units, text.data(), size, nullptr, nullptr);
    }
    return blockOf(text.data(), text.size(), 1);
}

} // namespace tintwell

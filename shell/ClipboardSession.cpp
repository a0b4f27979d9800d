#include "ClipboardSession.h"

#include <cstring>

namespace tintwell {

namespace {

// Lets the messages that other threads and programs send us run, without taking posted
// input out of the queue.
void answerSentMessages(DWORD waitMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_SENDMESSAGE);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

} // namespace

ClipboardSession::ClipboardSession(HWND owner, std::chrono::milliseconds patience) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + patience;
    for (;;) {
        open_ = OpenClipboard(owner) != FALSE;
        if (open_ || clock::now() >= deadline) break;
        answerSentMessages(25);
    }
}

void ClipboardSession::Close() {
    if (open_) CloseClipboard();
    open_ = false;
}

std::string ClipboardSession::Text() const {
    if (!open_) return {};
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return {};
    GlobalBlockLock lock(data);
    if (!lock.chars()) return {};
    const std::size_t size = GlobalSize(data);
    const auto* end = static_cast<const char*>(std::memchr(lock.chars(), '\0', size));
    return std::string(lock.chars(), end ? static_cast<std::size_t>(end - lock.chars()) : size);
}

void ClipboardSession::Announce(UINT format) {
    SetClipboardData(format, nullptr);
}

bool ClipboardSession::HandOver(UINT format, GlobalBlock& block) {
    if (!block || !SetClipboardData(format, block.get())) return false;
    block.release(); // the clipboard owns it now
    return true;
}

} // namespace tintwell

// Handling this thread's messages while a test waits: the clipboard sends its owner
// messages, and a window of this thread paints only when its messages are handled.
#pragma once

#include <chrono>
#include <windows.h>

namespace tintwell::test {

using namespace std::chrono_literals;

// Handles the messages sent or posted to this thread for `duration`.
inline void pumpMessagesFor(std::chrono::milliseconds duration) {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    }
}

// Polls `done` while pumping messages; true once it holds, false after `timeout`.
template <class F> bool waitUntil(F done, std::chrono::milliseconds timeout = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        pumpMessagesFor(10ms);
    }
    return true;
}

} // namespace tintwell::test

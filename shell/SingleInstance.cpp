#include "SingleInstance.h"

namespace tintwell {

SingleInstance::SingleInstance(const char* name)
    : mutex_(CreateMutexA(nullptr, FALSE, name)),
      // Without a mutex at all the program runs rather than not at all.
      first_(!(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS)) {}

SingleInstance::~SingleInstance() {
    if (mutex_) CloseHandle(mutex_);
}

bool SingleInstance::Running(const char* name) {
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, name);
    if (!mutex) return GetLastError() == ERROR_ACCESS_DENIED;
    // Our handle must not keep the name alive for the copy that is ending.
    CloseHandle(mutex);
    return true;
}

bool SingleInstance::AskToExit(const char* name, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const UINT exitRequest = RegisterWindowMessageA(ExitRequestMessageName);
    const auto deadline = Clock::now() + timeout;
    // Asked again now and then: a copy that is still starting has no window to take it yet.
    constexpr auto askEvery = std::chrono::milliseconds(1000);
    auto nextAsk = Clock::now();
    while (Running(name)) {
        const auto now = Clock::now();
        if (now >= deadline) return false;
        if (now >= nextAsk) {
            // Every top-level window gets it; only the program's own window knows the message.
            PostMessageA(HWND_BROADCAST, exitRequest, 0, 0);
            nextAsk = now + askEvery;
        }
        Sleep(50);
    }
    return true;
}

} // namespace tintwell

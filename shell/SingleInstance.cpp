#include "SingleInstance.h"

namespace tintwell {

namespace {

// The running copy that is asked to exit.
struct AskedCopy {
    UINT message;
    // The process of the window that took the request.
    OwnedHandle process;
};

BOOL CALLBACK askWindow(HWND window, LPARAM param) {
    auto* request = reinterpret_cast<AskedCopy*>(param);
    DWORD_PTR answer = 0;
    // A window that does not answer at once is not the program's (its window takes the
    // request straight away); a hung program must not hold the asker up.
    if (!SendMessageTimeoutA(window, request->message, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 500,
                             &answer) ||
        static_cast<LRESULT>(answer) != ExitRequestAnswer)
        return TRUE;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    request->process.reset(OpenProcess(SYNCHRONIZE, FALSE, processId));
    return FALSE;
}

} // namespace

SingleInstance::SingleInstance(const char* name)
    : mutex_(CreateMutexA(nullptr, FALSE, name)),
      // Without a mutex at all the program runs rather than not at all.
      first_(!(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS)) {}

bool SingleInstance::Running(const char* name) {
    // Our handle, closed at once, must not keep the name alive for the copy that is ending.
    const OwnedHandle mutex(OpenMutexA(SYNCHRONIZE, FALSE, name));
    return mutex || GetLastError() == ERROR_ACCESS_DENIED;
}

bool SingleInstance::AskToExit(const char* name, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    AskedCopy request{RegisterWindowMessageA(ExitRequestMessageName), nullptr};
    if (request.message == 0) return !Running(name);
    while (Running(name)) {
        EnumWindows(&askWindow, reinterpret_cast<LPARAM>(&request));
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (request.process) {
            // Its files can be replaced once the process has gone, not merely its mutex.
            const DWORD wait = left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
            return WaitForSingleObject(request.process.get(), wait) == WAIT_OBJECT_0;
        }
        if (left.count() <= 0) return false;
        // A copy that is still starting has no window to take the request yet.
        Sleep(100);
    }
    return true;
}

} // namespace tintwell

// The running program's ear for "Tintwell.exe /exit": a hidden window of its own that takes
// the request (SingleInstance::AskToExit sends it to every top-level window) and answers it.
#pragma once

#include "forms/OwnWindow.h"

#include <functional>
#include <windows.h>

namespace tintwell {

class ExitRequest final : public forms::TMessageWindow {
public:
    ExitRequest();
    ~ExitRequest() override;

    // Ends the program as the menu's Exit does.
    std::function<void()> OnRequest;

private:
    LRESULT HandleMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;

    const UINT requestMessage_;
};

} // namespace tintwell

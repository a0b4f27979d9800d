// A hot key of the program: a key combination registered for a hidden window of its own,
// which runs OnPressed wherever the focus is. One object per command that has a hot key.
#pragma once

#include "forms/OwnWindow.h"
#include "settings/Settings.h"

#include <functional>
#include <string>
#include <windows.h>

namespace tintwell {

class HotKey final : public forms::TMessageWindow {
public:
    HotKey();
    ~HotKey() override;

    // Registers the combination in place of the one registered before (none: nothing);
    // false when another program holds it.
    bool Register(settings::HotKeyCode code);
    void Unregister();
    settings::HotKeyCode Code() const { return code_; }
    // Whether the combination could be had; false for none.
    bool Registered() const { return registered_; }

    // The combination as people write it, "Ctrl+Alt+Shift+C"; "None" for none.
    static std::string Name(settings::HotKeyCode code);

    std::function<void()> OnPressed;

private:
    LRESULT HandleMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;

    settings::HotKeyCode code_ = settings::noHotKey;
    bool registered_ = false;
};

} // namespace tintwell

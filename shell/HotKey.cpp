/*
 * Keeps at most one key combination registered on its own hidden window and turns its WM_HOTKEY
 * into a call of OnPressed. Register drops the old combination before it tries the new one, and
 * registered_ records whether Unregister has anything to release. A code holds the virtual key in
 * its low byte and the modifier flags in the byte above.
 */
#include "HotKey.h"

#include "forms/EventLog.h"

namespace tintwell {

namespace {

// The one combination each window registers.
constexpr int hotKeyId = 1;

} // namespace

HotKey::HotKey() : TMessageWindow("TintwellHotKey") {}

HotKey::~HotKey() {
    // Comes first, since releasing the key needs the window's handle.
    Unregister();
    DestroyOwnWindow();
}

bool HotKey::Register(settings::HotKeyCode code) {
    Unregister();
    code_ = code;
    if (code == settings::noHotKey) return true;
    const auto flags = static_cast<std::uint8_t>(code >> 8);
    UINT modifiers = 0;
    if (flags & settings::hotKeyShift) modifiers |= MOD_SHIFT;
    if (flags & settings::hotKeyControl) modifiers |= MOD_CONTROL;
    if (flags & settings::hotKeyAlt) modifiers |= MOD_ALT;
    registered_ = RegisterHotKey(Handle(), hotKeyId, modifiers, code & 0xFF) != FALSE;
    forms::logEvent((registered_ ? "hot key registered: " : "hot key taken: ") + Name(code));
    return registered_;
}

void HotKey::Unregister() {
    if (registered_) UnregisterHotKey(Handle(), hotKeyId);
    registered_ = false;
}

std::string HotKey::Name(settings::HotKeyCode code) {
    if (code == settings::noHotKey) return "None";
    const auto flags = static_cast<std::uint8_t>(code >> 8);
    std::string name;
    if (flags & settings::hotKeyControl) name += "Ctrl+";
    if (flags & settings::hotKeyAlt) name += "Alt+";
    if (flags & settings::hotKeyShift) name += "Shift+";
    const UINT key = code & 0xFF;
    char keyName[32] = {};
    // GetKeyNameText expects the scan code in bits 16 to 23 and the extended-key flag in bit 24.
    const LONG scan = static_cast<LONG>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    if (GetKeyNameTextA(scan | ((flags & settings::hotKeyExtended) ? 1 << 24 : 0), keyName,
                        sizeof keyName) > 0)
        return name + keyName;
    // Where the system has no name, key 0x43 gives "C" and 0x80 or above gives "?".
    return name + (key < 0x80 ? std::string(1, static_cast<char>(key)) : "?");
}

LRESULT HotKey::HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_HOTKEY) return Default(msg, wParam, lParam);
    if (wParam == hotKeyId && OnPressed) {
        forms::logEvent("hot key pressed");
        OnPressed();
    }
    return 0;
}

} // namespace tintwell

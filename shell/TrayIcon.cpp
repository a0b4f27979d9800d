#include "TrayIcon.h"

#include <commctrl.h>

namespace tintwell {

namespace {

// The image of `icon`'s resource drawn for the small-icon size the shell shows at this
// screen's DPI (the shell asks for that size, and scaling an image of another size blurs
// it); null when the icon came from no resource of a loaded module.
HICON loadAtShellSize(HICON icon) {
    ICONINFOEXW info{};
    info.cbSize = sizeof info;
    if (!icon || !GetIconInfoExW(icon, &info)) return nullptr;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    HMODULE module = GetModuleHandleW(info.szModName);
    if (!module) return nullptr;
    const wchar_t* name = info.szResName[0] ? info.szResName : MAKEINTRESOURCEW(info.wResID);
    HICON sized = nullptr;
    if (FAILED(LoadIconMetric(module, name, LIM_SMALL, &sized))) return nullptr;
    return sized;
}

} // namespace

void TrayIcon::UsePicture(HICON icon) {
    shellSized_.reset(loadAtShellSize(icon));
    icon_ = shellSized_ ? shellSized_.get() : icon;
}

NOTIFYICONDATAA TrayIcon::Record(UINT flags) const {
    NOTIFYICONDATAA nid{};
    // The first version of the record, in its size for this build's pointers: the shell of
    // every version accepts it, and no field beyond it is used.
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = window_;
    nid.uID = TrayIconId;
    nid.uFlags = flags;
    if (flags & NIF_MESSAGE) nid.uCallbackMessage = TrayCallbackMessage;
    if (flags & NIF_ICON) nid.hIcon = icon_;
    if (flags & NIF_TIP) tip_.copy(nid.szTip, sizeof nid.szTip - 1);
    return nid;
}

bool TrayIcon::Add(HWND window, HICON icon, std::string tip) {
    window_ = window;
    UsePicture(icon);
    tip_ = std::move(tip);
    NOTIFYICONDATAA nid = Record(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    added_ = Shell_NotifyIconA(NIM_ADD, &nid) != FALSE;
    return added_;
}

bool TrayIcon::SetIcon(HICON icon) {
    UsePicture(icon);
    NOTIFYICONDATAA nid = Record(NIF_ICON);
    return Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

bool TrayIcon::Restore() {
    if (!window_) return false;
    NOTIFYICONDATAA nid = Record(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    added_ = Shell_NotifyIconA(NIM_ADD, &nid) != FALSE;
    return added_;
}

bool TrayIcon::ShowBalloon(const std::string& title, const std::string& text) {
    if (!window_) return false;
    // Balloons need the record of a later shell version than the one the icon uses.
    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = window_;
    nid.uID = TrayIconId;
    nid.uFlags = NIF_INFO;
    nid.dwInfoFlags = NIIF_WARNING;
    title.copy(nid.szInfoTitle, sizeof nid.szInfoTitle - 1);
    text.copy(nid.szInfo, sizeof nid.szInfo - 1);
    return Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

void TrayIcon::Remove() {
    if (!window_) return;
    NOTIFYICONDATAA nid = Record(0);
    Shell_NotifyIconA(NIM_DELETE, &nid);
    window_ = nullptr;
    added_ = false;
}

} // namespace tintwell

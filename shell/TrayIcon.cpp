#include "TrayIcon.h"

#include "TrayCallback.h"
#include "forms/EventLog.h"

#include <algorithm>
#include <commctrl.h>
#include <iterator>
#include <optional>

namespace tintwell {

namespace {

// The program has one icon; every call names it by this identifier.
constexpr UINT iconId = 1;

// The icon resource `icon` was loaded from; nothing when it came from no resource of a
// loaded module.
std::optional<TrayIcon::IconResource> resourceOf(HICON icon) {
    ICONINFOEXW info{};
    info.cbSize = sizeof info;
    if (!icon || !GetIconInfoExW(icon, &info)) return std::nullopt;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (!GetModuleHandleW(info.szModName)) return std::nullopt;
    return TrayIcon::IconResource{info.szModName, info.szResName, info.wResID};
}

// The image of a resource drawn for the small-icon size the shell shows at this screen's DPI
// (the shell asks for that size, and scaling an image of another size blurs it).
HICON loadAtShellSize(const TrayIcon::IconResource& resource) {
    HMODULE module = GetModuleHandleW(resource.module.c_str());
    if (!module) return nullptr;
    const wchar_t* name =
        resource.name.empty() ? MAKEINTRESOURCEW(resource.id) : resource.name.c_str();
    HICON sized = nullptr;
    if (FAILED(LoadIconMetric(module, name, LIM_SMALL, &sized))) return nullptr;
    return sized;
}

} // namespace

TrayIcon::TrayIcon()
    : TMessageWindow("TintwellTrayIcon"),
      taskbarCreatedMessage_(RegisterWindowMessageA("TaskbarCreated")) {}

TrayIcon::~TrayIcon() {
    Remove();
    DestroyOwnWindow();
}

void TrayIcon::UsePicture(HICON icon) {
    const std::optional<IconResource> resource = resourceOf(icon);
    if (!resource) {
        icon_ = icon;
        return;
    }
    auto image = std::ranges::find(shellSized_, *resource, &ShellSizedImage::resource);
    if (image == shellSized_.end()) {
        shellSized_.push_back({*resource, OwnedIcon(loadAtShellSize(*resource))});
        image = std::prev(shellSized_.end());
    }
    icon_ = image->icon ? image->icon.get() : icon;
}

NOTIFYICONDATAA TrayIcon::Record(UINT flags) const {
    NOTIFYICONDATAA nid{};
    // The first version of the record, in its size for this build's pointers: the shell of
    // every version accepts it, and no field beyond it is used.
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = Handle();
    nid.uID = iconId;
    nid.uFlags = flags;
    if (flags & NIF_MESSAGE) nid.uCallbackMessage = trayCallbackMessage;
    if (flags & NIF_ICON) nid.hIcon = icon_;
    if (flags & NIF_TIP) tip_.copy(nid.szTip, sizeof nid.szTip - 1);
    return nid;
}

bool TrayIcon::Add(HICON icon, std::string tip) {
    UsePicture(icon);
    tip_ = std::move(tip);
    NOTIFYICONDATAA nid = Record(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    added_ = Shell_NotifyIconA(NIM_ADD, &nid) != FALSE;
    forms::logEvent(added_ ? "tray icon added" : "tray icon not added");
    return added_;
}

bool TrayIcon::SetIcon(HICON icon) {
    UsePicture(icon);
    NOTIFYICONDATAA nid = Record(NIF_ICON);
    return Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

bool TrayIcon::Restore() {
    NOTIFYICONDATAA nid = Record(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    added_ = Shell_NotifyIconA(NIM_ADD, &nid) != FALSE;
    return added_;
}

bool TrayIcon::ShowBalloon(const std::string& title, const std::string& text) {
    // Balloons need the record of a later shell version than the one the icon uses.
    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = Handle();
    nid.uID = iconId;
    nid.uFlags = NIF_INFO;
    nid.dwInfoFlags = NIIF_WARNING;
    title.copy(nid.szInfoTitle, sizeof nid.szInfoTitle - 1);
    text.copy(nid.szInfo, sizeof nid.szInfo - 1);
    return Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

void TrayIcon::Remove() {
    if (!added_) return;
    NOTIFYICONDATAA nid = Record(0);
    Shell_NotifyIconA(NIM_DELETE, &nid);
    added_ = false;
    forms::logEvent("tray icon removed");
}

LRESULT TrayIcon::HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == taskbarCreatedMessage_ && taskbarCreatedMessage_ != 0) {
        forms::logEvent(Restore() ? "tray icon restored" : "tray icon not restored");
        return 0;
    }
    if (msg != trayCallbackMessage) return Default(msg, wParam, lParam);
    switch (static_cast<UINT>(lParam)) {
    case WM_LBUTTONDBLCLK:
        if (OnDoubleClick) OnDoubleClick();
        break;
    case WM_RBUTTONUP:
        if (OnMenuRequest) OnMenuRequest();
        break;
    default:
        break;
    }
    return 0;
}

} // namespace tintwell

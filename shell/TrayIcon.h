// The program's icon in the notification area: added once, its picture changed during a
// conversion, added again when the taskbar is re-created, and removed at the end.
#pragma once

// clang-format off
#include <windows.h>
#include <shellapi.h> // needs windows.h first
// clang-format on

#include <memory>
#include <string>
#include <type_traits>

namespace tintwell {

// Mouse events over the icon arrive as this message, with the mouse message in lParam.
inline constexpr UINT TrayCallbackMessage = 0x1626;
// The program has one icon; every call names it by this identifier.
inline constexpr UINT TrayIconId = 1;

class TrayIcon {
public:
    TrayIcon() = default;
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    ~TrayIcon() { Remove(); }

    // Mouse events over the icon reach `window` as TrayCallbackMessage. An icon loaded from a
    // resource is shown from that resource's image for the size the shell asks for.
    bool Add(HWND window, HICON icon, std::string tip);
    bool SetIcon(HICON icon);
    // The picture the notification area was given last.
    HICON Picture() const { return icon_; }
    // After the taskbar was re-created the icon is gone: put it back as it was.
    bool Restore();
    void Remove();
    // A balloon message from the icon; the tip stays as it is.
    bool ShowBalloon(const std::string& title, const std::string& text);

private:
    struct IconDestroyer {
        void operator()(HICON icon) const { DestroyIcon(icon); }
    };
    using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

    NOTIFYICONDATAA Record(UINT flags) const;
    // Makes `icon`, or its resource at the shell's size, the picture shown.
    void UsePicture(HICON icon);

    HWND window_ = nullptr;
    HICON icon_ = nullptr;
    // The picture loaded at the shell's size, kept for as long as it is shown: a re-created
    // taskbar needs it again.
    OwnedIcon shellSized_;
    std::string tip_;
    bool added_ = false;
};

} // namespace tintwell

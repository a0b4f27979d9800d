// The program's icon in the notification area, with a hidden window of its own that takes the
// icon's mouse messages and puts the icon back when the taskbar is created again: added
// once, its picture changed during a conversion, removed at the end.
#pragma once

#include "core/Owned.h"
#include "forms/OwnWindow.h"

// clang-format off
#include <windows.h>
#include <shellapi.h> // needs windows.h first
// clang-format on

#include <functional>
#include <string>
#include <vector>

namespace tintwell {

class TrayIcon final : public forms::TMessageWindow {
public:
    TrayIcon();
    ~TrayIcon() override;

    // An icon loaded from a resource is shown from that resource's image for the size the
    // shell asks for.
    bool Add(HICON icon, std::string tip);
    bool SetIcon(HICON icon);
    // The picture the notification area was given last.
    HICON Picture() const { return icon_; }
    void Remove();
    // A balloon message from the icon; the tip stays as it is.
    bool ShowBalloon(const std::string& title, const std::string& text);

    // Where a loaded icon came from: its module and its resource's name or number.
    struct IconResource {
        std::wstring module;
        std::wstring name;
        WORD id = 0;
        bool operator==(const IconResource&) const = default;
    };

    // A double-click on the icon, and the right button released over it.
    std::function<void()> OnDoubleClick;
    std::function<void()> OnMenuRequest;

private:
    using OwnedIcon = Owned<HICON, DestroyIcon>;

    LRESULT HandleMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // After the taskbar was created again the icon is gone: put it back as it was.
    bool Restore();
    NOTIFYICONDATAA Record(UINT flags) const;
    // Makes `icon`, or its resource at the shell's size, the picture shown.
    void UsePicture(HICON icon);

    // Sent to every top-level window when the taskbar is (re-)created.
    const UINT taskbarCreatedMessage_;
    HICON icon_ = nullptr;
    // Each resource's picture at the shell's size, loaded the first time it is shown and kept
    // (a re-created taskbar needs it again): the picture changes twice per conversion, and an
    // icon made and destroyed each time costs memory that Wine does not give back.
    struct ShellSizedImage {
        IconResource resource;
        OwnedIcon icon;
    };
    std::vector<ShellSizedImage> shellSized_;
    std::string tip_;
    bool added_ = false;
};

} // namespace tintwell

// What a form needs of a control object that lives on it: the notifications that Windows
// sends to the control's parent are routed back to the control object that owns the window.
#pragma once

#include "Message.h"

namespace tintwell::forms {

// The messages in which Windows tells a parent window about one of its child controls.
constexpr bool IsChildNotification(UINT msg) {
    switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_DRAWITEM:
        return true;
    default:
        return false;
    }
}

class TChildControl {
public:
    TChildControl() = default;
    TChildControl(const TChildControl&) = delete;
    TChildControl& operator=(const TChildControl&) = delete;
    virtual ~TChildControl() = default;

    // Called with WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_VSCROLL, WM_CTLCOLOR*, WM_DRAWITEM
    // whose source window was registered for this control, and with WM_TIMER for a timer id
    // registered for it. Returns true when it took the message (and set its Result).
    virtual bool HandleNotification(TMessage& message) = 0;
};

} // namespace tintwell::forms

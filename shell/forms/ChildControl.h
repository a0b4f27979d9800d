// What a form needs of a control object that lives on it: the notifications that Windows
// sends to the control's parent are routed back to the control object that owns the window.
#pragma once

#include "Message.h"

namespace tintwell::forms {

// Where a notification names the child window that sent it.
enum class ChildSourceIn { LParam, NotifyHeader, DrawItemStruct };

struct ChildNotification {
    UINT msg;
    ChildSourceIn source;
};

// The messages in which Windows tells a parent window about one of its child controls.
inline constexpr ChildNotification childNotifications[] = {
    {WM_COMMAND, ChildSourceIn::LParam},           {WM_HSCROLL, ChildSourceIn::LParam},
    {WM_VSCROLL, ChildSourceIn::LParam},           {WM_CTLCOLORBTN, ChildSourceIn::LParam},
    {WM_CTLCOLOREDIT, ChildSourceIn::LParam},      {WM_CTLCOLORLISTBOX, ChildSourceIn::LParam},
    {WM_CTLCOLORSCROLLBAR, ChildSourceIn::LParam}, {WM_CTLCOLORSTATIC, ChildSourceIn::LParam},
    {WM_NOTIFY, ChildSourceIn::NotifyHeader},      {WM_DRAWITEM, ChildSourceIn::DrawItemStruct},
};

constexpr const ChildNotification* FindChildNotification(UINT msg) {
    for (const ChildNotification& n : childNotifications)
        if (n.msg == msg) return &n;
    return nullptr;
}

constexpr bool IsChildNotification(UINT msg) {
    return FindChildNotification(msg) != nullptr;
}

// The child window that sent a notification; null for other messages.
inline HWND ChildSourceOf(const TMessage& m) {
    const ChildNotification* n = FindChildNotification(m.Msg);
    if (!n || !m.LParam) return nullptr;
    switch (n->source) {
    case ChildSourceIn::LParam:
        return reinterpret_cast<HWND>(m.LParam);
    case ChildSourceIn::NotifyHeader:
        return reinterpret_cast<const NMHDR*>(m.LParam)->hwndFrom;
    case ChildSourceIn::DrawItemStruct:
        return reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam)->hwndItem;
    }
    return nullptr;
}

class TChildControl {
public:
    TChildControl() = default;
    TChildControl(const TChildControl&) = delete;
    TChildControl& operator=(const TChildControl&) = delete;
    virtual ~TChildControl() = default;

    // Called with the child notifications above whose source window was registered for this
    // control, and with WM_TIMER for a timer id registered for it. Returns true when it took
    // the message (and set its Result).
    virtual bool HandleNotification(TMessage& message) = 0;
    // The form now lays out for other pixels per inch: place and size yourself again.
    virtual void ScaleToDpi() {}
};

} // namespace tintwell::forms

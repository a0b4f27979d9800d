#include "Panel.h"

#include "Form.h"
#include "ScopedGdi.h"
#include "Screen.h"
#include "WindowClass.h"

namespace tintwell::forms {

namespace {

constexpr const char* panelClass = "TPanel";

} // namespace

TPanel::~TPanel() {
    // The window may outlive this part of the object by a moment (the base destroys it):
    // from now on it is only the system's.
    Untie(Handle());
}

void TPanel::RegisterWindowClass() {
    RegisterWindowClassOnce(
        {.name = panelClass, .procedure = &Procedure, .style = CS_HREDRAW | CS_VREDRAW});
}

void TPanel::Create(const TParent& parent, const TBounds& bounds, std::string_view caption) {
    RegisterWindowClass();
    // A control parent, so that Tab and the mnemonics reach the controls inside.
    CreateChild(parent, panelClass, caption, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, bounds, 0,
                CreationParameter());
}

void TPanel::SetColor(TColor color) {
    color_ = color;
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TPanel::SetFontColor(TColor color) {
    fontColor_ = color;
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TPanel::SetBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TPanel::Click() {
    if (OnClick) OnClick(this);
}

void TPanel::Paint(HDC dc) const {
    RECT rc{};
    GetClientRect(Handle(), &rc);
    auto fill = [dc](const RECT& r, COLORREF colour) {
        SetBkColor(dc, colour);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    };
    fill(rc, ResolveColor(color_));

    // A one-pixel bevel: the lit edges top and left, the shaded ones bottom and right.
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shade = GetSysColor(COLOR_BTNSHADOW);
    auto bevel = [&](TBevelCut cut) {
        if (cut == TBevelCut::None) return;
        const COLORREF topLeft = cut == TBevelCut::Raised ? light : shade;
        const COLORREF bottomRight = cut == TBevelCut::Raised ? shade : light;
        fill({rc.left, rc.top, rc.right, rc.top + 1}, topLeft);
        fill({rc.left, rc.top, rc.left + 1, rc.bottom}, topLeft);
        fill({rc.left, rc.bottom - 1, rc.right, rc.bottom}, bottomRight);
        fill({rc.right - 1, rc.top, rc.right, rc.bottom}, bottomRight);
        InflateRect(&rc, -1, -1);
    };
    bevel(bevelOuter_);
    bevel(bevelInner_);

    std::string caption = Caption();
    if (caption.empty()) return;
    const ScopedSelectObject font(dc, font_);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    COLORREF text = Enabled() ? ResolveColor(fontColor_) : GetSysColor(COLOR_GRAYTEXT);
    if (Screen().HighContrast()) {
        // The caption is chrome: in the system's colours, on a box of its own that keeps
        // it readable on whatever colour the panel shows.
        RECT box{};
        DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &box, format | DT_CALCRECT);
        const int width = box.right - box.left + 4, height = box.bottom - box.top + 2;
        box = {(rc.left + rc.right - width) / 2, (rc.top + rc.bottom - height) / 2, 0, 0};
        box.right = box.left + width;
        box.bottom = box.top + height;
        fill(box, GetSysColor(COLOR_BTNFACE));
        text = GetSysColor(Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &rc, format);
}

LRESULT TPanel::HandleMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsChildNotification(msg)) {
        // A frame panel passes its children's notifications on to their control objects.
        TMessage m{msg, wParam, lParam};
        if (TForm::RouteFromContainer(window, m)) return m.Result;
    }
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills the whole panel
    case WM_PAINT: {
        const ScopedPaint paint(window);
        if (paint) Paint(paint.get());
        return 0;
    }
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcA(window, msg, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        pressed_ = true;
        SetCapture(window);
        return 0;
    case WM_LBUTTONUP: {
        if (!pressed_) return 0;
        pressed_ = false;
        ReleaseCapture();
        RECT rc{};
        GetClientRect(window, &rc);
        const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&rc, pt)) Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        pressed_ = false;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

} // namespace tintwell::forms

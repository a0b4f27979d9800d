// The panel: a rectangle in a colour with an optional bevel and a centred caption, which the
// user can click; also the frame that holds other controls and passes their notifications on
// to the form. In high contrast its caption is drawn in the system's colours, on a box that
// keeps it readable on whatever colour the panel shows.
#pragma once

#include "Controls.h"
#include "OwnWindow.h"
#include "core/Color.h"

#include <string_view>
#include <windows.h>

namespace tintwell::forms {

enum class TBevelCut { None, Lowered, Raised };

// A rectangle in a colour with an optional bevel and a centred caption; also the frame that
// holds other controls.
class TPanel : public TControl, public TOwnWindow {
public:
    TPanel() = default;
    ~TPanel() override;

    void Create(const TParent& parent, const TBounds& bounds, std::string_view caption);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    void SetBevelOuter(TBevelCut cut);
    void SetBevelInner(TBevelCut cut);
    // What the user's click raises, and the program's.
    void Click();

    TNotifyEvent OnClick;

private:
    static void RegisterWindowClass();
    LRESULT HandleMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) const;

    TColor color_ = clBtnFace;
    TColor fontColor_ = clWindowText;
    TBevelCut bevelOuter_ = TBevelCut::Raised;
    TBevelCut bevelInner_ = TBevelCut::None;
    HFONT font_ = nullptr;
    bool pressed_ = false;
};

} // namespace tintwell::forms

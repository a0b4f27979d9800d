#include "Aboutform.h"

namespace tintwell {

TAbout::TAbout() {
    auto& p = Params();
    p.ClassName = "TAbout";
    p.Caption = "About Tintwell";
    p.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    p.ExStyle = WS_EX_DLGMODALFRAME;
    p.Position = forms::TPosition::ScreenCenter;
    p.ClientWidth = 300;
    p.ClientHeight = 120;
}

} // namespace tintwell

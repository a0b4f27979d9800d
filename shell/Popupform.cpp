#include "Popupform.h"

namespace tintwell {

TPopup* Popup = nullptr;

TPopup::TPopup() {
    auto& p = Params();
    p.ClassName = "TPopup";
    p.Caption = "Ridade Ve VOZA";
    p.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    p.ExStyle = WS_EX_TOOLWINDOW;
    p.ClientWidth = 866;
    p.ClientHeight = 453;
    p.FontFace = "Courier New";
    p.FontHeight = 17;
}

void TPopup::ShowFor(int seconds) {
    (void)seconds;
    Show();
}

} // namespace tintwell

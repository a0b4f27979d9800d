#include "Popupform.h"

#include "forms/Screen.h"

#include <algorithm>

namespace tintwell {

using namespace forms;

namespace {

// What the designed rich edit shows: one line of 80 digits, which the designed width fits.
constexpr const char* designedContent =
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

// The system caps a window at the screen's size unless told otherwise; a long text may ask
// for more, and the popup takes it.
constexpr LONG unlimitedTrackSize = 32767;
constexpr int unlimitedTextLength = 0x7FFFFFFE;

} // namespace

TPopup::TPopup() {
    auto& p = Params();
    p.ClassName = "TPopup";
    p.Caption = "Ridade Ve VOZA";
    // A sizeable tool window: only the close box, no taskbar button.
    p.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    p.ExStyle = WS_EX_TOOLWINDOW;
    p.Position = TPosition::Designed;
    p.Left = 154;
    p.Top = 115;
    p.ClientWidth = 693;
    p.ClientHeight = 362;
    p.Font = {"Courier New", 14};
}

void TPopup::CreateControls() {
    // The Unicode kind: the converted text may hold characters of any language.
    SourceWindow.Create(*this, {0, 0, Params().ClientWidth, Params().ClientHeight}, true, true,
                        TRichEditKind::Unicode);
    SourceWindow.SetReadOnly(true);
    // The control's default limit (32K characters) would cut a long text short.
    SourceWindow.SetMaxLength(unlimitedTextLength);
    SourceWindow.SetCaption(designedContent);
    SourceWindow.OnResizeRequest = [this](TObject* sender, const RECT& rect) {
        SourceWindowResizeRequest(sender, rect);
    };
    FillClientArea();

    Timer.Create(*this, 1000, false);
    Timer.OnTimer = [this](TObject* sender) { TimerTimer(sender); };
}

void TPopup::FormCreate() {
    MinClientHeight = ClientHeight();
    MinClientWidth = ClientWidth();
}

void TPopup::DpiChanged() {
    MinClientWidth = Scale(Params().ClientWidth);
    MinClientHeight = Scale(Params().ClientHeight);
    FillClientArea();
}

void TPopup::ShowFor(int seconds) {
    TWaitCursor waitCursor;
    SourceWindow.Clear();
    Show();

    const bool wasReadOnly = SourceWindow.ReadOnly();
    SourceWindow.SetReadOnly(false);
    SourceWindow.PasteFromClipboard();
    SourceWindow.SetReadOnly(wasReadOnly);

    SourceWindow.SetSelStart(0);
    SourceWindow.ScrollCaret();

    // A count still running from an earlier call ends here: this text gets its own time.
    Timer.SetEnabled(false);
    if (seconds != -1) {
        Timer.SetInterval(static_cast<UINT>(seconds) * 1000);
        Timer.SetEnabled(true);
    }
}

void TPopup::TimerTimer(TObject* sender) {
    (void)sender;
    Close();
}

void TPopup::FormClose(TCloseAction& action) {
    (void)action;
    Timer.SetEnabled(false);
}

void TPopup::SourceWindowResizeRequest(TObject* sender, const RECT& rect) {
    (void)sender;
    // The rich edit fills the client area from its origin, so the rectangle's right and
    // bottom edges are the client size it asks for.
    SetClientSize(std::max<int>(rect.right, MinClientWidth),
                  std::max<int>(rect.bottom, MinClientHeight));
}

void TPopup::FillClientArea() {
    if (!SourceWindow.Handle()) return;
    RECT rc{};
    GetClientRect(Handle(), &rc);
    MoveWindow(SourceWindow.Handle(), 0, 0, rc.right, rc.bottom, TRUE);
}

void TPopup::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_SIZE:
        FillClientArea();
        message.Result = 0;
        return;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
        info->ptMaxTrackSize = {unlimitedTrackSize, unlimitedTrackSize};
        message.Result = 0;
        return;
    }
    default:
        TForm::Dispatch(message);
    }
}

} // namespace tintwell

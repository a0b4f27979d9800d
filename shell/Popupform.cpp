#include "Popupform.h"

#include "ClipboardSession.h"
#include "forms/Dpi.h"
#include "forms/EventLog.h"
#include "forms/ScopedGdi.h"
#include "forms/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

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

// The size a picture of width x height pixels drawn at `scale` has on this screen, within
// most of its work area.
SIZE screenSizeOf(LONG width, LONG height, double scale) {
    double factor = ScreenDpi() / (96.0 * scale);
    RECT work{0, 0, 1024, 768};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    factor = std::min(
        {factor, 0.9 * (work.right - work.left) / width, 0.9 * (work.bottom - work.top) / height});
    return {std::max(1L, std::lround(width * factor)), std::max(1L, std::lround(height * factor))};
}

// A packed device-independent bitmap (as CF_DIB holds it) scaled to the screen's size, as a
// bitmap of 24 bits a pixel; null for bytes that are no 32-bit picture.
HBITMAP shownPicture(const std::vector<std::uint8_t>& dib, double scale) {
    BITMAPINFOHEADER header{};
    if (dib.size() < sizeof header) return nullptr;
    std::memcpy(&header, dib.data(), sizeof header);
    const auto rows = static_cast<std::size_t>(std::abs(header.biHeight));
    if (header.biSize < sizeof header || header.biBitCount != 32 ||
        header.biCompression != BI_RGB || header.biWidth <= 0 ||
        dib.size() < header.biSize + static_cast<std::size_t>(header.biWidth) * rows * 4)
        return nullptr;
    const SIZE size = screenSizeOf(header.biWidth, static_cast<LONG>(rows), scale);
    BITMAPINFO shown{};
    shown.bmiHeader = {sizeof shown.bmiHeader, size.cx, -size.cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const ScopedWindowDC screen(nullptr);
    Owned<HBITMAP, DeleteObject> bitmap(
        CreateDIBSection(screen.get(), &shown, DIB_RGB_COLORS, &bits, nullptr, 0));
    const Owned<HDC, DeleteDC> memory(CreateCompatibleDC(screen.get()));
    if (!bitmap || !memory) return nullptr;
    {
        const ScopedSelectObject select(memory.get(), bitmap.get());
        // Each shown pixel the average of the ones it covers, so that thin strokes stay.
        SetStretchBltMode(memory.get(), HALFTONE);
        SetBrushOrgEx(memory.get(), 0, 0, nullptr);
        StretchDIBits(memory.get(), 0, 0, size.cx, size.cy, 0, 0, header.biWidth,
                      static_cast<int>(rows), dib.data() + header.biSize,
                      reinterpret_cast<const BITMAPINFO*>(dib.data()), DIB_RGB_COLORS, SRCCOPY);
    }
    return bitmap.release();
}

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
    PictureView.Create(*this, {0, 0, Params().ClientWidth, Params().ClientHeight});
    PictureView.SetVisible(false);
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
    PictureView.SetVisible(false);
    PictureView.SetBitmap(nullptr);
    SourceWindow.SetVisible(true);
    SourceWindow.Clear();
    Show();

    const bool wasReadOnly = SourceWindow.ReadOnly();
    SourceWindow.SetReadOnly(false);
    SourceWindow.PasteFromClipboard();
    SourceWindow.SetReadOnly(wasReadOnly);

    SourceWindow.SetSelStart(0);
    SourceWindow.ScrollCaret();
    StartTimer(seconds);
}

void TPopup::ShowPictureFor(int seconds, double scale) {
    TWaitCursor waitCursor;
    {
        ClipboardSession clipboard(Handle());
        PictureView.SetBitmap(shownPicture(clipboard.Bytes(CF_DIB), scale));
    }
    SourceWindow.SetVisible(false);
    PictureView.SetVisible(true);
    BITMAP shown{};
    if (GetObjectA(PictureView.BitmapHandle(), sizeof shown, &shown)) {
        SetClientSize(std::max<int>(shown.bmWidth, MinClientWidth),
                      std::max<int>(shown.bmHeight, MinClientHeight));
        logEvent("picture shown at " + std::to_string(shown.bmWidth) + "x" +
                 std::to_string(shown.bmHeight));
    }
    Show();
    StartTimer(seconds);
}

void TPopup::StartTimer(int seconds) {
    // A count still running from an earlier call ends here: this one gets its own time.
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
    RECT rc{};
    GetClientRect(Handle(), &rc);
    for (const TControl* control :
         std::initializer_list<const TControl*>{&SourceWindow, &PictureView})
        if (control->Handle()) MoveWindow(control->Handle(), 0, 0, rc.right, rc.bottom, TRUE);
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

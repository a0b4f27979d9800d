#include "Pictures.h"

#include "ScopedGdi.h"

#include <utility>

namespace tintwell::forms {

// TImage

void TImage::Create(const TParent& parent, const TBounds& bounds) {
    CreateChild(parent, "STATIC", "", SS_ICON | SS_CENTERIMAGE, 0, bounds);
}

void TImage::SetIcon(TIcon icon) {
    icon_ = std::move(icon);
    ShowIcon(icon_.Handle());
}

void TImage::ShowIcon(HICON icon) {
    shown_ = icon;
    if (Handle()) SendMessageA(Handle(), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

// TBitmapView

void TBitmapView::Create(const TParent& parent, const TBounds& bounds) {
    CreateChild(parent, "STATIC", "", SS_BITMAP | SS_CENTERIMAGE, 0, bounds);
}

namespace {

COLORREF topLeftColorOf(HBITMAP bitmap) {
    const Owned<HDC, DeleteDC> memory(CreateCompatibleDC(nullptr));
    if (!memory) return GetSysColor(COLOR_BTNFACE);
    const ScopedSelectObject select(memory.get(), bitmap);
    return GetPixel(memory.get(), 0, 0);
}

} // namespace

void TBitmapView::SetBitmap(HBITMAP bitmap) {
    Owned<HBITMAP, DeleteObject> shown(bitmap);
    Owned<HBRUSH, DeleteObject> background(bitmap ? CreateSolidBrush(topLeftColorOf(bitmap))
                                                  : nullptr);
    if (Handle())
        SendMessageA(Handle(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    // The control no longer shows the ones before: they may go.
    bitmap_ = std::move(shown);
    background_ = std::move(background);
}

bool TBitmapView::HandleNotification(TMessage& message) {
    if (message.Msg != WM_CTLCOLORSTATIC || !background_)
        return TControl::HandleNotification(message);
    message.Result = reinterpret_cast<LRESULT>(background_.get());
    return true;
}

} // namespace tintwell::forms

// Pictures on a form: an icon, and a bitmap at its own size.
#pragma once

#include "Controls.h"
#include "Icon.h"
#include "Message.h"
#include "core/Owned.h"

#include <windows.h>

namespace tintwell::forms {

// A picture that holds an icon.
class TImage : public TControl {
public:
    void Create(const TParent& parent, const TBounds& bounds);
    // Takes the icon over.
    void SetIcon(TIcon icon);
    // Shows an icon that someone else keeps alive.
    void ShowIcon(HICON icon);
    HICON IconHandle() const { return shown_; }

private:
    TIcon icon_;
    HICON shown_ = nullptr;
};

// A bitmap shown at its own size, its pixels as its owner made them, centred in the control
// on the colour of its top left pixel (a picture's page goes on to the edges).
class TBitmapView : public TControl {
public:
    void Create(const TParent& parent, const TBounds& bounds);
    // Takes the bitmap over and shows it in place of the one before; null shows nothing.
    void SetBitmap(HBITMAP bitmap);
    HBITMAP BitmapHandle() const { return bitmap_.get(); }

    bool HandleNotification(TMessage& message) override;

private:
    Owned<HBITMAP, DeleteObject> bitmap_;
    Owned<HBRUSH, DeleteObject> background_;
};

} // namespace tintwell::forms

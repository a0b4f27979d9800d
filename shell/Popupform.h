// The window that shows the formatted text of a conversion: it pastes the clipboard's RTF,
// so the text reaches it by the same delayed rendering as it reaches any other program, and
// grows to fit the text. After Copy As Image it shows the clipboard's picture instead, read
// as any program reads it, at the screen's size.
#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Pictures.h"
#include "forms/RichEdit.h"
#include "forms/Timer.h"

namespace tintwell {

class TPopup : public forms::TForm {
public:
    TPopup();

    // Shows the clipboard's formatted text for `seconds` seconds (1 to 300), or until the
    // user closes it with -1. Every call starts its own full time.
    void ShowFor(int seconds);
    // Shows the clipboard's picture, drawn at `scale` pixels per pixel of a 96 DPI screen, at
    // the screen's own size (smaller where the screen is too small for it), as ShowFor does.
    void ShowPictureFor(int seconds, double scale);

    forms::TRichEdit SourceWindow;
    forms::TBitmapView PictureView;
    forms::TTimer Timer;
    // The client size as designed: the popup never becomes smaller.
    int MinClientWidth = 0;
    int MinClientHeight = 0;

protected:
    void Dispatch(forms::TMessage& message) override;
    void CreateControls() override;
    void FormCreate() override;
    void FormClose(forms::TCloseAction& action) override;
    void DpiChanged() override;

private:
    // Closes the popup after `seconds` (-1: never), counting from now.
    void StartTimer(int seconds);
    void TimerTimer(forms::TObject* sender);
    void SourceWindowResizeRequest(forms::TObject* sender, const RECT& rect);
    void FillClientArea();
};

} // namespace tintwell

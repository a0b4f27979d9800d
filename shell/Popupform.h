// The window that shows the formatted text of a conversion: it pastes the clipboard's RTF,
// so the text reaches it by the same delayed rendering as it reaches any other program, and
// grows to fit the text.
#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"

namespace tintwell {

class TPopup : public forms::TForm {
public:
    TPopup();

    // Shows the clipboard's formatted text for `seconds` seconds (1 to 300), or until the
    // user closes it with -1. Every call starts its own full time.
    void ShowFor(int seconds);

    forms::TRichEdit SourceWindow;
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
    void TimerTimer(forms::TObject* sender);
    void SourceWindowResizeRequest(forms::TObject* sender, const RECT& rect);
    void FillClientArea();
};

} // namespace tintwell

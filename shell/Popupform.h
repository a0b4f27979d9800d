// The window that shows the formatted text after a conversion.
#pragma once

#include "forms/Form.h"

namespace tintwell {

class TPopup : public forms::TForm {
public:
    TPopup();

    // Shows the clipboard's formatted text for `seconds` seconds, or until closed with -1.
    void ShowFor(int seconds);
};

// The one popup of the program, created hidden at start.
extern TPopup* Popup;

} // namespace tintwell

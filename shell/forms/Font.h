// An owned GDI font, and a font as a form designs it.
#pragma once

#include "core/Owned.h"

#include <string>
#include <windows.h>

namespace tintwell::forms {

// A font as a form designs it: the face, the character height in device-independent pixels,
// the weight and the slant. Each form makes it for the pixels per inch of its monitor.
struct TFontDesign {
    std::string Face = "Arial";
    int Height = 12;
    bool Bold = false;
    bool Italic = false;

    bool operator==(const TFontDesign&) const = default;
};

class TFont {
public:
    TFont() = default;
    // A font whose characters are `pixelHeight` pixels high (cell height minus internal
    // leading, as a designer gives it).
    TFont(const std::string& face, int pixelHeight, bool bold = false, bool italic = false);

    HFONT Handle() const { return handle_.get(); }

private:
    Owned<HFONT, DeleteObject> handle_;
};

} // namespace tintwell::forms

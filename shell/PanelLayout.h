// The options panel's layout. Its sizes, in device-independent pixels, are in PanelLayout.cpp
// with the functions that create the panel's controls from them, row by row; here are the
// rows the panel has more than one of.
#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Layout.h"
#include "settings/TypedSettings.h"

#include <string_view>

namespace tintwell {

// The caption of the colour panel that shows the edited element's foreground.
inline constexpr const char* foregroundMarker = "FG";

// One row of the hot-key area: what the key does, the key, a button that clears it, and
// whether the program could register it. Another hot key is another row.
struct THotKeyRow {
    forms::TLabel Label;
    forms::THotKey Edit;
    forms::TButton None;
    forms::TLabel Status;

    // Takes the next rows of `rows` on `form`.
    void Create(forms::TForm& form, forms::TRowLayout& rows, std::string_view caption);
    // The key, and below it what it does or why it does nothing.
    void Show(settings::HotKeyCode code, bool registered, std::string_view does);
};

} // namespace tintwell

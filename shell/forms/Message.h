// One window message as the forms' dispatch sees it.
#pragma once

#include <windows.h>

namespace tintwell::forms {

struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    // What the window procedure returns; handlers that take a message set it.
    LRESULT Result = 0;
};

} // namespace tintwell::forms

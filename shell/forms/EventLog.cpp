/*
 * Writes the line and its newline to standard error in a single call, or drops it when there is no
 * handle.
 */
#include "EventLog.h"

#include <string>
#include <windows.h>

namespace tintwell::forms {

void logEvent(std::string_view line) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!err || err == INVALID_HANDLE_VALUE) return;
    std::string text(line);
    text += '\n';
    DWORD written = 0;
    WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace tintwell::forms

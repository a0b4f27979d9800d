/*
 * Remembers which window class names are registered, so that repeated calls cost only a lookup,
 * and shows errors from window procedures without letting a second error escape.
 */
#include "WindowClass.h"

#include "Application.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

namespace tintwell::forms {

void RegisterWindowClassOnce(const WindowClassSpec& spec) {
    static std::unordered_set<std::string> registered;
    if (registered.contains(spec.name)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = spec.style;
    wc.lpfnWndProc = spec.procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = spec.icon;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = spec.background;
    wc.lpszClassName = spec.name;
    // A class that exists already counts as success. The name is stored only after this check, so
    // a registration that threw is tried again by the next call.
    if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error(std::string("Cannot register the window class ") + spec.name);
    registered.insert(spec.name);
}

void ReportWindowProcedureError(std::string_view message) noexcept {
    try {
        Application().ShowException(message);
    } catch (...) {
        // Nothing more can be done from inside the window procedure.
    }
}

} // namespace tintwell::forms

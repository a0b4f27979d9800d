// The window classes of this layer and the boundary of their window procedures.
#pragma once

#include <exception>
#include <string_view>
#include <windows.h>

namespace tintwell::forms {

struct WindowClassSpec {
    const char* name;
    WNDPROC procedure;
    UINT style = 0;
    HICON icon = nullptr;
    // Null: the window paints all of its background itself.
    HBRUSH background = nullptr;
};

// Registers a class once per process (a class of that name that exists already counts);
// throws when the system refuses.
void RegisterWindowClassOnce(const WindowClassSpec& spec);

// Shows an error that reached a window procedure, as the program shows its errors.
void ReportWindowProcedureError(std::string_view message) noexcept;

// Runs a window procedure's work. No error may leave a window procedure (it would unwind
// through the system's code): it is shown, and the message gets `fallback` as its result.
template <class F> LRESULT Guarded(F&& work, LRESULT fallback = 0) noexcept {
    try {
        return work();
    } catch (const std::exception& e) {
        ReportWindowProcedureError(e.what());
    } catch (...) {
        ReportWindowProcedureError("Unknown error");
    }
    return fallback;
}

} // namespace tintwell::forms

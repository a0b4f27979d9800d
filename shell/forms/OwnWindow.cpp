/*
 * Ties windows to C++ objects through the window's user data. The pointer arrives as the creation
 * parameter, is stored at WM_NCCREATE and serves each later message until WM_NCDESTROY has been
 * handled. TMessageWindow builds on this: its handle_ is set by Attached while CreateWindowExA is
 * still running, not from the return value.
 */
#include "OwnWindow.h"

#include "WindowClass.h"

#include <stdexcept>
#include <string>

namespace tintwell::forms {

TOwnWindow* TOwnWindow::FromHandle(HWND window) {
    // A window of another class may keep something else in its user data, so the procedure is
    // compared before the pointer is cast.
    if (!window) return nullptr;
    // Only our own windows carry an object in their user data.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) != &Procedure)
        return nullptr;
    return reinterpret_cast<TOwnWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void TOwnWindow::Untie(HWND window) {
    if (window) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

LRESULT CALLBACK TOwnWindow::Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self =
            static_cast<TOwnWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (self) self->Attached(window);
    }
    auto* self = reinterpret_cast<TOwnWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when no object is tied
    // yet.
    if (!self) return DefWindowProcA(window, msg, wParam, lParam);
    const LRESULT result =
        Guarded([&] { return self->HandleMessage(window, msg, wParam, lParam); });
    if (msg == WM_NCDESTROY) {
        Untie(window);
        self->Detached();
    }
    return result;
}

TMessageWindow::TMessageWindow(const char* className) {
    RegisterWindowClassOnce({.name = className, .procedure = &Procedure});
    CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                    GetModuleHandleA(nullptr), CreationParameter());
    if (!handle_) throw std::runtime_error(std::string("Cannot create the window ") + className);
}

TMessageWindow::~TMessageWindow() {
    // A derived class that left its window: nothing of it may be reached any more.
    Untie(handle_);
    DestroyOwnWindow();
}

void TMessageWindow::DestroyOwnWindow() {
    if (handle_) DestroyWindow(handle_); // WM_NCDESTROY clears handle_
    // When the destructor has untied the window, WM_NCDESTROY no longer reaches Detached, so the
    // handle is cleared here as well.
    handle_ = nullptr;
}

} // namespace tintwell::forms

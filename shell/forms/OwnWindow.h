// The windows this layer makes of classes of its own (forms, panels, the application window,
// message windows): one window procedure finds the object through the window's user data,
// tied to it from the window's first message to its last, and hands every message to the
// object's handler; no error leaves it.
#pragma once

#include <windows.h>

namespace tintwell::forms {

class TOwnWindow {
public:
    TOwnWindow(const TOwnWindow&) = delete;
    TOwnWindow& operator=(const TOwnWindow&) = delete;

    // The object of a window made with Procedure, or null.
    static TOwnWindow* FromHandle(HWND window);

protected:
    TOwnWindow() = default;
    virtual ~TOwnWindow() = default;

    // The procedure of every class of ours. Create the window with CreationParameter() as
    // lpParam of CreateWindowEx.
    static LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    // This object as the procedure finds it, whatever else the derived class derives from.
    void* CreationParameter() { return static_cast<TOwnWindow*>(this); }

    // Every message of the window, from WM_NCCREATE to WM_NCDESTROY.
    virtual LRESULT HandleMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // The window is tied to the object (before WM_NCCREATE is handled), and has gone (after
    // WM_NCDESTROY is).
    virtual void Attached(HWND window) { (void)window; }
    virtual void Detached() {}

    // Unties a window from the object, for an object that goes before its window: from then
    // on the window's messages are the system's.
    static void Untie(HWND window);
};

// A hidden top-level window of a class of its own, for an object that takes messages of its
// own (the icon's, the clipboard's, a hot key's). A class that derives from it destroys the
// window in its own destructor (DestroyOwnWindow), while the messages that destroying sends
// can still reach the whole object.
class TMessageWindow : public TOwnWindow {
public:
    HWND Handle() const { return handle_; }

protected:
    // Registers the class once and makes the window; throws when the system refuses.
    explicit TMessageWindow(const char* className);
    ~TMessageWindow() override;

    void DestroyOwnWindow();
    // What the system does with a message the object leaves.
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) const {
        return DefWindowProcA(handle_, msg, wParam, lParam);
    }
    // The messages of the window's creation, which come while only this part of the object
    // is made, and every message the derived class leaves.
    LRESULT HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) override {
        return Default(msg, wParam, lParam);
    }

private:
    void Attached(HWND window) override { handle_ = window; }
    void Detached() override { handle_ = nullptr; }

    HWND handle_ = nullptr;
};

} // namespace tintwell::forms

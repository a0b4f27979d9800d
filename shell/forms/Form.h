// A top-level window with an overridable message dispatch: the base of every form.
//
// Life of a form: the constructor fills Params(); makeForm (or the application's CreateForm)
// then creates the window, calls CreateControls() and FormCreate(). Destroy() calls
// FormDestroy() while the window still exists and then destroys it, so messages that arrive
// during DestroyWindow (WM_RENDERALLFORMATS, say) still reach the fully alive object.
//
// A form is designed in device-independent pixels and laid out for the pixels per inch of
// the monitor it is on; when it moves to a monitor of other pixels per inch (WM_DPICHANGED)
// its fonts are made again and every control is placed again from its designed bounds. Its
// chrome is drawn in the system's colours; when they change, or high contrast is turned on
// or off, it draws itself and its controls again.
#pragma once

#include "ChildControl.h"
#include "Dpi.h"
#include "Font.h"
#include "Message.h"
#include "Object.h"
#include "OwnWindow.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include <windows.h>

namespace tintwell::forms {

enum class TCloseAction { None, Hide, Free };

enum class TPosition { Designed, ScreenCenter, Default };

// Results of a modal display.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

struct TFormParams {
    // The window class name; tests and other programs find the window by it.
    std::string ClassName;
    std::string Caption;
    DWORD Style = WS_OVERLAPPEDWINDOW;
    DWORD ExStyle = 0;
    TPosition Position = TPosition::Default;
    // Place and client size as designed, in device-independent pixels.
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    // The form's font, which its controls take unless given another.
    TFontDesign Font;
};

class TForm : public TObject, public TOwnWindow {
public:
    TForm() = default;
    ~TForm() override;

    // Creates the window, then CreateControls() and FormCreate(); an error in FormCreate is
    // shown with the standard error display and the form lives on, as the window exists.
    void CreateHandle();
    // FormDestroy(), then the window goes. Safe to call twice.
    void Destroy();

    HWND Handle() const { return handle_; }
    const TFormParams& Params() const { return params_; }

    bool Visible() const;
    // Visible and brought to the front; FormShow() runs first when it was hidden.
    void Show();
    void Hide();
    // Asks FormClose for the close action: None keeps the form, Hide hides it, Free hides it
    // and lets its owner destroy it. Closing the main form ends the program.
    void Close();
    // Shows the form modally (other windows of the program disabled) until ModalResult is
    // set or the form is closed; returns ModalResult.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);

    // The pixels per inch of the form's monitor, and a designed length scaled to them.
    int Dpi() const { return dpi_; }
    int Scale(int designed) const;
    // A font made for the form's pixels per inch; the form keeps it while it lays out for
    // them. FontHandle is the form's own font, which children take with WM_SETFONT.
    HFONT Font(const TFontDesign& design);
    HFONT FontHandle() { return Font(params_.Font); }
    // Lays the form out again for `dpi` in the window rectangle `suggested` (screen
    // coordinates), as WM_DPICHANGED asks.
    void ChangeDpi(int dpi, const RECT& suggested);

    // Child notification routing (see TChildControl). The control stays registered until it
    // unregisters itself; it must do so before it dies.
    void RegisterChild(HWND child, TChildControl* control);
    void UnregisterChild(HWND child);
    void RegisterTimer(UINT_PTR id, TChildControl* control);
    void UnregisterTimer(UINT_PTR id);
    // A fresh id for a child window or a timer of this process.
    static UINT NewControlId();
    // Sends a parent notification to the registered control; true when it took it.
    bool RouteToChild(TMessage& message);
    // For container controls (panels): passes a notification their children sent them on
    // to the form they sit on. True when a control took it.
    static bool RouteFromContainer(HWND container, TMessage& message);

    // The form that owns a window made by this layer, or null.
    static TForm* FromHandle(HWND window);

protected:
    TFormParams& Params() { return params_; }
    // A client size that the layout decides (in device-independent pixels), for a form
    // whose controls are made: kept as designed and shown at once.
    void SetDesignedClientSize(int width, int height);

    // The overridable message dispatch. Overrides take what they handle and pass every
    // other message to TForm::Dispatch.
    virtual void Dispatch(TMessage& message);

    // Hooks, all empty here.
    virtual void CreateControls() {}
    virtual void FormCreate() {}
    virtual void FormDestroy() {}
    virtual void FormShow() {}
    virtual void FormClose(TCloseAction& action) { (void)action; }
    // After the controls were placed and sized again for new pixels per inch.
    virtual void DpiChanged() {}

private:
    LRESULT HandleMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) final;
    void Attached(HWND window) final { handle_ = window; }
    void Detached() final { handle_ = nullptr; }
    void RegisterWindowClass() const;
    void PlaceOnScreen();
    // The system's colours or its high-contrast setting changed.
    void ColorsChanged();
    bool IsModal() const { return modalLevel_ > 0; }

    TFormParams params_;
    HWND handle_ = nullptr;
    // The fonts made for the current pixels per inch, by their design.
    std::vector<std::pair<TFontDesign, TFont>> fonts_;
    int dpi_ = dipsPerInch;
    int modalResult_ = mrNone;
    int modalLevel_ = 0;
    std::unordered_map<HWND, TChildControl*> children_;
    std::unordered_map<UINT_PTR, TChildControl*> timers_;
};

// Destroys a form the way it expects: FormDestroy and the window first, then the object.
struct TFormDeleter {
    void operator()(TForm* form) const;
};
template <class F> using TFormPtr = std::unique_ptr<F, TFormDeleter>;

// Constructs a form and creates its window (CreateControls, FormCreate).
template <class F, class... Args> TFormPtr<F> makeForm(Args&&... args) {
    TFormPtr<F> form(new F(std::forward<Args>(args)...));
    form->CreateHandle();
    return form;
}

} // namespace tintwell::forms

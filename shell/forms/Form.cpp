/*
 * Runs a form's window from creation to destruction and hands its messages out. CreateHandle makes
 * the window hidden, then the controls, then calls FormCreate; Show reveals it, and Destroy calls
 * FormDestroy before the window goes. Dispatch offers child notifications and timer messages to
 * the registered controls first, then handles a few itself and leaves the rest to the system.
 * Close and ShowModal meet in modalResult_: setting it ends the modal loop.
 */
#include "Form.h"

#include "Application.h"
#include "ScopedGdi.h"
#include "Screen.h"
#include "WindowClass.h"

#include <exception>
#include <stdexcept>
#include <vector>

namespace tintwell::forms {

// FormDestroy is not called on this path; it runs from Destroy, while the object is still whole.
TForm::~TForm() {
    // The deleter normally destroyed the window already; if not, the object is going and
    // must not be reached through the window any more.
    if (handle_) {
        Untie(handle_);
        DestroyWindow(handle_);
        handle_ = nullptr;
    }
}

void TForm::RegisterWindowClass() const {
    RegisterWindowClassOnce({.name = params_.ClassName.c_str(),
                             .procedure = &Procedure,
                             .style = CS_DBLCLKS,
                             .icon = Application().Icon().Handle(),
                             .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
}

void TForm::CreateHandle() {
    if (handle_) return;
    if (params_.ClassName.empty()) throw std::logic_error("A form needs a window class name");
    Application().Initialize();
    RegisterWindowClass();
    // Must come before the font and the sizes below, since Scale reads pixelsPerInch_.
    pixelsPerInch_ = ScreenPixelsPerInch();
    font_ = TFont(params_.FontFace, Scale(params_.FontHeight), params_.FontBold);

    RECT rc{0, 0, Scale(params_.ClientWidth), Scale(params_.ClientHeight)};
    AdjustWindowRectEx(&rc, params_.Style, FALSE, params_.ExStyle);
    const bool designed = params_.Position == TPosition::Designed;
    // WS_VISIBLE is masked out so that the form stays hidden until Show, when its controls exist.
    // The returned handle is just tested; the code below works with handle_, which has to be set
    // by the time this call returns.
    HWND created = CreateWindowExA(
        params_.ExStyle, params_.ClassName.c_str(), params_.Caption.c_str(),
        params_.Style & ~WS_VISIBLE, designed ? Scale(params_.Left) : CW_USEDEFAULT,
        designed ? Scale(params_.Top) : CW_USEDEFAULT, rc.right - rc.left, rc.bottom - rc.top,
        Application().Handle(), nullptr, Application().HInstance(), CreationParameter());
    if (!created) throw std::runtime_error("Cannot create the window " + params_.ClassName);
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);

    // An exception from here reaches the caller, whereas one from FormCreate is shown and the form
    // stays usable.
    CreateControls();
    try {
        FormCreate();
    } catch (const std::exception& e) {
        Application().ShowException(e);
    }
}

void TForm::Destroy() {
    if (!handle_) return;
    try {
        FormDestroy();
    } catch (const std::exception& e) {
        Application().ShowException(e);
    }
    DestroyWindow(handle_); // WM_NCDESTROY clears handle_
    handle_ = nullptr;
}

void TFormDeleter::operator()(TForm* form) const {
    if (!form) return;
    form->Destroy();
    delete form;
}

bool TForm::Visible() const {
    return handle_ && IsWindowVisible(handle_);
}

void TForm::PlaceOnScreen() {
    if (params_.Position != TPosition::ScreenCenter) return;
    RECT rc{};
    GetWindowRect(handle_, &rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    // Centres on the primary monitor: a 400 by 300 window on a 1920 by 1080 screen goes to 760,
    // 390.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    SetWindowPos(handle_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() {
    if (!handle_) return;
    if (!Visible()) {
        // Runs before the placing, so a size set in FormShow is the one that gets centred. A form
        // already visible skips both and just comes to the front.
        FormShow();
        PlaceOnScreen();
    }
    ShowWindow(handle_, SW_SHOW);
    SetForegroundWindow(handle_);
    BringWindowToTop(handle_);
}

void TForm::Hide() {
    if (handle_ && Visible()) ShowWindow(handle_, SW_HIDE);
}

void TForm::Close() {
    TCloseAction action = TCloseAction::Hide;
    FormClose(action);
    if (action == TCloseAction::None) return;
    // A modal form is not hidden here: ShowModal sees the result, leaves its loop and hides the
    // form itself. A result set earlier is kept.
    if (IsModal()) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        return;
    }
    if (Application().MainForm() == this) {
        Application().Terminate();
        return;
    }
    Hide();
    if (action == TCloseAction::Free) Application().ReleaseForm(this);
}

int TForm::ShowModal() {
    if (!handle_) return mrNone;
    // Every other enabled window of this thread is disabled while the form is up.
    std::vector<HWND> disabled;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled));
    // Windows that were already disabled drop out of the list, so a nested modal form does not
    // re-enable what an outer one disabled.
    std::erase_if(disabled, [this](HWND w) { return w == handle_ || !IsWindowEnabled(w); });
    for (HWND w : disabled)
        EnableWindow(w, FALSE);

    modalResult_ = mrNone;
    ++modalLevel_;
    Show();
    MSG msg;
    while (modalResult_ == mrNone && !Application().Terminated()) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessage has consumed the quit message, so it is posted again with its exit code
            // for the outer loop. A negative value means an error and quits with 0.
            PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : 0);
            Application().Terminate();
            break;
        }
        TApplication::DispatchOne(msg);
    }
    --modalLevel_;
    // The others are enabled before this form hides, so that Windows can activate one of them
    // instead of another program's window. Some may have been destroyed meanwhile.
    for (HWND w : disabled)
        if (IsWindow(w)) EnableWindow(w, TRUE);
    Hide();
    // No result means that the program is ending, which callers see as a cancel.
    const int result = modalResult_ == mrNone ? mrCancel : modalResult_;
    modalResult_ = mrNone;
    return result;
}

int TForm::ClientWidth() const {
    RECT rc{};
    if (handle_) GetClientRect(handle_, &rc);
    return rc.right;
}

int TForm::ClientHeight() const {
    RECT rc{};
    if (handle_) GetClientRect(handle_, &rc);
    return rc.bottom;
}

// Takes pixels, not designed units, and reads the styles from the live window.
void TForm::SetClientSize(int width, int height) {
    if (!handle_) return;
    RECT rc{0, 0, width, height};
    AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrA(handle_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(handle_, GWL_EXSTYLE)));
    SetWindowPos(handle_, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm::Scale(int designed) const {
    // MulDiv rounds to nearest: 13 designed at 96 becomes 16 at 120 (16.25).
    return MulDiv(designed, pixelsPerInch_, params_.DesignPixelsPerInch);
}

void TForm::RegisterChild(HWND child, TChildControl* control) {
    children_[child] = control;
}
void TForm::UnregisterChild(HWND child) {
    children_.erase(child);
}
void TForm::RegisterTimer(UINT_PTR id, TChildControl* control) {
    timers_[id] = control;
}
void TForm::UnregisterTimer(UINT_PTR id) {
    timers_.erase(id);
}

UINT TForm::NewControlId() {
    // Above the range that menu commands and dialog ids (IDOK...) use.
    static UINT next = 0x4000;
    return next++;
}

bool TForm::RouteToChild(TMessage& m) {
    if (m.Msg == WM_TIMER) {
        const auto it = timers_.find(static_cast<UINT_PTR>(m.WParam));
        return it != timers_.end() && it->second->HandleNotification(m);
    }
    HWND source = ChildSourceOf(m);
    if (!source) return false;
    const auto it = children_.find(source);
    return it != children_.end() && it->second->HandleNotification(m);
}

bool TForm::RouteFromContainer(HWND container, TMessage& m) {
    // GA_ROOT climbs through nested containers to the top-level window.
    TForm* form = FromHandle(GetAncestor(container, GA_ROOT));
    return form && form->RouteToChild(m);
}

TForm* TForm::FromHandle(HWND window) {
    // Gives null for a window of ours that is not a form.
    return dynamic_cast<TForm*>(TOwnWindow::FromHandle(window));
}

void TForm::Dispatch(TMessage& m) {
    if ((IsChildNotification(m.Msg) || m.Msg == WM_TIMER) && RouteToChild(m)) return;
    switch (m.Msg) {
    case WM_CLOSE:
        // DefWindowProc would destroy the window on this message, so it must not get it.
        Close();
        m.Result = 0;
        return;
    // A nonzero low word of LParam means WParam is the window to focus; otherwise a nonzero WParam
    // asks for the previous control.
    case WM_NEXTDLGCTL: {
        // The dialog keys move the focus with it; a label's mnemonic focuses the label and
        // then asks for the next control.
        HWND next = LOWORD(m.LParam) ? reinterpret_cast<HWND>(m.WParam)
                                     : GetNextDlgTabItem(handle_, GetFocus(), m.WParam != 0);
        if (next) SetFocus(next);
        m.Result = 0;
        return;
    }
    case WM_SETCURSOR:
        if (Screen().ApplyCursor()) {
            // TRUE tells the system that the cursor is set.
            m.Result = TRUE;
            return;
        }
        break;
    default:
        break;
    }
    m.Result = DefWindowProcA(handle_, m.Msg, m.WParam, m.LParam);
}

LRESULT TForm::HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam};
    Dispatch(m);
    return m.Result;
}

} // namespace tintwell::forms

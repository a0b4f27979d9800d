/*
 * Keeps one hidden window, pumps the thread's messages and owns the forms until they are
 * destroyed. Forms come in through Adopt; they go either in DestroyForms or, when one closes
 * itself, through the message that ReleaseForm posts to the hidden window and HandleMessage
 * receives. That window must therefore exist before a form can be released this way. Both message
 * loops share the terminated flag, so a quit met in ProcessMessages also ends Run, which then
 * destroys the forms.
 */
#include "Application.h"

#include "EventLog.h"
#include "WindowClass.h"

#include <algorithm>
#include <commctrl.h>
#include <stdexcept>

namespace tintwell::forms {

namespace {

constexpr const char* applicationClass = "TApplication";
// Posted to the application window to destroy a form whose close action was Free, once
// the handler that closed it has returned.
constexpr UINT releaseFormMessage = WM_APP + 0x71;

} // namespace

TApplication& TApplication::Instance() {
    static TApplication application;
    return application;
}

HINSTANCE TApplication::HInstance() const {
    return GetModuleHandleA(nullptr);
}

void TApplication::Initialize() {
    // The handle marks the work as done. It stays null when the creation below throws, so a later
    // call tries again.
    if (handle_) return;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);

    icon_ = TIcon::FromResource("MAINICON");
    if (!icon_) icon_ = TIcon::SystemApplication();

    // The class takes the icon's handle, so the icon has to be loaded first.
    RegisterWindowClassOnce(
        {.name = applicationClass, .procedure = &Procedure, .icon = icon_.Handle()});
    // Never shown: it owns the forms, and its style decides about the taskbar button.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    handle_ = CreateWindowExA(0, applicationClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              x, y, 0, 0, nullptr, nullptr, HInstance(), CreationParameter());
    if (!handle_) throw std::runtime_error("Cannot create the application window");
}

void TApplication::SetTitle(std::string title) {
    title_ = std::move(title);
    if (handle_) SetWindowTextA(handle_, title_.c_str());
}

void TApplication::Adopt(TFormPtr<TForm> form) {
    // The plain pointer is taken before the move below empties `form`.
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::DispatchOne(MSG& msg) {
    // Tab, arrow keys and mnemonics move between the controls of the active form.
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // When IsDialogMessage returns true it has already dispatched the message; dispatching it
    // again would deliver it twice.
    if (root && TForm::FromHandle(root) && IsDialogMessageA(root, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

void TApplication::Run() {
    if (ShowMainForm && mainForm_) mainForm_->Show();
    MSG msg;
    while (!terminated_) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        // GetMessage gives 0 for WM_QUIT and -1 for an error; both end the loop.
        if (got <= 0) break;
        DispatchOne(msg);
    }
    DestroyForms();
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessage has taken WM_QUIT off the queue, so Run would not see it any more: the flag
        // carries it there.
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            break;
        }
        DispatchOne(msg);
    }
}

void TApplication::Terminate() {
    if (!terminated_) PostQuitMessage(0);
    terminated_ = true;
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        // The form leaves the list and the main form pointer before its destructor runs, so code
        // called from there finds neither pointing at a half-destroyed form.
        TFormPtr<TForm> form = std::move(forms_.back());
        forms_.pop_back();
        if (form.get() == mainForm_) mainForm_ = nullptr;
        form.reset();
    }
}

void TApplication::ReleaseForm(TForm* form) {
    // Without the window nothing is posted, and the form stays until DestroyForms.
    if (handle_) PostMessageA(handle_, releaseFormMessage, 0, reinterpret_cast<LPARAM>(form));
}

void TApplication::ShowException(const std::exception& error) {
    ShowException(error.what());
}

void TApplication::ShowException(std::string_view message) {
    // Logged first, as the message box below waits for the user.
    logEvent("error: " + std::string(message));
    if (OnException) {
        OnException(message);
        return;
    }
    // A string_view need not end with a null, which MessageBox requires.
    const std::string text(message);
    MessageBoxA(nullptr, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

LRESULT TApplication::HandleMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The session may end at once: nothing to ask the user, nothing to wait for.
    if (msg == WM_QUERYENDSESSION) return TRUE;
    if (msg == WM_ENDSESSION) {
        // A zero `wParam` means that the session goes on after all.
        if (wParam && OnEndSession) OnEndSession();
        return 0;
    }
    if (msg != releaseFormMessage) return DefWindowProcA(window, msg, wParam, lParam);
    auto* form = reinterpret_cast<TForm*>(lParam);
    // The pointer is only compared, not followed: if the form went in the meantime, or was posted
    // twice, the search finds nothing. The main form is left for DestroyForms.
    const auto it = std::find_if(forms_.begin(), forms_.end(),
                                 [form](const auto& f) { return f.get() == form; });
    if (it != forms_.end() && form != mainForm_) {
        // Held here until the list entry is erased; the form is destroyed at the end of this
        // block.
        TFormPtr<TForm> released = std::move(*it);
        forms_.erase(it);
    }
    return 0;
}

} // namespace tintwell::forms

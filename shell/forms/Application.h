// The application object: its hidden top-level window (the owner of every form, so that
// no form gets a taskbar button of its own), the forms it creates, the message loop and the
// standard error display.
#pragma once

#include "Form.h"
#include "Icon.h"
#include "OwnWindow.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tintwell::forms {

class TApplication : public TOwnWindow {
public:
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication& Instance();

    // Creates the hidden application window, loads the icon "MAINICON" from the program's
    // resources (the system's application icon when there is none) and the common controls.
    // Further calls do nothing.
    void Initialize();

    void SetTitle(std::string title);
    HWND Handle() const { return handle_; }
    HINSTANCE HInstance() const;
    const TIcon& Icon() const { return icon_; }

    // Constructs a form and creates its window; the first one becomes the main form. The
    // application owns it until DestroyForms. `reference` (if given) is set before the
    // form's FormCreate runs.
    template <class F> F& CreateForm(F** reference = nullptr);
    TForm* MainForm() const { return mainForm_; }

    // Whether Run shows the main form before the loop starts.
    bool ShowMainForm = true;

    // Runs the message loop until Terminate, then destroys the forms, last created first.
    void Run();
    // Handles the messages waiting now (tests and modal loops use it).
    void ProcessMessages();
    // Ends the message loop.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Destroys the forms the application owns, last created first.
    void DestroyForms();

    // Called for a form whose close action was Free: destroyed from the message loop.
    void ReleaseForm(TForm* form);

    // The standard error display: a message box with the error's text, titled with the
    // application's title. Also written to the event log.
    void ShowException(const std::exception& error);
    void ShowException(std::string_view message);
    // Replaces the message box (tests); empty restores it.
    std::function<void(std::string_view message)> OnException;

    // The session ends (sign-out, shutdown, restart): the system may end the process as soon
    // as this returns, without the message loop or any destructor running again.
    std::function<void()> OnEndSession;

    // Dispatches one message to its window, with dialog keys (Tab, mnemonics) for forms.
    static void DispatchOne(MSG& msg);

private:
    TApplication() = default;
    LRESULT HandleMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Adopt(TFormPtr<TForm> form);

    std::string title_;
    HWND handle_ = nullptr;
    TIcon icon_;
    TForm* mainForm_ = nullptr;
    std::vector<TFormPtr<TForm>> forms_;
    bool terminated_ = false;
};

inline TApplication& Application() {
    return TApplication::Instance();
}

template <class F> F& TApplication::CreateForm(F** reference) {
    TFormPtr<F> form(new F());
    if (reference) *reference = form.get();
    form->CreateHandle();
    F& result = *form;
    Adopt(TFormPtr<TForm>(form.release()));
    return result;
}

} // namespace tintwell::forms

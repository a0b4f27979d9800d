// Tintwell.exe: a resident program behind its notification-area icon.
#include "SingleInstance.h"
#include "TrayProgram.h"
#include "forms/Application.h"
#include "forms/EventLog.h"

#include <exception>
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace tintwell;
    const SingleInstance instance("Quarrystone.Tintwell.Instance");
    if (!instance.IsFirst()) {
        forms::logEvent("already running");
        return 0;
    }
    auto& app = forms::Application();
    try {
        app.Initialize();
        app.SetTitle("Tintwell");
        // A tool window gets no taskbar button, and it owns every form of the program.
        SetWindowLongA(app.Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
        TrayProgram program;
        forms::logEvent("running");
        app.Run();
    } catch (const std::exception& e) {
        app.ShowException(e);
    }
    forms::logEvent("ended");
    return 0;
}

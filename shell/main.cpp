// Tintwell.exe: a resident program behind its notification-area icon.
//   Tintwell.exe        starts it, unless it runs already
//   Tintwell.exe /exit  asks the running copy to save its settings and exit, as its menu's
//                       Exit does, and waits for it (installers run it before they replace
//                       or remove the program)
#include "SingleInstance.h"
#include "TrayProgram.h"
#include "core/Ascii.h"
#include "forms/Application.h"
#include "forms/EventLog.h"

#include <chrono>
#include <exception>
#include <string_view>
#include <windows.h>

namespace {

constexpr const char* instanceName = "Quarrystone.Tintwell.Instance";
// Long enough for the settings to be written and the clipboard's formats rendered.
constexpr std::chrono::milliseconds exitWait(10000);

bool asksToExit(std::string_view commandLine) {
    constexpr std::string_view request = "/exit";
    const auto first = commandLine.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    commandLine = commandLine.substr(first, commandLine.find_last_not_of(" \t") - first + 1);
    return tintwell::equalsIgnoringCase(commandLine, request);
}

// Exit status 0 once no copy runs, 1 when the running one did not end in time.
int askRunningCopyToExit() {
    using tintwell::forms::logEvent;
    if (!tintwell::SingleInstance::Running(instanceName)) {
        logEvent("no instance running");
        return 0;
    }
    const bool ended = tintwell::SingleInstance::AskToExit(instanceName, exitWait);
    logEvent(ended ? "the running instance ended" : "the running instance did not end");
    return ended ? 0 : 1;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    using namespace tintwell;
    if (commandLine && asksToExit(commandLine)) return askRunningCopyToExit();
    const SingleInstance instance(instanceName);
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

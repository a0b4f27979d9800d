// Drives Tintwell.exe from outside, as the user's other programs and the notification area
// would: starts it as its own process with its event log redirected to a file, finds its
// windows (the panel, the icon's, the clipboard's), posts icon events, picks menu items, and
// ends it.
#pragma once

#include "MessagePump.h"

#include <chrono>
#include <string>
#include <string_view>
#include <windows.h>

namespace tintwell::test {

// How many times `needle` occurs in `text`.
std::size_t countOf(std::string_view text, std::string_view needle);

class TintwellProcess {
public:
    // Starts the build's Tintwell.exe.
    TintwellProcess();
    // Starts the program `exe` with the command-line arguments `arguments`.
    explicit TintwellProcess(const std::string& exe, const std::string& arguments = {});
    TintwellProcess(const TintwellProcess&) = delete;
    TintwellProcess& operator=(const TintwellProcess&) = delete;
    // Ends the process if it still runs and removes its log.
    ~TintwellProcess();

    // The panel's window once the program has started up; null after the timeout.
    HWND WaitForPanel(std::chrono::milliseconds timeout = 10000ms);
    HWND Panel() const { return panel_; }
    // The window the notification area tells about the icon, and the clipboard's owner
    // while the program's conversion is on it.
    HWND IconWindow() const { return icon_; }
    HWND ClipboardWindow() const { return clipboard_; }
    // A top-level window of the program by its class name; null when there is none.
    HWND FindWindowOfClass(const char* className) const;
    DWORD ProcessId() const { return info_.dwProcessId; }

    // Everything the program has logged so far.
    std::string Log() const;
    std::size_t LogCount(std::string_view needle) const { return countOf(Log(), needle); }
    // Waits until `needle` occurs at least `count` times in the log.
    bool WaitForLog(std::string_view needle, std::size_t count = 1,
                    std::chrono::milliseconds timeout = 5000ms) const;

    // The icon's callback, as the notification area posts it.
    void PostIconEvent(UINT mouseMessage) const;
    // Double-clicks the icon and waits until the conversion has ended.
    bool ConvertByDoubleClick();
    // Opens the icon's menu; returns the menu window, null when it did not open.
    HWND OpenMenu() const;
    // Opens the menu and types the mnemonic of an item; waits until the menu has gone.
    bool ChooseFromMenu(char mnemonic) const;
    // Chooses "Copy As Image" from the menu and waits until the conversion has ended.
    bool CopyAsImage();
    // The menu line the program logged when the menu was last opened (then closed again).
    std::string MenuState() const;

    // Exits through the menu; false when the process did not end in time.
    bool ExitThroughMenu(std::chrono::milliseconds timeout = 10000ms);
    bool WaitForExit(std::chrono::milliseconds timeout);
    bool Running() const;
    DWORD ExitCode() const;

private:
    HWND FindMenuWindow() const;

    std::string logPath_;
    HANDLE logWrite_ = INVALID_HANDLE_VALUE;
    PROCESS_INFORMATION info_{};
    HWND panel_ = nullptr;
    HWND icon_ = nullptr;
    HWND clipboard_ = nullptr;
};

// The full path of Tintwell.exe beside the test program's build folder.
std::string tintwellExePath();

} // namespace tintwell::test

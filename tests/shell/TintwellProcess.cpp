/*
 * Runs a program as a child process and steers it from outside through window messages, judging
 * progress by polling its windows and its log. Construction starts the child with its output going
 * to a temporary file. WaitForPanel then looks up the window handles that icon events are posted
 * to, so it has to succeed before any double-click or menu call. Those calls post a message and
 * wait for a visible effect: a new log line, a closed menu or the end of the process.
 */
#include "TintwellProcess.h"

#include "shell/TrayCallback.h"

#include <stdexcept>
#include <vector>

namespace tintwell::test {

namespace {

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Carries the query into EnumWindows and the answer back out through its single LPARAM.
struct FoundWindow {
    const char* className;
    DWORD processId;
    HWND window;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<FoundWindow*>(param);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == found->processId && std::string_view(name) == found->className) {
        found->window = window;
        // FALSE ends the enumeration at the first match. EnumWindows then returns FALSE as well,
        // so findProcessWindow goes by the window field instead.
        return FALSE;
    }
    return TRUE;
}

HWND findProcessWindow(const char* className, DWORD processId) {
    FoundWindow found{className, processId, nullptr};
    EnumWindows(&matchWindow, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

} // namespace

// Matches don't overlap, and the needle must not be empty or the search would never advance.
// Needles match inside longer text: a log with "beep" and "error beep" counts 2 for "beep".
std::size_t countOf(std::string_view text, std::string_view needle) {
    std::size_t n = 0;
    for (auto at = text.find(needle); at != std::string_view::npos;
         at = text.find(needle, at + needle.size()))
        ++n;
    return n;
}

std::string tintwellExePath() {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    return directoryOf(self) + "\\" + TINTWELL_EXE_RELATIVE;
}

TintwellProcess::TintwellProcess() : TintwellProcess(tintwellExePath()) {}

TintwellProcess::TintwellProcess(const std::string& exe, const std::string& arguments) {
    char dir[MAX_PATH] = {};
    char file[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    GetTempFileNameA(dir, "twl", 0, file);
    logPath_ = file;

    // TRUE makes the log handle inheritable; the child can write to it only because CreateProcessA
    // is also told to inherit handles.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    logWrite_ = CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (logWrite_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create the log");

    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nullptr;
    si.hStdOutput = logWrite_;
    si.hStdError = logWrite_;
    std::string line = "\"" + exe + "\"";
    if (!arguments.empty()) line += " " + arguments;
    // CreateProcessA takes a writable, null-terminated buffer for the command line.
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &si, &info_))
        throw std::runtime_error("cannot start " + exe);
}

// The order matters: the child must be gone and this side's write handle closed before the delete,
// since neither was opened with delete sharing.
TintwellProcess::~TintwellProcess() {
    if (info_.hProcess) {
        if (Running()) {
            TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, 5000);
        }
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    if (logWrite_ != INVALID_HANDLE_VALUE) CloseHandle(logWrite_);
    DeleteFileA(logPath_.c_str());
}

// The timeout applies to each of the two waits, so the default 10 s can become 20 s. A child that
// exits early ends the first wait at once.
HWND TintwellProcess::WaitForPanel(std::chrono::milliseconds timeout) {
    waitUntil(
        [this] {
            panel_ = findProcessWindow("TControlPanel", info_.dwProcessId);
            return panel_ != nullptr || !Running();
        },
        timeout);
    // The window exists before its start-up has ended: wait for the program to say so.
    if (panel_ && !WaitForLog("running", 1, timeout)) panel_ = nullptr;
    if (panel_) {
        icon_ = findProcessWindow("TintwellTrayIcon", info_.dwProcessId);
        clipboard_ = findProcessWindow("TintwellClipboard", info_.dwProcessId);
    }
    return panel_;
}

// Opens its own handle so that reading starts at the top and leaves the write position shared with
// the child alone. Write sharing is required because the log is still open for writing.
std::string TintwellProcess::Log() const {
    HANDLE h = CreateFileA(logPath_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(h);
    return text;
}

bool TintwellProcess::WaitForLog(std::string_view needle, std::size_t count,
                                 std::chrono::milliseconds timeout) const {
    return waitUntil([&] { return LogCount(needle) >= count; }, timeout);
}

void TintwellProcess::PostIconEvent(UINT mouseMessage) const {
    PostMessageA(icon_, trayCallbackMessage, 1, static_cast<LPARAM>(mouseMessage));
}

bool TintwellProcess::ConvertByDoubleClick() {
    // Counted before posting, so a quick conversion can't be missed: with 2 idle lines so far, it
    // waits for the third. A conversion that ends in the error beep also returns true.
    const std::size_t before = LogCount("tray icon idle");
    PostIconEvent(WM_LBUTTONDBLCLK);
    return WaitForLog("tray icon idle", before + 1);
}

HWND TintwellProcess::FindWindowOfClass(const char* className) const {
    return findProcessWindow(className, info_.dwProcessId);
}

HWND TintwellProcess::FindMenuWindow() const {
    return FindWindowOfClass("#32768");
}

HWND TintwellProcess::OpenMenu() const {
    PostIconEvent(WM_RBUTTONUP);
    HWND menu = nullptr;
    waitUntil([&] { return (menu = FindMenuWindow()) != nullptr && IsWindowVisible(menu); });
    return menu;
}

bool TintwellProcess::ChooseFromMenu(char mnemonic) const {
    HWND menu = OpenMenu();
    if (!menu) return false;
    PostMessageA(menu, WM_CHAR, static_cast<WPARAM>(mnemonic), 0);
    // A closed menu doesn't mean the choice has been carried out; callers wait for its effect
    // themselves.
    return waitUntil([&] { return !IsWindowVisible(menu) || !Running(); });
}

bool TintwellProcess::CopyAsImage() {
    const std::size_t before = LogCount("tray icon idle");
    return ChooseFromMenu('i') && WaitForLog("tray icon idle", before + 1);
}

std::string TintwellProcess::MenuState() const {
    HWND menu = OpenMenu();
    if (!menu) return "(menu did not open)";
    PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    waitUntil([&] { return !IsWindowVisible(menu); });
    const std::string log = Log();
    const auto at = log.rfind("menu: ");
    if (at == std::string::npos) return "(no menu logged)";
    const auto end = log.find_first_of("\r\n", at);
    // Skips the 6 characters of "menu: ". With the match at 10 and the line end at 25, it returns
    // the 9 characters from 16.
    return log.substr(at + 6, end == std::string::npos ? std::string::npos : end - at - 6);
}

bool TintwellProcess::ExitThroughMenu(std::chrono::milliseconds timeout) {
    return ChooseFromMenu('x') && WaitForExit(timeout);
}

bool TintwellProcess::WaitForExit(std::chrono::milliseconds timeout) {
    return waitUntil([this] { return !Running(); }, timeout);
}

bool TintwellProcess::Running() const {
    // A zero timeout only polls: WAIT_TIMEOUT means the process has not ended.
    return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

// Meaningful only after the process has ended; until then Windows reports STILL_ACTIVE (259).
DWORD TintwellProcess::ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

} // namespace tintwell::test

// Drives a running clipboard converter from outside, as a user's editor and the notification
// area would, for the soak: puts a text on the clipboard with its own window as the owner,
// posts the icon's double-click, waits until the converter owns the clipboard, and reads the
// formats a paste asks for (each makes the owner render it). It also counts what Wine lets
// another process count of the converter: its handles and its top-level windows.
//   soak_driver convert ICON_CLASS CLIPBOARD_CLASS COUNT [READS] [unicode|text]
//     READS: how many of CF_TEXT, "Rich Text Format", "HTML Format" each paste reads (3)
//     unicode|text: the text put as CF_UNICODETEXT (the default) or as CF_TEXT only
//   soak_driver counts ICON_CLASS
// Exit status 0 when every conversion was rendered, 1 when one was not, 2 for a bad line.
#include "shell/TrayCallback.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <windows.h>
#include <winternl.h>

namespace {

using namespace std::chrono_literals;

constexpr std::string_view sourceText = "// a line comment\r\n"
                                        "#include <vector>\r\n"
                                        "int main() {\r\n"
                                        "    std::vector<int> v{1, 2, 3};\r\n"
                                        "    return v.size() > 2 ? 0 : 1; /* done */\r\n"
                                        "}\r\n";

// Handles what other programs send us (a render request for our own text, the clipboard's
// messages) for at most `ms`.
void answerMessages(DWORD ms) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

template <class F> bool waitUntil(F done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        answerMessages(1);
    }
    return true;
}

class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) {
        waitUntil([&] { return (open_ = OpenClipboard(owner) != FALSE); }, 2000ms);
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

// The text as CF_UNICODETEXT, as most editors put it, or as CF_TEXT only, as older ones do.
bool putText(HWND owner, bool unicode) {
    const OpenClipboardScope clipboard(owner);
    if (!clipboard.IsOpen()) return false;
    EmptyClipboard();
    const std::size_t unit = unicode ? sizeof(wchar_t) : 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (sourceText.size() + 1) * unit);
    if (!block) return false;
    auto* bytes = static_cast<char*>(GlobalLock(block));
    for (std::size_t i = 0; i < sourceText.size(); ++i) {
        if (unicode)
            reinterpret_cast<wchar_t*>(bytes)[i] = static_cast<unsigned char>(sourceText[i]);
        else
            bytes[i] = sourceText[i];
    }
    GlobalUnlock(block);
    if (SetClipboardData(unicode ? CF_UNICODETEXT : CF_TEXT, block))
        return true; // the clipboard owns it now
    GlobalFree(block);
    return false;
}

// The size of a format's block as a paste reads it; 0 when it is not there.
std::size_t readFormat(HWND reader, UINT format) {
    const OpenClipboardScope clipboard(reader);
    if (!clipboard.IsOpen()) return 0;
    HANDLE data = GetClipboardData(format);
    if (!data) return 0;
    const void* bytes = GlobalLock(data);
    const std::size_t size = bytes ? GlobalSize(data) : 0;
    if (bytes) GlobalUnlock(data);
    return size;
}

HWND findWindow(const char* className, DWORD processId) {
    for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, className, nullptr); window;
         window = FindWindowExA(HWND_MESSAGE, window, className, nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (processId == 0 || pid == processId) return window;
    }
    HWND window = FindWindowA(className, nullptr);
    if (!window) return nullptr;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return processId == 0 || pid == processId ? window : nullptr;
}

int convert(const char* iconClass, const char* clipboardClass, long count, int reads,
            bool unicode) {
    HWND icon = nullptr;
    waitUntil([&] { return (icon = findWindow(iconClass, 0)) != nullptr; }, 10000ms);
    if (!icon) {
        std::fprintf(stderr, "no window of class %s\n", iconClass);
        return 1;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(icon, &processId);
    HWND owner = nullptr;
    waitUntil([&] { return (owner = findWindow(clipboardClass, processId)) != nullptr; }, 10000ms);
    if (!owner) {
        std::fprintf(stderr, "no window of class %s\n", clipboardClass);
        return 1;
    }
    HWND self = CreateWindowExA(0, "STATIC", "soak driver", 0, 0, 0, 0, 0, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    const UINT formats[] = {CF_TEXT, RegisterClipboardFormatA("Rich Text Format"),
                            RegisterClipboardFormatA("HTML Format")};
    for (long i = 0; i < count; ++i) {
        if (!putText(self, unicode)) {
            std::fprintf(stderr, "conversion %ld: could not put the text\n", i);
            return 1;
        }
        PostMessageA(icon, tintwell::trayCallbackMessage, 1, WM_LBUTTONDBLCLK);
        if (!waitUntil([&] { return GetClipboardOwner() == owner; }, 10000ms)) {
            std::fprintf(stderr, "conversion %ld: the converter did not take the clipboard\n", i);
            return 1;
        }
        for (int f = 0; f < reads && f < 3; ++f) {
            const UINT format = formats[f];
            if (readFormat(self, format) == 0) {
                std::fprintf(stderr, "conversion %ld: format %u not rendered\n", i, format);
                return 1;
            }
        }
    }
    DestroyWindow(self);
    return 0;
}

// The process's handles, from the system's list of every process's handles; -1 when the
// system does not give the list.
long handleCount(DWORD processId) {
    using Query = NTSTATUS(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return -1;
    // SYSTEM_HANDLE_INFORMATION, as the system lays it out.
    struct Entry {
        ULONG ownerPid;
        BYTE objectType;
        BYTE flags;
        USHORT handle;
        PVOID object;
        ACCESS_MASK access;
    };
    struct Table {
        ULONG count;
        Entry entries[1];
    };
    constexpr ULONG systemHandleInformation = 16;
    std::vector<unsigned char> buffer(1 << 20);
    for (int attempt = 0; attempt < 8; ++attempt) {
        ULONG needed = 0;
        const NTSTATUS status = query(systemHandleInformation, buffer.data(),
                                      static_cast<ULONG>(buffer.size()), &needed);
        if (status == static_cast<NTSTATUS>(0xC0000004L)) { // STATUS_INFO_LENGTH_MISMATCH
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
            continue;
        }
        if (status != 0) return -1;
        const auto* table = reinterpret_cast<const Table*>(buffer.data());
        long n = 0;
        for (ULONG i = 0; i < table->count; ++i)
            if (table->entries[i].ownerPid == processId) ++n;
        return n;
    }
    return -1;
}

BOOL CALLBACK countWindow(HWND window, LPARAM param) {
    auto* counting = reinterpret_cast<std::pair<DWORD, long>*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == counting->first) ++counting->second;
    return TRUE;
}

int counts(const char* iconClass) {
    HWND icon = findWindow(iconClass, 0);
    if (!icon) {
        std::fprintf(stderr, "no window of class %s\n", iconClass);
        return 1;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(icon, &processId);
    std::pair<DWORD, long> windows{processId, 0};
    EnumWindows(&countWindow, reinterpret_cast<LPARAM>(&windows));
    long messageWindows = 0;
    for (HWND w = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExA(HWND_MESSAGE, w, nullptr, nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == processId) ++messageWindows;
    }
    std::printf("handles %ld\nwindows %ld\n", handleCount(processId),
                windows.second + messageWindows);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "convert" && argc >= 5 && argc <= 7)
        return convert(argv[2], argv[3], std::atol(argv[4]), argc >= 6 ? std::atoi(argv[5]) : 3,
                       argc == 7 && std::string_view(argv[6]) == "text" ? false : true);
    if (command == "counts" && argc == 3) return counts(argv[2]);
    std::fprintf(stderr, "usage: soak_driver convert ICON_CLASS CLIPBOARD_CLASS COUNT [READS] "
                         "[unicode|text]\n"
                         "       soak_driver counts ICON_CLASS\n");
    return 2;
}

// A stand-in for the tray program that makes only the system calls of one conversion, so that
// the soak can tell memory the system keeps from memory the program keeps. Its icon window
// takes the double-click as the program's does; the conversion then opens the clipboard for
// its owner window, reads the text, empties the clipboard, offers CF_TEXT, "Rich Text
// Format" and "HTML Format" without data (registering the names each time, as the program
// does), and closes it; each WM_RENDERFORMAT answers with a GlobalAlloc'd block. The steps
// around a conversion are added by name, one at a time, to find the one that costs memory:
//   clipboard_probe [STEP]...
//     icon        the notification icon set busy and idle by NIM_MODIFY around each
//                 conversion, each picture loaded afresh at the shell's size and destroyed
//     iconload    only the loading and destroying of the icon step
//     iconnotify  only its NIM_MODIFY, with the two icons loaded once at start
//     iconinfo    only its GetIconInfoExW, of the icons loaded once
//     beep        MessageBeep after each conversion
//     cursor      the wait cursor during each conversion
//     log         a line written to the standard error stream per step
//     noread      no GetClipboardData of the text
//     noannounce  no SetClipboardData(format, NULL)
//     heap        the busy bytes of the process's heaps on standard output every 500
//                 conversions
// It runs until its icon window gets WM_CLOSE.
#include "shell/TrayCallback.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <windows.h>
// clang-format off
#include <commctrl.h>
#include <shellapi.h> // needs windows.h first
// clang-format on

namespace {

struct Steps {
    bool icon = false;
    bool beep = false;
    bool cursor = false;
    bool log = false;
    // Half of the icon step each: only loading and giving back the icons, or only telling
    // the notification area (with the two icons loaded once at start).
    bool iconLoad = false;
    bool iconNotify = false;
    // Only the GetIconInfoExW of the icon step, on the kept icons.
    bool iconInfo = false;
    // Leaves out one of the clipboard calls, to find the one that costs memory.
    bool noRead = false;
    bool noAnnounce = false;
    // Reports the heap's busy bytes every 500 conversions.
    bool heap = false;
};

Steps steps;
HWND iconWindow = nullptr;
HWND ownerWindow = nullptr;
std::size_t textSize = 0;
long conversions = 0;

// The bytes in busy blocks of every heap of the process, as HeapWalk sees them.
unsigned long long heapBusyBytes() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    unsigned long long busy = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return busy;
}

void logLine(std::string_view line) {
    if (!steps.log) return;
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    std::string text(line);
    text += '\n';
    DWORD written = 0;
    WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// What the program asks of an icon to find its resource.
void readIconInfo(HICON icon) {
    ICONINFOEXW info{};
    info.cbSize = sizeof info;
    if (GetIconInfoExW(icon, &info)) {
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
    }
}

// The image drawn for the shell's small icon size, as the program loads it; `which` is the
// system's application icon (32512) or its information icon (32516).
HICON loadIcon(PCWSTR which) {
    HICON icon = nullptr;
    if (FAILED(LoadIconMetric(nullptr, which, LIM_SMALL, &icon))) return nullptr;
    readIconInfo(icon);
    return icon;
}

HICON keptIcons[2];

void setIcon(DWORD message, PCWSTR which) {
    const bool load = message == NIM_ADD || steps.icon || steps.iconLoad;
    const bool notify = message == NIM_ADD || steps.icon || steps.iconNotify;
    HICON icon = load ? loadIcon(which) : keptIcons[which == MAKEINTRESOURCEW(32512) ? 0 : 1];
    if (!icon) return;
    if (steps.iconInfo) readIconInfo(icon);
    NOTIFYICONDATAA nid{};
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = iconWindow;
    nid.uID = 1;
    nid.uFlags = NIF_ICON | (message == NIM_ADD ? NIF_MESSAGE | NIF_TIP : 0);
    nid.uCallbackMessage = tintwell::trayCallbackMessage;
    nid.hIcon = icon;
    std::strcpy(nid.szTip, "clipboard probe");
    if (notify) Shell_NotifyIconA(message, &nid);
    if (load) DestroyIcon(icon);
    logLine(which == MAKEINTRESOURCEW(32512) ? "tray icon idle" : "tray icon busy");
}

void convert() {
    HCURSOR before = steps.cursor ? SetCursor(LoadCursorA(nullptr, IDC_WAIT)) : nullptr;
    const bool icon = steps.icon || steps.iconLoad || steps.iconNotify || steps.iconInfo;
    if (icon) setIcon(NIM_MODIFY, MAKEINTRESOURCEW(32516));
    for (int attempt = 0; attempt < 20 && !OpenClipboard(ownerWindow); ++attempt)
        Sleep(25);
    GetClipboardOwner();
    if (HANDLE data = steps.noRead ? nullptr : GetClipboardData(CF_UNICODETEXT)) {
        if (GlobalLock(data)) {
            textSize = GlobalSize(data);
            GlobalUnlock(data);
        }
    }
    EmptyClipboard();
    if (!steps.noAnnounce) {
        SetClipboardData(CF_TEXT, nullptr);
        SetClipboardData(RegisterClipboardFormatA("Rich Text Format"), nullptr);
        SetClipboardData(RegisterClipboardFormatA("HTML Format"), nullptr);
    }
    CloseClipboard();
    if (steps.heap && ++conversions % 500 == 0) {
        std::printf("%ld conversions: heap %llu bytes\n", conversions, heapBusyBytes());
        std::fflush(stdout);
    }
    logLine("converted");
    if (steps.beep) MessageBeep(MB_ICONINFORMATION);
    if (icon) setIcon(NIM_MODIFY, MAKEINTRESOURCEW(32512));
    if (steps.cursor) SetCursor(before);
}

// A document about as large as the program's for the same text.
void render(UINT format) {
    const std::size_t size = 400 + textSize * 4;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return;
    if (void* bytes = GlobalLock(block)) {
        std::memset(bytes, 'x', size - 1);
        static_cast<char*>(bytes)[size - 1] = '\0';
        GlobalUnlock(block);
    }
    if (!SetClipboardData(format, block)) GlobalFree(block); // else the clipboard owns it
    logLine("rendered");
}

LRESULT CALLBACK iconProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == tintwell::trayCallbackMessage && lParam == WM_LBUTTONDBLCLK) {
        convert();
        return 0;
    }
    if (msg == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

LRESULT CALLBACK ownerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_RENDERFORMAT:
        render(static_cast<UINT>(wParam));
        return 0;
    case WM_DESTROYCLIPBOARD:
        logLine("released");
        return 0;
    default:
        return DefWindowProcA(window, msg, wParam, lParam);
    }
}

HWND makeWindow(const char* className, WNDPROC proc) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, className, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view step = argv[i];
        if (step == "icon")
            steps.icon = true;
        else if (step == "beep")
            steps.beep = true;
        else if (step == "cursor")
            steps.cursor = true;
        else if (step == "log")
            steps.log = true;
        else if (step == "iconload")
            steps.iconLoad = true;
        else if (step == "iconnotify")
            steps.iconNotify = true;
        else if (step == "iconinfo")
            steps.iconInfo = true;
        else if (step == "noread")
            steps.noRead = true;
        else if (step == "noannounce")
            steps.noAnnounce = true;
        else if (step == "heap")
            steps.heap = true;
        else {
            std::fprintf(stderr, "usage: clipboard_probe [icon|iconload|iconnotify|iconinfo] "
                                 "[beep] [cursor] [log] [noread] [noannounce] [heap]\n");
            return 2;
        }
    }
    iconWindow = makeWindow("ClipboardProbeIcon", iconProc);
    ownerWindow = makeWindow("ClipboardProbeOwner", ownerProc);
    if (!iconWindow || !ownerWindow) return 1;
    keptIcons[0] = loadIcon(MAKEINTRESOURCEW(32512));
    keptIcons[1] = loadIcon(MAKEINTRESOURCEW(32516));
    setIcon(NIM_ADD, MAKEINTRESOURCEW(32512));
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    {
        NOTIFYICONDATAA nid{};
        nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
        nid.hWnd = iconWindow;
        nid.uID = 1;
        Shell_NotifyIconA(NIM_DELETE, &nid);
    }
    // The clipboard's formats outlive the probe only when rendered before it goes.
    DestroyWindow(ownerWindow);
    DestroyWindow(iconWindow);
    return 0;
}

// Shows the tray program at work with no user at the desk: puts the C++ sample on the
// clipboard as an editor would, double-clicks the tray icon, writes every document the
// clipboard then offers into a folder, chooses each theme in the options panel and writes the
// picture that the menu's Copy As Image then offers, and opens the options panel for a
// screenshot.
//   tintwell_demo FOLDER
#include "core/Themes.h"
#include "lexers/CppSample.h"
#include "lexers/DelphiSample.h"
#include "shell/TrayCallback.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <windows.h>

namespace {

using namespace std::chrono_literals;

void pumpFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        std::this_thread::sleep_for(10ms);
    }
}

template <class F> bool waitUntil(F done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        pumpFor(20ms);
    }
    return true;
}

// Editors put Unicode text with CR LF line ends.
std::wstring editorText(std::string_view sample) {
    std::wstring text;
    for (char c : sample) {
        if (c == '\n') text += L'\r';
        text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return text;
}

class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

bool putText(HWND owner, const std::wstring& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return false;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(p, text.c_str(), bytes);
    GlobalUnlock(block);
    OpenClipboardScope clipboard(owner);
    if (!clipboard || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, block)) {
        GlobalFree(block);
        return false;
    }
    return true; // the clipboard owns the block now
}

enum class Content { Text, Binary };

// Writes a clipboard format's bytes (a text's up to its NUL) to a file; false when not
// offered.
bool saveFormat(HWND owner, UINT format, const std::string& path, Content content = Content::Text) {
    if (!IsClipboardFormatAvailable(format)) return false;
    OpenClipboardScope clipboard(owner);
    if (!clipboard) return false;
    HANDLE data = GetClipboardData(format); // makes the owner render it
    if (!data) return false;
    const char* bytes = static_cast<const char*>(GlobalLock(data));
    if (!bytes) return false;
    const std::size_t length =
        content == Content::Text ? strnlen(bytes, GlobalSize(data)) : GlobalSize(data);
    std::ofstream(path, std::ios::binary).write(bytes, static_cast<std::streamsize>(length));
    GlobalUnlock(data);
    std::printf("%s\n", path.c_str());
    return true;
}

// Opens the icon's menu and types an item's mnemonic; false when the menu did not open.
bool chooseFromMenu(HWND icon, char mnemonic) {
    PostMessageA(icon, tintwell::trayCallbackMessage, 0, WM_RBUTTONUP);
    HWND menu = nullptr;
    if (!waitUntil([&] { return (menu = FindWindowA("#32768", nullptr)) != nullptr; }, 5s))
        return false;
    PostMessageA(menu, WM_CHAR, static_cast<WPARAM>(mnemonic), 0);
    return true;
}

// Chooses a theme in the options panel's list, as the user's click on it does.
bool chooseTheme(HWND panel, tintwell::ThemeIndex index) {
    // The theme's list is the first drop-down list on the panel.
    HWND list = FindWindowExA(panel, nullptr, "ComboBox", nullptr);
    const auto count = static_cast<LRESULT>(tintwell::themeCount);
    if (!list || SendMessageA(list, CB_GETCOUNT, 0, 0) != count) return false;
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(panel, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    return true;
}

// The picture of the clipboard's source in each theme, through the menu's Copy As Image.
void savePictures(HWND own, HWND icon, HWND exchange, HWND panel, const std::string& folder) {
    const UINT png = RegisterClipboardFormatA("PNG");
    for (tintwell::ThemeIndex theme = 0; theme < tintwell::themeCount; ++theme) {
        if (!chooseTheme(panel, theme)) return;
        const DWORD before = GetClipboardSequenceNumber();
        if (!chooseFromMenu(icon, 'i')) return; // "Copy As &Image"
        if (!waitUntil(
                [&] {
                    return GetClipboardSequenceNumber() != before &&
                           GetClipboardOwner() == exchange && IsClipboardFormatAvailable(png);
                },
                10s))
            return;
        const std::string name(tintwell::themeTable[theme].name);
        saveFormat(own, png, folder + "\\picture-" + name + ".png", Content::Binary);
    }
    // The panel's screenshot shows the look of a first start.
    chooseTheme(panel, tintwell::defaultTheme);
}

void openOptionsPanel(HWND icon, HWND panel) {
    if (!chooseFromMenu(icon, 'o')) return; // "&Options ..."
    waitUntil([&] { return IsWindowVisible(panel) != FALSE; }, 5s);
    pumpFor(500ms); // let it paint before the screenshot
    RECT r{};
    GetWindowRect(panel, &r);
    // Where the screenshot is to be cut: "panel WIDTHxHEIGHT+LEFT+TOP".
    std::printf("panel %ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tintwell_demo FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    HWND panel = nullptr;
    if (!waitUntil([&] { return (panel = FindWindowA("TControlPanel", nullptr)) != nullptr; },
                   20s)) {
        std::fputs("Tintwell.exe did not start\n", stderr);
        return 1;
    }
    // The icon's window takes its mouse messages; the clipboard's window owns what it offers.
    HWND icon = FindWindowA("TintwellTrayIcon", nullptr);
    HWND exchange = FindWindowA("TintwellClipboard", nullptr);
    HWND own = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!putText(own, editorText(tintwell::cppSample))) {
        std::fputs("could not put the sample on the clipboard\n", stderr);
        return 1;
    }
    PostMessageA(icon, tintwell::trayCallbackMessage, 0, WM_LBUTTONDBLCLK);
    if (!waitUntil([&] { return GetClipboardOwner() == exchange; }, 10s)) {
        std::fputs("the tray icon did not convert the clipboard\n", stderr);
        return 1;
    }
    saveFormat(own, CF_TEXT, folder + "\\clipboard.html");
    saveFormat(own, RegisterClipboardFormatA("Rich Text Format"), folder + "\\clipboard.rtf");
    saveFormat(own, RegisterClipboardFormatA("HTML Format"), folder + "\\clipboard.cf-html");
    savePictures(own, icon, exchange, panel, folder);
    openOptionsPanel(icon, panel);
    DestroyWindow(own);
    return 0;
}

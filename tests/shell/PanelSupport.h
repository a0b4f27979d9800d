// Helpers of the in-process tests of the options panel, the popup and the About box: the
// settings reset around a test, waiting while the thread's messages are handled, the user's
// clicks as the controls receive them, and the character format inside a rich edit.
#pragma once

#include "Ctrlpanel.h"
#include "TrayProgram.h"
#include "forms/Application.h"
#include "forms/Controls.h"
#include "forms/Panel.h"
#include "settings/SettingsNames.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <richedit.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tintwell::test {

using namespace std::chrono_literals;

// Handles this thread's messages until `done` holds; false after `timeout`.
template <class F> bool pumpUntil(F done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        forms::Application().ProcessMessages();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

inline void pumpFor(std::chrono::milliseconds duration) {
    pumpUntil([] { return false; }, duration);
}

// No stored settings before and after a test, so that the program reads nothing and what it
// saves at its end does not outlive the test.
class SettingsReset {
public:
    SettingsReset() { reset(); }
    SettingsReset(const SettingsReset&) = delete;
    SettingsReset& operator=(const SettingsReset&) = delete;
    ~SettingsReset() { reset(); }

private:
    static void reset() { RegDeleteKeyA(HKEY_CURRENT_USER, settings::keyPath); }
};

// A test of the options panel: the settings reset around it, errors collected instead of
// shown, the tray program made in-process and its panel opened as "&Options ..." opens it.
class PanelTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        forms::Application().Initialize();
        forms::Application().OnException = [this](std::string_view text) {
            errors.emplace_back(text);
        };
    }
    void TearDown() override {
        program_.reset();
        forms::Application().OnException = nullptr;
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // Makes the program (which loads the settings) and shows its panel.
    TControlPanel& Open() {
        program_ = std::make_unique<TrayProgram>();
        program_->Panel().Show();
        return program_->Panel();
    }
    TrayProgram& program() { return *program_; }
    // What the program renders with.
    const Style& style() const { return program_->Settings().style; }

    std::vector<std::string> errors;
    SettingsReset settings_;
    std::unique_ptr<TrayProgram> program_;
};

// Another program on the clipboard: its own window owns what it puts there.
class ClipboardUser {
public:
    ClipboardUser()
        : window_(CreateWindowExA(0, "STATIC", "clipboard user", 0, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr)) {
        if (!window_) throw std::runtime_error("cannot create the clipboard user's window");
    }
    ClipboardUser(const ClipboardUser&) = delete;
    ClipboardUser& operator=(const ClipboardUser&) = delete;
    ~ClipboardUser() { DestroyWindow(window_); }

    void PutText(const std::string& text) {
        if (!OpenClipboard(window_)) throw std::runtime_error("cannot open the clipboard");
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block); // the clipboard owns the block now
        CloseClipboard();
    }

    // Puts the text as CF_UNICODETEXT only, as a Unicode program does.
    void PutUnicodeText(std::u16string_view text) {
        if (!OpenClipboard(window_)) throw std::runtime_error("cannot open the clipboard");
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        std::memcpy(GlobalLock(block), text.data(), bytes - sizeof(char16_t));
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block); // the clipboard owns the block now
        CloseClipboard();
    }

    // The bytes of a format up to its NUL; nothing when it is not on offer. Reading a
    // delayed format makes its owner render it.
    std::optional<std::string> Read(UINT format) {
        if (!OpenClipboard(window_)) return std::nullopt;
        std::optional<std::string> text;
        if (HANDLE data = GetClipboardData(format)) {
            if (const auto* p = static_cast<const char*>(GlobalLock(data))) {
                text.emplace(p, strnlen(p, GlobalSize(data)));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return text;
    }

private:
    HWND window_;
};

inline void clickAt(HWND window, int x, int y) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

inline void clickButton(const forms::TControl& button) {
    SendMessageA(button.Handle(), BM_CLICK, 0, 0);
}

inline void clickPanel(const forms::TPanel& panel) {
    clickAt(panel.Handle(), 4, 4);
}

inline void clickListItem(const forms::TListBox& list, int index) {
    RECT item{};
    SendMessageA(list.Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    clickAt(list.Handle(), item.left + 2, item.top + 2);
}

// A click on the left edge of the character at `position`: the caret lands there.
inline void clickIntoText(const forms::TRichEdit& edit, int position) {
    POINTL at{};
    SendMessageA(edit.Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), position);
    clickAt(edit.Handle(), at.x, at.y + 3);
}

struct CharFormat {
    bool bold;
    bool italic;
    bool underline;
    // The RGB value, or nothing for the reader's default colour.
    std::optional<COLORREF> color;
};

// Runs `step` with the character at `position` selected, and puts the selection back, without
// the control reporting a selection change.
template <class Step>
void withCharacterSelected(const forms::TRichEdit& edit, int position, Step step) {
    HWND window = edit.Handle();
    const LRESULT mask = SendMessageA(window, EM_GETEVENTMASK, 0, 0);
    SendMessageA(window, EM_SETEVENTMASK, 0, 0);
    CHARRANGE saved{};
    SendMessageA(window, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
    CHARRANGE one{position, position + 1};
    SendMessageA(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
    step(window);
    SendMessageA(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
    SendMessageA(window, EM_SETEVENTMASK, 0, mask);
}

// The format of the character at `position`.
inline CharFormat charFormatAt(const forms::TRichEdit& edit, int position) {
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    withCharacterSelected(edit, position, [&format](HWND window) {
        SendMessageA(window, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    });
    return {(format.dwEffects & CFE_BOLD) != 0, (format.dwEffects & CFE_ITALIC) != 0,
            (format.dwEffects & CFE_UNDERLINE) != 0,
            (format.dwEffects & CFE_AUTOCOLOR) ? std::nullopt
                                               : std::optional<COLORREF>(format.crTextColor)};
}

// Underlines the character at `position` in the control itself, as no rendering does: it
// stays only until the control is filled again.
inline void underlineShown(const forms::TRichEdit& edit, int position) {
    withCharacterSelected(edit, position, [](HWND window) {
        CHARFORMATA format{};
        format.cbSize = sizeof format;
        format.dwMask = CFM_UNDERLINE;
        format.dwEffects = CFE_UNDERLINE;
        SendMessageA(window, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    });
}

// The position of the first occurrence of `needle` in the control's text, as the control
// counts: the version-1 kind counts bytes of the code page and a line end as two, the Unicode
// kind UTF-16 units and a line end as one.
inline int positionOf(const forms::TRichEdit& edit, std::string_view needle) {
    const std::string text = edit.Text();
    const auto at = text.find(needle);
    if (at == std::string::npos)
        throw std::runtime_error("not in the text: " + std::string(needle));
    char name[32] = {};
    GetClassNameA(edit.Handle(), name, sizeof name);
    if (std::string_view(name) != "RichEdit20W") return static_cast<int>(at);
    const std::string before = text.substr(0, at);
    const int units =
        MultiByteToWideChar(CP_UTF8, 0, before.data(), static_cast<int>(before.size()), nullptr, 0);
    int lineEnds = 0;
    for (std::size_t p = before.find("\r\n"); p != std::string::npos;
         p = before.find("\r\n", p + 2))
        ++lineEnds;
    return units - lineEnds;
}

// The text with every line feed as CR LF.
inline std::string withCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

} // namespace tintwell::test

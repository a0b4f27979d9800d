#include "Dialogs.h"

#include "WideText.h"

#include <commdlg.h>
#include <vector>

namespace tintwell::forms {

std::optional<std::filesystem::path> AskFileToOpen(HWND owner, std::string_view title,
                                                   std::span<const TFileFilter> filters) {
    // The type list: caption and patterns, each ended by a NUL, and the whole by another.
    std::wstring filter;
    for (const TFileFilter& f : filters) {
        filter += wideFromUtf8(f.Caption) + L'\0';
        filter += wideFromUtf8(f.Patterns) + L'\0';
    }
    filter += L'\0';
    const std::wstring caption = wideFromUtf8(title);
    // Room for a long path; the dialog says so where a chosen one needs more.
    std::vector<wchar_t> file(32768, L'\0');
    OPENFILENAMEW ask{};
    ask.lStructSize = sizeof ask;
    ask.hwndOwner = owner;
    ask.lpstrFilter = filter.c_str();
    ask.nFilterIndex = 1;
    ask.lpstrFile = file.data();
    ask.nMaxFile = static_cast<DWORD>(file.size());
    ask.lpstrTitle = caption.c_str();
    ask.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
    if (!GetOpenFileNameW(&ask)) return std::nullopt;
    return std::filesystem::path(file.data());
}

void ShowErrorMessage(HWND owner, std::string_view title, std::string_view text) {
    MessageBoxW(owner, wideFromUtf8(text).c_str(), wideFromUtf8(title).c_str(),
                MB_OK | MB_ICONERROR);
}

} // namespace tintwell::forms

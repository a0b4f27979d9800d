// The system's own dialogs that a form asks the user through: a file to open, and a message
// that the user closes. Their texts are UTF-8, as the core's are, and reach the system as
// UTF-16, so that any file name and any message shows as it is.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <windows.h>

namespace tintwell::forms {

// One line of a file dialog's type list: what it shows, and the patterns it stands for
// ("*.json;*.tmTheme").
struct TFileFilter {
    std::string_view Caption;
    std::string_view Patterns;
};

// Asks for an existing file with the system's Open dialog, owned by `owner` (disabled while it
// is open); none when the user cancels. The current folder stays as it was.
std::optional<std::filesystem::path> AskFileToOpen(HWND owner, std::string_view title,
                                                   std::span<const TFileFilter> filters);

// Shows `text` in a message box with an error's icon and an OK button, and returns when the
// user has closed it.
void ShowErrorMessage(HWND owner, std::string_view title, std::string_view text);

} // namespace tintwell::forms

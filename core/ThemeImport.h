// Reads a theme of the user's editor from a file: a code editor's JSON colour theme, a
// .tmTheme property list, a Delphi IDE theme's XML or a .reg export of the IDE's colours.
// The converter and the tray program both import through here.
#pragma once

#include "ImportedTheme.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tintwell {

// The theme in `file`; `choice` names one of several in a .reg export (empty: the only one).
// Throws ThemeImportError, naming the file and the line or key, and changes nothing.
ImportedTheme importTheme(const std::filesystem::path& file, std::string_view choice = {});

// "FILE#NAME" as the converter takes it: the file and the name after the last '#', when the
// whole is not itself a file; else the whole and no name.
std::pair<std::filesystem::path, std::string> splitThemeChoice(std::string_view argument);

// A path as UTF-8 text, for messages.
std::string pathText(const std::filesystem::path& path);
// A path from UTF-8 text (as the command line and the settings give it).
std::filesystem::path pathFromText(std::string_view text);

} // namespace tintwell

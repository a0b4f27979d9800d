// The Delphi IDE's editor colours: the XML of its theme editor (<DelphiIDETheme>) and the
// registry export of its Editor\Highlight key, which may hold several versions' or themes'.
#pragma once

#include "ImportedTheme.h"

#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

// An IDE colour: $00BBGGRR (or a shorter hex number), a decimal number or a cl name; none for
// anything else.
std::optional<TColor> ideColor(std::string_view text);

// Each throws ThemeImportError naming `file` and the line or key at fault.
ImportedTheme ideThemeFromXml(std::string_view text, const std::string& file,
                              const std::string& name);

// The themes of a .reg export (text already decoded to UTF-8), by name: the custom theme's
// name, else the version's key.
struct NamedIdeTheme {
    std::string name;
    ImportedTheme theme;
};
std::vector<NamedIdeTheme> ideThemesFromReg(std::string_view text, const std::string& file);

} // namespace tintwell

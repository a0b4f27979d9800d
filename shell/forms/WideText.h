// The program's texts are UTF-8, as the core's are; the system takes UTF-16, and the ANSI
// controls their code page's bytes.
#pragma once

#include <string>
#include <string_view>

namespace tintwell::forms {

// UTF-8 as UTF-16, and the text that the program's ANSI controls show for it (characters the
// code page lacks as '?').
std::wstring wideFromUtf8(std::string_view text);
std::string ansiFromUtf8(std::string_view text);

} // namespace tintwell::forms

// The tokens format: one line per token, the letter code of its element ("NK#C/P"), a space,
// and its text with backslash, CR, LF and TAB as \\ \r \n \t and every other byte below 0x20,
// 0x7F and every byte from 0x80 up as \xHH (lowercase); each line ends with LF. Tests and
// other tools read this format, so it stays exactly as it is.
#pragma once

#include "core/Token.h"

#include <string>

namespace tintwell::cli {

std::string dumpTokens(const TokenList& tokens);

} // namespace tintwell::cli

// Standard input and output carry bytes unchanged: no CR LF translation on Windows.
#pragma once

namespace tintwell::cli {

void useBinaryStandardStreams();

// Whether standard output is a terminal (a console on Windows), not a file or a pipe.
bool standardOutputIsTerminal();

} // namespace tintwell::cli

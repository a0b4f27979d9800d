// Standard input and output carry bytes unchanged: no CR LF translation on Windows.
#pragma once

namespace tintwell::cli {

void useBinaryStandardStreams();

} // namespace tintwell::cli

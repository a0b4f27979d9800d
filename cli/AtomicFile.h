// Writing an output file so that it holds either its old contents or the whole new document,
// never a part: the bytes go to a temporary file in the same folder, which is then renamed
// over the target. The temporary file is removed on every failure.
#pragma once

#include <string>
#include <string_view>

namespace tintwell::cli {

// Throws RunError naming `path` and the system's reason.
void writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace tintwell::cli

// Writing an output file so that it holds either its old contents or the whole new document,
// never a part: the bytes go to a temporary file in the same folder, which is then renamed
// over the target. The temporary file is removed on every failure. A FIFO or a device has no
// contents to keep and is written directly.
#pragma once

#include "FileStatus.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell::cli {

class TemporaryFile;

// The document written piece by piece; the target changes only on commit(). Every member
// throws RunError naming the target and the reason; the constructor refuses the input file
// (`input`) and a file the user may not write.
class AtomicFile {
public:
    AtomicFile(const std::string& path, const std::optional<FileIdentity>& input);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile(); // removes the temporary file unless committed

    void write(std::string_view bytes);
    void commit();

private:
    std::unique_ptr<TemporaryFile> file_;
};

} // namespace tintwell::cli

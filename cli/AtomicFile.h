// Writing an output file so that it holds either its old contents or the whole new document,
// never a part: the bytes go to a temporary file in the same folder, which is then renamed
// over the target. The temporary file is removed on every failure.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tintwell::cli {

class TemporaryFile;

// The document written piece by piece; the target changes only on commit(). Every member
// throws RunError naming the target and the system's reason.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile(); // removes the temporary file unless committed

    void write(std::string_view bytes);
    void commit();

private:
    std::unique_ptr<TemporaryFile> file_;
};

} // namespace tintwell::cli

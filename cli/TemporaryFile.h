// The file an AtomicFile writes: made beside the target, closed and removed on every way out
// unless it has replaced the target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tintwell::cli {

class TemporaryFile {
public:
    // Throws RunError naming the target and the system's reason.
    explicit TemporaryFile(const std::string& target);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    void write(std::string_view bytes);
    // Closes the file and puts it in the target's place, with the target's permissions where
    // the system has them.
    void replaceTarget();

private:
    std::string target_;
    std::string name_;
    // The open file: a descriptor, or a handle; closed once it holds a negative value or null.
    std::intptr_t file_ = -1;
    bool replaced_ = false;
};

} // namespace tintwell::cli

// The file an AtomicFile writes: made beside the file the output names (its symbolic links
// followed, so that a link keeps pointing at the new document), and removed on every way out,
// a signal included, unless it has replaced that file. A FIFO or a device, which a rename
// would replace with a plain file, is written directly instead.
#pragma once

#include "FileStatus.h"
#include "SignalCleanup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell::cli {

class TemporaryFile {
public:
    // Throws RunError naming the output as given and the reason: the system's, or that the
    // output is the input file (`input`), which would be lost.
    TemporaryFile(const std::string& output, const std::optional<FileIdentity>& input);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    void write(std::string_view bytes);
    // Closes the file and puts it in the target's place, with the target's permissions where
    // the system has them.
    void replaceTarget();

private:
    void createBeside(); // the temporary file in the target's folder

    std::string output_; // as given, for messages
    std::string target_; // the file replaced or written
    // The temporary file's name; empty while it has none (Linux makes it unnamed until the
    // document is complete).
    std::string name_;
    // The open file: a descriptor, or a handle; closed once it holds a negative value or null.
    std::intptr_t file_ = -1;
    std::unique_ptr<RemovedOnSignal> removal_; // while the temporary file has a name
    bool direct_ = false;                      // a FIFO or a device: no temporary file
    bool replaced_ = false;
};

} // namespace tintwell::cli

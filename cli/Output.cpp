/*
 * Sends a document's bytes to standard output or to an AtomicFile. The constructor decides once,
 * and write() and commit() then follow whether file_ is set.
 */
#include "Output.h"

#include "CommandLine.h"
#include "Failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tintwell::cli {
namespace {

[[noreturn]] void cannotWriteStandardOutput() {
    // errno is cleared before each stdio call, so zero here means the call gave no reason and EIO
    // stands in.
    throw RunError(std::string("cannot write standard output: ") +
                   std::strerror(errno != 0 ? errno : EIO));
}

} // namespace

DocumentOutput::DocumentOutput(const std::string& path, const std::optional<FileIdentity>& input) {
    if (!isStandardStream(path)) file_.emplace(path, input);
}

void DocumentOutput::write(std::string_view bytes) {
    if (file_) return file_->write(bytes);
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        cannotWriteStandardOutput();
}

void DocumentOutput::commit() {
    if (file_) return file_->commit();
    errno = 0;
    // A full disk or a closed pipe often shows only when the buffer is flushed.
    if (std::fflush(stdout) != 0) cannotWriteStandardOutput();
}

void writeOutput(const std::string& path, std::string_view bytes) {
    DocumentOutput output(path);
    output.write(bytes);
    // Without this a file would keep its old content.
    output.commit();
}

} // namespace tintwell::cli

#include "Output.h"

#include "AtomicFile.h"
#include "CommandLine.h"
#include "Failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tintwell::cli {
namespace {

void writeStandardOutput(std::string_view bytes) {
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    // A full disk or a closed pipe often shows only when the buffer is flushed.
    if (!written || std::fflush(stdout) != 0)
        throw RunError(std::string("cannot write standard output: ") +
                       std::strerror(errno != 0 ? errno : EIO));
}

} // namespace

void writeOutput(const std::string& path, std::string_view bytes) {
    if (isStandardStream(path))
        writeStandardOutput(bytes);
    else
        writeFileAtomically(path, bytes);
}

} // namespace tintwell::cli

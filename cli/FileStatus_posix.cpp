/*
 * Fills a FileStatus from fstat on the open descriptor, so a path renamed meanwhile does not
 * change which file is described.
 */
#include "FileStatus.h"

#include <sys/stat.h>

namespace tintwell::cli {

std::optional<FileStatus> statusOf(std::FILE* file) {
    struct stat status;
    if (::fstat(fileno(file), &status) != 0) return std::nullopt;
    // Seconds and nanoseconds join into one count: 2 s and 5 ns give 2000000005.
    return FileStatus{
        .regular = S_ISREG(status.st_mode),
        .size = static_cast<std::uint64_t>(status.st_size),
        .modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                    status.st_mtim.tv_nsec,
        .identity = {.volume = static_cast<std::uint64_t>(status.st_dev),
                     .file = static_cast<std::uint64_t>(status.st_ino)},
    };
}

} // namespace tintwell::cli

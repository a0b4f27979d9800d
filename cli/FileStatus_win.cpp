/*
 * Fills a FileStatus from the Windows handle beneath the C stream, joining the 32-bit halves in
 * which the system reports sizes, times and file indexes.
 */
#include "FileStatus.h"

#include <io.h>
#include <windows.h>

namespace tintwell::cli {

std::optional<FileStatus> statusOf(std::FILE* file) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    BY_HANDLE_FILE_INFORMATION info;
    // The handle's type is checked before its details are asked for. Whatever fails a test gets a
    // default status, with regular false, not an empty optional.
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &info))
        return FileStatus{}; // a pipe, the console or the null device
    const auto high = [](DWORD upper, DWORD lower) {
        // Widened before the shift, as a 32-bit value cannot be shifted by 32; halves 1 and 5 give
        // 4294967301.
        return static_cast<std::uint64_t>(upper) << 32 | lower;
    };
    return FileStatus{
        .regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0,
        .size = high(info.nFileSizeHigh, info.nFileSizeLow),
        .modified = static_cast<std::int64_t>(
            high(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)),
        .identity = {.volume = info.dwVolumeSerialNumber,
                     .file = high(info.nFileIndexHigh, info.nFileIndexLow)},
    };
}

} // namespace tintwell::cli

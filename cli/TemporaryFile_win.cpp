#include "Failure.h"
#include "TemporaryFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <windows.h>

namespace tintwell::cli {
namespace {

// The system's text for an error code, without the trailing period and line end.
std::string systemMessage(DWORD error) {
    char* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence
    // the cast and the LocalFree; on failure buffer stays null, which LocalFree accepts.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? std::string(buffer, length) : std::string();
    LocalFree(buffer);
    while (!text.empty() &&
           (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text.empty() ? "system error " + std::to_string(error) : text;
}

[[noreturn]] void cannotWrite(const std::string& path, DWORD error) {
    throw RunError("cannot write '" + path + "': " + systemMessage(error));
}

HANDLE handleOf(std::intptr_t file) {
    return reinterpret_cast<HANDLE>(file);
}

} // namespace

namespace {

// Marks the open file to be deleted when its handle closes, which happens however the process
// ends; or takes the mark back.
bool deleteOnClose(HANDLE file, bool deleted) {
    FILE_DISPOSITION_INFO disposition{.DeleteFile = static_cast<BOOLEAN>(deleted)};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

std::uint64_t joined(DWORD high, DWORD low) {
    return static_cast<std::uint64_t>(high) << 32 | low;
}

} // namespace

// An existing file opened for writing tells whether the user may write it, what kind of file
// it is (the null device and the console are character devices) and which file it is.
TemporaryFile::TemporaryFile(const std::string& output, const std::optional<FileIdentity>& input)
    : output_(output), target_(output) {
    const HANDLE existing = CreateFileA(target_.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) cannotWrite(output_, error);
        createBeside();
        return;
    }
    if (GetFileType(existing) != FILE_TYPE_DISK) {
        file_ = reinterpret_cast<std::intptr_t>(existing);
        direct_ = true;
        return;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(existing, &info) != 0;
    CloseHandle(existing);
    const FileIdentity identity{info.dwVolumeSerialNumber,
                                joined(info.nFileIndexHigh, info.nFileIndexLow)};
    if (known && input && identity == *input)
        throw RunError("cannot write '" + output_ + "': it is the input file");
    // The rename would replace a read-only file, which a redirection refuses to write (and
    // an administrator's handle above opened all the same).
    if (known && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        cannotWrite(output_, ERROR_ACCESS_DENIED);
    createBeside();
}

// GetTempFileName makes the file beside the target; it exists from then on, marked to go
// with its handle until it replaces the target.
void TemporaryFile::createBeside() {
    std::string folder = std::filesystem::path(target_).parent_path().string();
    if (folder.empty()) folder = ".";
    char name[MAX_PATH];
    if (GetTempFileNameA(folder.c_str(), "tw", 0, name) == 0) cannotWrite(output_, GetLastError());
    name_ = name;
    const HANDLE handle = CreateFileA(name, GENERIC_WRITE | DELETE, 0, nullptr, TRUNCATE_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        DeleteFileA(name_.c_str());
        cannotWrite(output_, error);
    }
    file_ = reinterpret_cast<std::intptr_t>(handle);
    if (!deleteOnClose(handle, true)) cannotWrite(output_, GetLastError());
}

TemporaryFile::~TemporaryFile() {
    if (file_ != -1) CloseHandle(handleOf(file_));
    if (!replaced_ && !name_.empty()) DeleteFileA(name_.c_str());
}

void TemporaryFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handleOf(file_), bytes.data(), chunk, &written, nullptr))
            cannotWrite(output_, GetLastError());
        bytes.remove_prefix(written);
    }
}

// Windows gives the replaced file the target's name and keeps no Unix mode to take over.
void TemporaryFile::replaceTarget() {
    const HANDLE handle = handleOf(file_);
    file_ = -1;
    if (!direct_ && !deleteOnClose(handle, false)) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        cannotWrite(output_, error);
    }
    if (!CloseHandle(handle)) cannotWrite(output_, GetLastError());
    if (!direct_ && !MoveFileExA(name_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING))
        cannotWrite(output_, GetLastError());
    replaced_ = true;
}

} // namespace tintwell::cli

/*
 * Fills a temporary file in the target's folder and moves it over the target once it is closed.
 * The constructor creates and opens it, write appends in order, and replaceTarget ends the
 * sequence. Until the move succeeds, replaced_ stays false and the destructor deletes the
 * temporary file.
 */
#include "Failure.h"
#include "TemporaryFile.h"

#include <algorithm>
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

// GetTempFileName makes the file beside the target; it exists from then on.
TemporaryFile::TemporaryFile(const std::string& target) : target_(target) {
    std::string folder = std::filesystem::path(target).parent_path().string();
    // A bare file name has no parent path, so the current folder stands in.
    if (folder.empty()) folder = ".";
    char name[MAX_PATH];
    if (GetTempFileNameA(folder.c_str(), "tw", 0, name) == 0) cannotWrite(target_, GetLastError());
    name_ = name;
    const HANDLE handle = CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Saved first, because DeleteFileA may overwrite the last error. The delete is needed here
        // since a constructor that throws gets no destructor call.
        const DWORD error = GetLastError();
        DeleteFileA(name_.c_str());
        cannotWrite(target_, error);
    }
    file_ = reinterpret_cast<std::intptr_t>(handle);
}

TemporaryFile::~TemporaryFile() {
    if (file_ != -1) CloseHandle(handleOf(file_));
    if (!replaced_) DeleteFileA(name_.c_str());
}

void TemporaryFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count, so larger input goes out in pieces of at most 1 GiB: 2.5
        // GiB takes at least three calls.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handleOf(file_), bytes.data(), chunk, &written, nullptr))
            cannotWrite(target_, GetLastError());
        bytes.remove_prefix(written);
    }
}

// Windows gives the replaced file the target's name and keeps no Unix mode to take over.
void TemporaryFile::replaceTarget() {
    const HANDLE handle = handleOf(file_);
    // Marks the handle as given up before CloseHandle, so a throw below leads the destructor to
    // delete the file but not to close it twice.
    file_ = -1;
    // The handle was opened with no sharing, so the move would fail while it is open.
    if (!CloseHandle(handle)) cannotWrite(target_, GetLastError());
    if (!MoveFileExA(name_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING))
        cannotWrite(target_, GetLastError());
    replaced_ = true;
}

} // namespace tintwell::cli

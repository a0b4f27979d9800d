/*
 * Writes a document to a temporary file beside the target and moves it over the target at
 * commit(). AtomicFile passes its calls to TemporaryFile, which keeps the open handle and the
 * name; failures become a RunError with the system's own text. The handle is closed before the
 * move, so writing has to be finished by then.
 */
#include "AtomicFile.h"
#include "Failure.h"

#include <algorithm>
#include <filesystem>
#include <windows.h>

namespace tintwell::cli {
namespace {

// The system's text for an error code, without the trailing period and line end.
std::string systemMessage(DWORD error) {
    char* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system stores a pointer in buffer, hence the cast
    // and the LocalFree; on failure the length is 0 and the code falls back to the number.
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

} // namespace

// A file made by GetTempFileName beside the target; closed, and deleted unless moved over the
// target, on every way out.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : target_(target) {
        std::string folder = std::filesystem::path(target).parent_path().string();
        // A bare file name has no folder part, and GetTempFileName needs one.
        if (folder.empty()) folder = ".";
        char name[MAX_PATH];
        // The 0 makes the system pick an unused name and create the file, which is why it is then
        // opened with TRUNCATE_EXISTING.
        if (GetTempFileNameA(folder.c_str(), "tw", 0, name) == 0)
            cannotWrite(target_, GetLastError());
        name_ = name; // the file exists from here on
        handle_ = CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) fail();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        if (!moved_ && !name_.empty()) DeleteFileA(name_.c_str());
    }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            // WriteFile counts in a DWORD, so a larger size goes in pieces of at most 1 GiB: 2.5
            // GiB takes at least three.
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr)) fail();
            bytes.remove_prefix(written);
        }
    }

    void moveOverTarget() {
        const HANDLE handle = handle_;
        // Cleared first so that the destructor does not close the handle a second time if a step
        // below fails.
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) fail();
        if (!MoveFileExA(name_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) fail();
        moved_ = true;
    }

private:
    // Has to follow the failed call directly, as another system call could replace the last error.
    [[noreturn]] void fail() const { cannotWrite(target_, GetLastError()); }

    std::string target_;
    std::string name_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool moved_ = false;
};

AtomicFile::AtomicFile(const std::string& path) : file_(std::make_unique<TemporaryFile>(path)) {}

AtomicFile::~AtomicFile() = default;

void AtomicFile::write(std::string_view bytes) {
    file_->write(bytes);
}

void AtomicFile::commit() {
    file_->moveOverTarget();
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace tintwell::cli

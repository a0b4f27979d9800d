/*
 * Writes a document to a temporary file and puts it in the target's place with one rename.
 * AtomicFile owns the TemporaryFile and passes its calls on; commit() sets the mode, then closes
 * and renames. If commit() is not reached or throws, the destructor clears up.
 */
#include "AtomicFile.h"
#include "Failure.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tintwell::cli {
namespace {

// The error is passed by value, so building the message cannot change it as it could change errno.
[[noreturn]] void cannotWrite(const std::string& path, int error) {
    throw RunError("cannot write '" + path + "': " + std::strerror(error));
}

} // namespace

// A file made by mkstemp beside the target; closed, and removed unless renamed, on every way
// out.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : target_(target) {
        const std::filesystem::path folder = std::filesystem::path(target).parent_path();
        name_ = (folder / ".tintwell-XXXXXX").string();
        // mkstemp writes the chosen name back into name_, which the rename and the clean-up use
        // later.
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0) cannotWrite(target_, errno);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(name_.c_str());
    }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            // write() may take only part of the bytes: 4 accepted out of 10 leaves 6 for the next
            // turn.
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                cannotWrite(target_, errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // mkstemp makes the file private; give it the target's mode, or a new file's usual one.
    void takeTargetMode() {
        struct stat existing;
        mode_t mode;
        if (::stat(target_.c_str(), &existing) == 0) {
            mode = existing.st_mode & 07777;
        } else {
            // umask() tells the mask only by replacing it, hence the set and restore; a mask of
            // 022 gives mode 0644.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        if (::fchmod(fd_, mode) != 0) cannotWrite(target_, errno);
    }

    void renameOverTarget() {
        const int fd = fd_;
        // Cleared before close() so that the destructor does not close it again, even when this
        // throws.
        fd_ = -1;
        if (::close(fd) != 0) cannotWrite(target_, errno);
        if (::rename(name_.c_str(), target_.c_str()) != 0) cannotWrite(target_, errno);
        renamed_ = true;
    }

private:
    std::string target_;
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
};

AtomicFile::AtomicFile(const std::string& path) : file_(std::make_unique<TemporaryFile>(path)) {}

AtomicFile::~AtomicFile() = default;

void AtomicFile::write(std::string_view bytes) {
    file_->write(bytes);
}

void AtomicFile::commit() {
    // fchmod needs the descriptor that renameOverTarget() closes, so the mode comes first.
    file_->takeTargetMode();
    file_->renameOverTarget();
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace tintwell::cli

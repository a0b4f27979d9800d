/*
 * Gathers the new content in a uniquely named file in the target's folder, then renames it over
 * the target, so the old content stays in place until the new is complete. Calls to write come
 * before replaceTarget, which closes the descriptor. The destructor reads file_ and replaced_ to
 * see what is left to undo.
 */
#include "Failure.h"
#include "TemporaryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tintwell::cli {
namespace {

[[noreturn]] void cannotWrite(const std::string& path, int error) {
    throw RunError("cannot write '" + path + "': " + std::strerror(error));
}

// mkstemp makes the file private; the target's mode, or a new file's usual one.
mode_t targetMode(const std::string& target) {
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& target) : target_(target) {
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    name_ = (folder / ".tintwell-XXXXXX").string();
    // mkstemp fills in the X's inside name_ itself, which later serves unlink and rename.
    file_ = ::mkstemp(name_.data());
    if (file_ < 0) cannotWrite(target_, errno);
}

TemporaryFile::~TemporaryFile() {
    if (file_ >= 0) ::close(static_cast<int>(file_));
    if (!replaced_) ::unlink(name_.c_str());
}

void TemporaryFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(static_cast<int>(file_), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            cannotWrite(target_, errno);
        }
        // A write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TemporaryFile::replaceTarget() {
    const int fd = static_cast<int>(file_);
    if (::fchmod(fd, targetMode(target_)) != 0) cannotWrite(target_, errno);
    // Cleared before close, so that the destructor cannot close the descriptor again if close
    // fails and throws.
    file_ = -1;
    if (::close(fd) != 0) cannotWrite(target_, errno);
    if (::rename(name_.c_str(), target_.c_str()) != 0) cannotWrite(target_, errno);
    replaced_ = true;
}

} // namespace tintwell::cli

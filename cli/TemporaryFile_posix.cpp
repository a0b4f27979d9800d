#include "Failure.h"
#include "SignalCleanup.h"
#include "TemporaryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tintwell::cli {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannotWrite(const std::string& path, int error) {
    throw RunError("cannot write '" + path + "': " + std::strerror(error));
}

// mkstemp makes the file private; the target's mode, or a new file's usual one.
mode_t targetMode(const std::string& target) {
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

struct LinkEnd {
    std::string path;
    // Reached through /proc, as /dev/stdout and /dev/fd/N are: a descriptor's file, written
    // where that descriptor's file ends rather than replaced.
    bool descriptor = false;
};

// The file at the end of the path's chain of symbolic links; a dangling link gives the file
// it names, made as a shell's redirection makes it.
LinkEnd followLinks(const std::string& output) {
    fs::path path = output;
    for (int hop = 0; hop < 40; ++hop) {
        if (path.string().starts_with("/proc/")) return {path.string(), true};
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return {path.string(), false};
        const fs::path link = fs::read_symlink(path, error);
        if (error) cannotWrite(output, error.value());
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    cannotWrite(output, ELOOP);
}

std::string folderOf(const std::string& target) {
    const std::string folder = fs::path(target).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Unnamed files need the system's /proc to be given a name later.
int openUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) != 0) return -1;
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    return -1;
#endif
}

std::string randomSuffix() {
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, 'a');
    for (char& c : suffix)
        c = letters[random() % letters.size()];
    return suffix;
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& output, const std::optional<FileIdentity>& input)
    : output_(output) {
    const LinkEnd end = followLinks(output);
    target_ = end.path;
    // What the system finds at the name, its links followed as only it can follow those in
    // /proc.
    struct stat existing;
    if (::stat(output_.c_str(), &existing) != 0) {
        createBeside();
        return;
    }
    if (S_ISDIR(existing.st_mode)) cannotWrite(output_, EISDIR);
    const FileIdentity identity{static_cast<std::uint64_t>(existing.st_dev),
                                static_cast<std::uint64_t>(existing.st_ino)};
    if (S_ISREG(existing.st_mode) && input && identity == *input)
        throw RunError("cannot write '" + output_ + "': it is the input file");
    if (!S_ISREG(existing.st_mode) || end.descriptor) {
        // Opening a FIFO waits for its reader, as a shell's redirection does.
        file_ = ::open(output_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
        if (file_ < 0) cannotWrite(output_, errno);
        direct_ = true;
        return;
    }
    // The rename needs only the folder's permission; a file the user may not write is refused
    // as a shell's redirection refuses it.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) cannotWrite(output_, errno);
    createBeside();
}

void TemporaryFile::createBeside() {
    const std::string folder = folderOf(target_);
    file_ = openUnnamed(folder);
    if (file_ >= 0) return;
    // Without unnamed files the name exists from the start; a signal's handler removes it.
    const SignalsHeld held;
    std::string name = (fs::path(folder) / ".tintwell-XXXXXX").string();
    file_ = ::mkstemp(name.data());
    if (file_ < 0) cannotWrite(output_, errno);
    name_ = name;
    removal_ = std::make_unique<RemovedOnSignal>(name_);
}

TemporaryFile::~TemporaryFile() {
    if (file_ >= 0) ::close(static_cast<int>(file_));
    if (!replaced_ && !name_.empty()) ::unlink(name_.c_str());
    removal_.reset();
}

void TemporaryFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(static_cast<int>(file_), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            cannotWrite(output_, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TemporaryFile::replaceTarget() {
    const int fd = static_cast<int>(file_);
    if (direct_) {
        file_ = -1;
        if (::close(fd) != 0) cannotWrite(output_, errno);
        replaced_ = true;
        return;
    }
    if (::fchmod(fd, targetMode(target_)) != 0) cannotWrite(output_, errno);
    // From the name given to the rename no signal may leave the name behind.
    const SignalsHeld held;
    if (name_.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        for (int attempt = 0; name_.empty(); ++attempt) {
            std::string name =
                (fs::path(folderOf(target_)) / (".tintwell-" + randomSuffix())).string();
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                name_ = name;
            else if (errno != EEXIST || attempt == 100)
                cannotWrite(output_, errno);
        }
    }
    file_ = -1;
    if (::close(fd) != 0) cannotWrite(output_, errno);
    if (::rename(name_.c_str(), target_.c_str()) != 0) cannotWrite(output_, errno);
    replaced_ = true;
    removal_.reset();
}

} // namespace tintwell::cli

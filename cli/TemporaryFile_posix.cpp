#include "Failure.h"
#include "SignalCleanup.h"
#include "TemporaryFile.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintwell::cli {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannotWrite(const std::string& path, int error) {
    throw RunError("cannot write '" + path + "': " + std::strerror(error));
}

// A temporary file starts private; the target's mode, or a new file's usual one.
mode_t targetMode(const std::string& target) {
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives
    // 0644.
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

// Temporary names: ".tintwell-" and six letters or digits, then ".part". While its writer
// lives, each such file is locked.
constexpr std::string_view namePrefix = ".tintwell-";
constexpr std::string_view nameSuffix = ".part";
constexpr std::size_t nameSize = namePrefix.size() + 6 + nameSuffix.size();

std::string randomName() {
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name(namePrefix);
    for (int i = 0; i < 6; ++i)
        name += letters[random() % letters.size()];
    return name + std::string(nameSuffix);
}

bool isTemporaryName(std::string_view name) {
    return name.size() == nameSize && name.starts_with(namePrefix) && name.ends_with(nameSuffix);
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary files of runs that were killed before they could (SIGKILL while a
// name existed): a file of this user under a temporary name that nobody holds locked. A
// living writer holds its lock, whatever its process id or machine.
void sweepStale(const std::string& folder) {
    const std::unique_ptr<DIR, FolderCloser> entries(::opendir(folder.c_str()));
    if (!entries) return;
    const int at = ::dirfd(entries.get());
    while (const dirent* entry = ::readdir(entries.get())) {
        if (!isTemporaryName(entry->d_name)) continue;
        const int fd = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened, named;
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(opened, named))
            ::unlinkat(at, entry->d_name, 0);
        ::close(fd);
    }
}

// A new temporary file of that name, locked; nothing when the name is taken, or when a sweep
// removed the name before the lock was held.
int createLocked(const std::string& name) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat opened, named;
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 &&
        ::stat(name.c_str(), &named) == 0 && sameFile(opened, named))
        return fd;
    ::close(fd);
    errno = EEXIST;
    return -1;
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
        // A descriptor's file is added to where it ends, as the descriptor itself would write;
        // a device from its start.
        file_ = ::open(output_.c_str(),
                       O_WRONLY | O_NOCTTY | O_CLOEXEC | (end.descriptor ? O_APPEND : 0));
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
    sweepStale(folder);
    file_ = openUnnamed(folder);
    if (file_ >= 0) {
        ::flock(static_cast<int>(file_), LOCK_EX); // for the moment it has a name
        return;
    }
    // Without unnamed files the name exists from the start; a signal's handler removes it.
    const SignalsHeld held;
    for (int attempt = 0; file_ < 0; ++attempt) {
        const std::string name = (fs::path(folder) / randomName()).string();
        file_ = createLocked(name);
        if (file_ >= 0)
            name_ = name;
        else if (errno != EEXIST || attempt == 100)
            cannotWrite(output_, errno);
    }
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
            const std::string name = (fs::path(folderOf(target_)) / randomName()).string();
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

/*
 * Starts a program with fork and execv and turns its end into a single number. The command line is
 * built in the parent; the child then sets its folder, streams and user before it becomes the
 * program. runChild blocks until the child ends, while RunningChild keeps the process id and the
 * pipe's read end so that the test can act in between.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tintwell::test {
namespace {

// Runs in the child, so a failure can only be told through the exit status, 126.
void redirect(const std::filesystem::path& path, int flags, int target) {
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0 || ::dup2(fd, target) < 0) ::_exit(126);
    ::close(fd);
}

// Only async-signal-safe calls between fork and exec. Standard output goes to `pipe` when it
// is open.
[[noreturn]] void startChild(const std::filesystem::path& program, const ChildRun& run,
                             std::vector<char*>& argv, int pipe = -1) {
    // The folder comes first, so relative stream and program paths are resolved inside it.
    if (!run.folder.empty() && ::chdir(run.folder.c_str()) != 0) ::_exit(126);
    redirect(run.input.empty() ? "/dev/null" : run.input, O_RDONLY, 0);
    if (pipe < 0)
        redirect(run.output, O_WRONLY | O_CREAT | O_TRUNC, 1);
    else if (::dup2(pipe, 1) < 0)
        ::_exit(126);
    redirect(run.errors, O_WRONLY | O_CREAT | O_TRUNC, 2);
    // The files are already open here, so they were opened with root's rights. The group must
    // change before the user, because after setuid the process may no longer change it.
    if (run.asUnprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// The words of the child's command line, pointing into `words`.
std::vector<char*> argvOf(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    return argv;
}

std::vector<std::string> wordsOf(const std::filesystem::path& program, const ChildRun& run) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), run.args.begin(), run.args.end());
    return words;
}

// A signal that interrupts the wait only restarts it. A child killed by SIGKILL, signal 9, gives
// 128 + 9 = 137.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) != pid)
        if (errno != EINTR) return 255;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int runChild(const std::filesystem::path& program, const ChildRun& run) {
    std::vector<std::string> words = wordsOf(program, run);
    std::vector<char*> argv = argvOf(words);
    const pid_t pid = ::fork();
    if (pid < 0) return 255;
    if (pid == 0) startChild(program, run, argv);
    return waitFor(pid);
}

RunningChild::RunningChild(const std::filesystem::path& program, const ChildRun& run) {
    // Built before the fork, as allocating memory is not async-signal-safe.
    std::vector<std::string> words = wordsOf(program, run);
    std::vector<char*> argv = argvOf(words);
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ends[0]);
        startChild(program, run, argv, ends[1]);
    }
    ::close(ends[1]);
    output_ = ends[0];
}

RunningChild::~RunningChild() {
    if (output_ >= 0) ::close(output_);
    // A status_ still negative means nobody has waited for the child yet; after finish, the pid
    // may belong to another process and must not be killed.
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        waitFor(pid_);
    }
}

std::string RunningChild::read(std::size_t most) {
    std::string bytes(most, '\0');
    ssize_t got;
    do
        got = output_ >= 0 ? ::read(output_, bytes.data(), most) : 0;
    while (got < 0 && errno == EINTR);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

int RunningChild::finish() {
    // Reading to the end first keeps the child from blocking on a full pipe while this side waits
    // for it.
    while (!read(1 << 16).empty()) {
    }
    if (pid_ > 0 && status_ < 0) status_ = waitFor(pid_);
    return status_;
}

std::filesystem::path converterProgram() {
    return TINTWELL_CLI;
}

} // namespace tintwell::test

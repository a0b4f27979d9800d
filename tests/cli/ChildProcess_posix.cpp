/*
 * Runs a program by fork and exec: the child changes folder, puts files on its three standard
 * streams and becomes the program, while the parent waits and turns the wait status into one
 * number.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tintwell::test {
namespace {

void redirect(const std::filesystem::path& path, int flags, int target) {
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0 || ::dup2(fd, target) < 0) ::_exit(126);
    ::close(fd);
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void startChild(const std::filesystem::path& program, const ChildRun& run,
                             std::vector<char*>& argv) {
    // The folder changes first, so relative stream paths and a relative program path are resolved
    // inside it.
    if (!run.folder.empty() && ::chdir(run.folder.c_str()) != 0) ::_exit(126);
    redirect(run.input.empty() ? "/dev/null" : run.input, O_RDONLY, 0);
    redirect(run.output, O_WRONLY | O_CREAT | O_TRUNC, 1);
    redirect(run.errors, O_WRONLY | O_CREAT | O_TRUNC, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

} // namespace

int runChild(const std::filesystem::path& program, const ChildRun& run) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), run.args.begin(), run.args.end());
    // Built before the fork. The pointers lead into words, which must not change until the exec.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) return 255;
    if (pid == 0) startChild(program, run, argv);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return 255;
    // A child ended by signal 9 gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::filesystem::path converterProgram() {
    return TINTWELL_CLI;
}

} // namespace tintwell::test

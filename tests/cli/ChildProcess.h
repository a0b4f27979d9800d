// Runs a program as its own process with its standard streams on files, as a shell would.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tintwell::test {

struct ChildRun {
    std::vector<std::string> args;
    // Standard input; empty: the null device, so that nothing waits for a terminal.
    std::filesystem::path input;
    std::filesystem::path output;
    std::filesystem::path errors;
    std::filesystem::path folder;
    // Run as an ordinary user (nobody) when the tests run as root, so that file permissions
    // bind it as they bind a user; ignored elsewhere.
    bool asUnprivileged = false;
};

// The child's exit status; a child killed by a signal or left hanging counts as 128 or more.
int runChild(const std::filesystem::path& program, const ChildRun& run);

// The built converter, as this platform's process functions want its path.
std::filesystem::path converterProgram();

#ifdef _WIN32
// Runs the child until `ready` holds, asked between short waits, then ends it at once, as the
// Task Manager does; false when the child ended first.
bool terminateChildWhen(const std::filesystem::path& program, const ChildRun& run,
                        const std::function<bool()>& ready);
#else
// A child left running while the test acts on it, its standard output on a pipe the test
// reads; killed and waited for on every way out.
class RunningChild {
public:
    RunningChild(const std::filesystem::path& program, const ChildRun& run);
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    ~RunningChild();

    int pid() const { return pid_; }
    // The next bytes of its standard output, up to `most`; empty at its end.
    std::string read(std::size_t most);
    // The child's exit status as runChild gives it, once all its output has been read.
    int finish();

private:
    int pid_ = -1;
    int output_ = -1;
    int status_ = -1;
};
#endif

} // namespace tintwell::test

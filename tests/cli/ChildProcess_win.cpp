/*
 * Starts a program through CreateProcessA, with files opened as inheritable handles for its
 * standard streams. StartedChild quotes the arguments into one command line, launches the process
 * and owns the handles until it goes out of scope. runChild then waits for the exit code within a
 * time limit, while terminateChildWhen polls a condition and kills the child once it holds.
 */
#include "ChildProcess.h"

#include <string>
#include <windows.h>

namespace tintwell::test {
namespace {

// A handle that the child inherits; closed on every way out.
class InheritedFile {
public:
    // The test process opens the file, so a relative path is resolved against its own current
    // folder and not the run's. Writing empties an existing file, while reading requires one.
    InheritedFile(const std::filesystem::path& path, bool write) {
        SECURITY_ATTRIBUTES inherit{.nLength = sizeof(SECURITY_ATTRIBUTES),
                                    .lpSecurityDescriptor = nullptr,
                                    .bInheritHandle = TRUE};
        handle_ =
            CreateFileA(path.string().c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                        write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    InheritedFile(const InheritedFile&) = delete;
    InheritedFile& operator=(const InheritedFile&) = delete;
    ~InheritedFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }

    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Owns the process and thread handles that CreateProcessA fills in. The zeroed info makes the
// destructor do nothing when no process was started.
class ProcessHandles {
public:
    ProcessHandles() = default;
    ProcessHandles(const ProcessHandles&) = delete;
    ProcessHandles& operator=(const ProcessHandles&) = delete;
    ~ProcessHandles() {
        if (info.hProcess) CloseHandle(info.hProcess);
        if (info.hThread) CloseHandle(info.hThread);
    }

    PROCESS_INFORMATION info{};
};

// One argument quoted so that the child's C runtime splits it back exactly.
std::string quoteArgument(const std::string& arg) {
    // An empty argument needs quotes too, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    // Backslashes are counted and held back until the next character shows whether they must
    // double. For a\"b the one held backslash becomes 2 * 1 + 1 = 3, the last of which escapes the
    // quote.
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes double only before a quote.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // The closing quote follows, so trailing backslashes double; otherwise the last would escape
    // it. An argument ending in one backslash after a space, such as a b\, ends in two before the
    // quote.
    quoted.append(2 * backslashes, '\\');
    return quoted + '"';
}

// The child started with its standard streams on the run's files.
class StartedChild {
public:
    StartedChild(const std::filesystem::path& program, const ChildRun& run)
        : input_(run.input.empty() ? std::filesystem::path("NUL") : run.input, false),
          output_(run.output, true), errors_(run.errors, true) {
        // The program's name comes first because the child takes the first word as argv[0].
        // CreateProcessA wants a writable buffer, hence the non-const string.
        std::string commandLine = quoteArgument(program.string());
        for (const std::string& arg : run.args)
            commandLine += ' ' + quoteArgument(arg);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input_.get();
        startup.hStdOutput = output_.get();
        startup.hStdError = errors_.get();
        // A named string keeps the characters alive during the call; an empty folder passes null,
        // which gives the child this process's current folder.
        const std::string folder = run.folder.string();
        started_ = CreateProcessA(program.string().c_str(), commandLine.data(), nullptr, nullptr,
                                  TRUE, 0, nullptr, folder.empty() ? nullptr : folder.c_str(),
                                  &startup, &process_.info) != 0;
        if (!started_) {
            // Said where the child's own complaints would go, so a failing test shows it.
            const std::string why = "cannot start " + program.string() + ": error " +
                                    std::to_string(GetLastError()) + "\n";
            DWORD written = 0;
            WriteFile(errors_.get(), why.data(), static_cast<DWORD>(why.size()), &written, nullptr);
        }
    }

    bool started() const { return started_; }
    HANDLE process() const { return process_.info.hProcess; }
    ProcessHandles& handles() { return process_; }

private:
    InheritedFile input_;
    InheritedFile output_;
    InheritedFile errors_;
    ProcessHandles process_;
    bool started_ = false;
};

} // namespace

bool terminateChildWhen(const std::filesystem::path& program, const ChildRun& run,
                        const std::function<bool()>& ready) {
    StartedChild child(program, run);
    if (!child.started()) return false;
    // The wait of one millisecond is both the pause between two questions and the check that the
    // child still runs.
    while (!ready())
        if (WaitForSingleObject(child.process(), 1) == WAIT_OBJECT_0) return false;
    TerminateProcess(child.process(), 255);
    // TerminateProcess only requests the end, so this wait makes sure the process is gone before
    // the caller looks at what it left.
    WaitForSingleObject(child.process(), INFINITE);
    return true;
}

int runChild(const std::filesystem::path& program, const ChildRun& run) {
    StartedChild child(program, run);
    if (!child.started()) return 255;
    ProcessHandles& process = child.handles();
    // A child still running after 60 seconds is ended and reported as 255, so that a hang cannot
    // stall the tests.
    if (WaitForSingleObject(process.info.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.info.hProcess, 255);
        return 255;
    }
    DWORD status = 255;
    GetExitCodeProcess(process.info.hProcess, &status);
    return static_cast<int>(status);
}

// The build system gives a Unix path; Wine shows the Unix root as drive Z:.
std::filesystem::path converterProgram() {
    std::string path = TINTWELL_CLI;
    // For example, /build/tool becomes Z:/build/tool here and Z:\build\tool after the loop; a path
    // that doesn't start with a slash gets no drive.
    if (path.starts_with('/')) path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

} // namespace tintwell::test

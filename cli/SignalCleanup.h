// What the converter does when a signal ends it, so that it leaves nothing behind and says why:
// the named temporary file an output is being written into is removed, and a mapped input that
// lost pages to another program's truncation ends the run with a message instead of a bus error.
#pragma once

#include <cstddef>
#include <string>

namespace tintwell::cli {

// While it lives, the signals that end the process (hang-up, interrupt, termination, a crash,
// and the like; never one the process was started ignoring) remove the file first.
class RemovedOnSignal {
public:
    explicit RemovedOnSignal(const std::string& path);
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
    ~RemovedOnSignal();
};

// While it lives, a bus error inside [base, base + size) ends the process with status 1 and the
// line `message` on standard error.
class FaultEndsRun {
public:
    FaultEndsRun(const void* base, std::size_t size, std::string message);
    FaultEndsRun(const FaultEndsRun&) = delete;
    FaultEndsRun& operator=(const FaultEndsRun&) = delete;
    ~FaultEndsRun();

private:
    std::string message_;
};

// Holds off the catchable signals that end the process while it lives (one at a time): a file is
// created and named for removal, or renamed into place, as one step.
class SignalsHeld {
public:
    SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld(); // the signals held meanwhile arrive now
};

} // namespace tintwell::cli

#include "SignalCleanup.h"

#include <array>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace tintwell::cli {
namespace {

// Those whose default action ends the process. SIGXFSZ is not here: it is ignored while a
// temporary file is named, so that a file size limit fails the write with a message.
constexpr std::array endingSignals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM,
                                      SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGSEGV,
                                      SIGBUS,  SIGABRT, SIGFPE,  SIGILL,    SIGTRAP, SIGSYS};

// What the handlers read; written only while the signals are held.
char removedPath[4097];
volatile std::sig_atomic_t removing = 0;
const char* faultBase = nullptr;
std::size_t faultSize = 0;
const char* faultMessage = nullptr;
std::size_t faultLength = 0;
volatile std::sig_atomic_t faultArmed = 0;
struct sigaction busBeforeFault;
sigset_t maskBeforeHolding;

void removeTemporary() {
    if (removing) ::unlink(removedPath);
}

// Only async-signal-safe calls from here on.
extern "C" void onEndingSignal(int signal) {
    removeTemporary();
    // Installed with SA_RESETHAND: raised again, the signal takes its default action as soon
    // as this handler returns, and the parent sees the process ended by it.
    ::raise(signal);
}

extern "C" void onBusError(int, siginfo_t* info, void*) {
    const char* at = static_cast<const char*>(info->si_addr);
    removeTemporary();
    if (faultArmed && at >= faultBase && at < faultBase + faultSize) {
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, faultMessage, faultLength);
        ::_exit(1);
    }
    // Not the input's pages: the access faults again, for the handler there was before.
    ::sigaction(SIGBUS, &busBeforeFault, nullptr);
}

void install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    struct sigaction old {};
    // A mapped input's own handler removes the file as well.
    if (::sigaction(signal, nullptr, &old) == 0 &&
        (old.sa_handler == SIG_IGN || old.sa_sigaction == onBusError))
        return;
    ::sigaction(signal, &action, nullptr);
}

sigset_t heldSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : endingSignals)
        if (signal != SIGSEGV && signal != SIGBUS && signal != SIGFPE && signal != SIGILL &&
            signal != SIGTRAP && signal != SIGSYS)
            sigaddset(&set, signal);
    return set;
}

} // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
    if (path.size() >= sizeof removedPath) return; // longer than any name the system takes
    std::memcpy(removedPath, path.c_str(), path.size() + 1);
    removing = 1;
    for (const int signal : endingSignals)
        install(signal, onEndingSignal);
    ::signal(SIGXFSZ, SIG_IGN);
}

RemovedOnSignal::~RemovedOnSignal() {
    removing = 0;
}

FaultEndsRun::FaultEndsRun(const void* base, std::size_t size, std::string message)
    : message_(std::move(message)) {
    faultBase = static_cast<const char*>(base);
    faultSize = size;
    faultMessage = message_.data();
    faultLength = message_.size();
    faultArmed = 1;
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &busBeforeFault);
}

FaultEndsRun::~FaultEndsRun() {
    faultArmed = 0;
    ::sigaction(SIGBUS, &busBeforeFault, nullptr);
}

SignalsHeld::SignalsHeld() {
    const sigset_t set = heldSignals();
    ::sigprocmask(SIG_BLOCK, &set, &maskBeforeHolding);
}

SignalsHeld::~SignalsHeld() {
    ::sigprocmask(SIG_SETMASK, &maskBeforeHolding, nullptr);
}

} // namespace tintwell::cli

#include "SignalCleanup.h"

namespace tintwell::cli {

// Windows ends a process without running its code: a temporary file is instead marked for
// deletion when its handle closes, and input is read, never mapped.
RemovedOnSignal::RemovedOnSignal(const std::string&) {}

RemovedOnSignal::~RemovedOnSignal() = default;

FaultEndsRun::FaultEndsRun(const void*, std::size_t, std::string message)
    : message_(std::move(message)) {}

FaultEndsRun::~FaultEndsRun() = default;

SignalsHeld::SignalsHeld() = default;

SignalsHeld::~SignalsHeld() = default;

} // namespace tintwell::cli

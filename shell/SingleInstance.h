// Keeps a second copy of the program from starting: the first one holds a named mutex for
// as long as it runs. A later start can ask that copy to exit.
#pragma once

#include "core/Owned.h"

#include <chrono>
#include <windows.h>

namespace tintwell {

using OwnedHandle = Owned<HANDLE, CloseHandle>;

// The window message that a running copy takes as its menu's Exit. It is registered by name
// and sent to every top-level window, so the asker needs to know neither the copy's window
// nor its class; the copy's window answers ExitRequestAnswer, which no other window does.
inline constexpr const char* ExitRequestMessageName = "Quarrystone.Tintwell.Exit";
inline constexpr LRESULT ExitRequestAnswer = 0x7457'6C31;

class SingleInstance {
public:
    explicit SingleInstance(const char* name);

    bool IsFirst() const { return first_; }

    // Whether a copy holds the mutex `name`. Asking does not take it.
    static bool Running(const char* name);
    // Asks the copy that holds the mutex `name` to exit and waits up to `timeout` for its
    // process to end; true when no copy runs any more.
    static bool AskToExit(const char* name, std::chrono::milliseconds timeout);

private:
    OwnedHandle mutex_;
    bool first_;
};

} // namespace tintwell

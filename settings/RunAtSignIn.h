// Whether a program starts when the user signs in: a value of the current user's Run key that
// holds the program's path in quotes. Only a value that names this very program counts as on;
// one for another path (an older copy, a moved one) counts as off and is replaced when the
// start is turned on.
#pragma once

#include "SettingsNames.h"

#include <cstddef>
#include <string>

namespace tintwell::settings {

// The longest command line the system runs from a Run value, in characters.
inline constexpr std::size_t runCommandLimit = 260;

class RunAtSignIn {
public:
    // `programPath`: the program's full path; `valueName`: its value in the Run key.
    explicit RunAtSignIn(std::wstring programPath, const char* valueName = runValue);

    // The program's path in quotes, as the value holds it.
    std::wstring CommandLine() const;
    // As the registry says now: another program may have changed it meanwhile.
    bool IsOn() const;
    // Writes the value. Throws, saying why, when the command line is longer than a Run value
    // may be or when the registry refuses; the value is then as it was.
    void TurnOn();
    // Removes the value, if there is one; throws when the registry refuses.
    void TurnOff();

    // The full path of the running program.
    static std::wstring RunningProgramPath();

private:
    std::wstring programPath_;
    const char* valueName_;
};

} // namespace tintwell::settings

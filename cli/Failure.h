// The two ways a run ends early; the converter's entry point turns each into its exit status.
#pragma once

#include <stdexcept>
#include <string_view>

namespace tintwell::cli {

// What each of the converter's messages on standard error starts with.
inline constexpr std::string_view messagePrefix = "tintwell: ";

// A bad command line (exit status 2): the message names the option and what it takes.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be read or written, or input that is not 8-bit text (exit status 1).
class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tintwell::cli

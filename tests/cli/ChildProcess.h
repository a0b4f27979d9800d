// Runs a program as its own process with its standard streams on files, as a shell would.
#pragma once

#include <filesystem>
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
};

// The child's exit status; a child killed by a signal or left hanging counts as 128 or more.
int runChild(const std::filesystem::path& program, const ChildRun& run);

// The built converter, as this platform's process functions want its path.
std::filesystem::path converterProgram();

} // namespace tintwell::test

// tintwell: turns C++ or Delphi source into colour-coded HTML or RTF from the command line.
#include "Converter.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return tintwell::cli::runConverter(args);
}

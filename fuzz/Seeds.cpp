// Writes the fuzzer's seeds into the directory given: the options panel's samples, the kind
// of text the tests start from.
#include "core/Samples.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds DIRECTORY\n";
        return 2;
    }
    const std::string dir = argv[1];
    const struct {
        const char* name;
        std::string_view text;
    } seeds[] = {{"seed-cpp", tintwell::cppSample}, {"seed-delphi", tintwell::delphiSample}};
    for (const auto& seed : seeds) {
        std::ofstream out(dir + "/" + seed.name, std::ios::binary);
        out.write(seed.text.data(), static_cast<std::streamsize>(seed.text.size()));
        if (!out) {
            std::cerr << "fuzz_seeds: cannot write " << dir << "/" << seed.name << "\n";
            return 1;
        }
    }
    return 0;
}

#include "MappedFile.h"

namespace tintwell::cli {

// Input files are read as streams here: the converter's speed is measured where it maps.
MappedFile::MappedFile(std::FILE*, std::size_t, const std::string&) {}

MappedFile::~MappedFile() = default;

void MappedFile::releaseBefore(std::size_t) {}

void prefaultForWriting(char*, std::size_t) {}

} // namespace tintwell::cli

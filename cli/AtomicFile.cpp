/*
 * Passes writing and committing on to the TemporaryFile it owns.
 */
#include "AtomicFile.h"

#include "TemporaryFile.h"

namespace tintwell::cli {

AtomicFile::AtomicFile(const std::string& path, const std::optional<FileIdentity>& input)
    : file_(std::make_unique<TemporaryFile>(path, input)) {}

// Defaulted here because unique_ptr can delete only a complete TemporaryFile.
AtomicFile::~AtomicFile() = default;

void AtomicFile::write(std::string_view bytes) {
    file_->write(bytes);
}

void AtomicFile::commit() {
    file_->replaceTarget();
}

} // namespace tintwell::cli

// Where the document goes: standard output, or a file replaced whole.
#pragma once

#include "AtomicFile.h"
#include "writers/Output.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintwell::cli {

// The document written piece by piece as it is made. "-" or empty is standard output; a file
// changes only on commit(), and not at all when the run fails before; it is never the input
// file (`input`). Throws RunError with the reason.
class DocumentOutput final : public OutputSink {
public:
    explicit DocumentOutput(const std::string& path,
                            const std::optional<FileIdentity>& input = std::nullopt);

    void write(std::string_view bytes) override;
    void commit();

private:
    std::optional<AtomicFile> file_;
};

// A whole document in one go.
void writeOutput(const std::string& path, std::string_view bytes);

} // namespace tintwell::cli

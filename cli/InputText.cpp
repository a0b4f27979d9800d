#include "InputText.h"

#include "CommandLine.h"
#include "Failure.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tintwell::cli {
namespace {

// Closes the file on every way out; standard input stays open.
class InputFile {
public:
    explicit InputFile(const std::string& path)
        : file_(isStandardStream(path) ? stdin : std::fopen(path.c_str(), "rb")),
          owned_(!isStandardStream(path)) {}
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() {
        if (owned_ && file_) std::fclose(file_);
    }

    std::FILE* get() const { return file_; }

private:
    std::FILE* file_;
    bool owned_;
};

[[noreturn]] void cannotRead(const std::string& path, int error) {
    throw RunError("cannot read '" + inputName(path) + "': " + std::strerror(error));
}

// The file's size when the system knows it, so that one read takes the whole file.
std::size_t sizeHint(const std::string& path) {
    if (isStandardStream(path)) return 0;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

} // namespace

std::string inputName(const std::string& path) {
    return isStandardStream(path) ? "standard input" : path;
}

std::string readInput(const std::string& path) {
    errno = 0;
    InputFile file(path);
    if (!file.get()) cannotRead(path, errno);

    // One byte more than the known size, so that the first read already meets the end.
    std::string text(std::max<std::size_t>(sizeHint(path) + 1, 64 * 1024), '\0');
    std::size_t used = 0;
    for (;;) {
        used += std::fread(text.data() + used, 1, text.size() - used, file.get());
        if (used < text.size()) break;
        text.resize(text.size() * 2);
    }
    if (std::ferror(file.get())) cannotRead(path, errno != 0 ? errno : EIO);
    text.resize(used);
    return text;
}

void checkEightBitText(std::string_view text, std::string_view name) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        throw RunError(std::string(name) +
                       " is UTF-16 text (it starts with a byte-order mark); convert it to an "
                       "8-bit encoding first");
    const void* nul = std::memchr(text.data(), 0, text.size());
    if (nul)
        throw RunError(std::string(name) + ": NUL byte at offset " +
                       std::to_string(static_cast<const char*>(nul) - text.data()) +
                       "; the input must be 8-bit text");
}

} // namespace tintwell::cli

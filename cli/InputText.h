// The converter's input: a file or standard input, read whole, and its reading as UTF-8 text.
#pragma once

#include "LargeBuffer.h"
#include "MappedFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintwell::cli {

// How the input's bytes are read. Auto: a UTF-16 byte-order mark selects UTF-16; otherwise
// the text is UTF-8 when all of it is valid UTF-8, else Windows-1252.
enum class InputEncoding { Auto, Utf8, Cp1252 };

// The whole input; "-" or empty reads standard input. Throws RunError with the system's reason.
std::string readInput(const std::string& path);

// The input as UTF-8, any byte-order mark dropped. Throws RunError naming the input (`name`)
// and the byte offset in it when the input holds a NUL character, or with Utf8 is not valid
// UTF-8, or is UTF-16 of an odd number of bytes.
std::string decodeInput(std::string bytes, InputEncoding encoding, std::string_view name);

// The input as UTF-8, held once: a mapping of the file itself when its bytes are UTF-8
// already, else a string read, or converted where it stands. Throws as readInput and
// decodeInput do.
class InputText {
public:
    InputText(const std::string& path, InputEncoding encoding);
    InputText(const InputText&) = delete;
    InputText& operator=(const InputText&) = delete;

    std::string_view view() const { return view_; }

private:
    std::optional<MappedFile> mapping_;
    std::optional<LargeBuffer> converted_; // a mapped Windows-1252 file as UTF-8
    std::string owned_;
    std::string_view view_;
};

// Text from the command line as UTF-8: as it is when it is valid UTF-8, else read as
// Windows-1252 (Windows hands a program its arguments in its 8-bit code page).
std::string argumentAsUtf8(std::string_view text);

// "standard input", or the path itself.
std::string inputName(const std::string& path);

} // namespace tintwell::cli

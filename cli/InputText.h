// The converter's input: a file or standard input, read whole, and its reading as UTF-8 text.
#pragma once

#include "FileStatus.h"
#include "LargeBuffer.h"
#include "MappedFile.h"
#include "core/TextWalk.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell::cli {

// How the input's bytes are read. Auto: a UTF-16 byte-order mark selects UTF-16; otherwise
// the text is UTF-8 when all of it is valid UTF-8, else Windows-1252.
enum class InputEncoding { Auto, Utf8, Cp1252 };

// The most input taken unless --max-input says otherwise: more than any source file, and a
// bound on the memory that endless input (a device, a pipe that never ends) can take.
constexpr std::uint64_t defaultInputLimit = std::uint64_t{1} << 30;

// The whole input; "-" or empty reads standard input. Throws RunError with the system's reason,
// once the input passes `limit` bytes, or when the file changed while it was read.
std::string readInput(const std::string& path, std::uint64_t limit = defaultInputLimit);

// The input as UTF-8, any byte-order mark dropped. Throws RunError naming the input (`name`)
// and the byte offset in it when the input holds a NUL character, or with Utf8 is not valid
// UTF-8, or is UTF-16 of an odd number of bytes.
std::string decodeInput(std::string bytes, InputEncoding encoding, std::string_view name);

class InputFile;

// The input as text, held once: a mapping of the file itself when its bytes are UTF-8 or read
// as Windows-1252, else a string read, or converted where it stands. Throws as readInput and
// decodeInput do; a file larger than `limit` is refused before it is read.
class InputText {
public:
    InputText(const std::string& path, InputEncoding encoding,
              std::uint64_t limit = defaultInputLimit);
    InputText(const InputText&) = delete;
    InputText& operator=(const InputText&) = delete;
    ~InputText();

    std::string_view view() const { return view_; }
    // How view()'s bytes from 0x80 up are read: Cp1252 for a mapped file read in that code
    // page, else UTF-8.
    TextEncoding encoding() const { return encoding_; }
    // From now on view() is UTF-8: a Windows-1252 mapping is converted (its pages given back
    // as they are read) and closed.
    void convertToUtf8();
    // Throws RunError when the file that view() maps has changed since it was opened, so that
    // a document made of old and new bytes is not kept; to be called once the view has been
    // read. Input already read whole was checked then.
    void checkUnchanged() const;
    // The input when it is a file on disk, which an output must not replace.
    const std::optional<FileIdentity>& identity() const { return identity_; }

private:
    // Reads the mapping as text; true when it is the text as it stands (UTF-8 or Windows-1252).
    bool decodeMapping(InputEncoding encoding, const std::string& name);

    std::unique_ptr<InputFile> file_; // open while the mapping is the text
    std::optional<FileIdentity> identity_;
    std::optional<MappedFile> mapping_;
    std::optional<LargeBuffer> converted_; // a mapped Windows-1252 file as UTF-8
    std::string owned_;
    std::string_view view_;
    std::size_t mark_ = 0; // the byte-order mark's length, at the mapping's start
    TextEncoding encoding_ = TextEncoding::Utf8;
};

// Text from the command line as UTF-8: as it is when it is valid UTF-8, else read as
// Windows-1252 (Windows hands a program its arguments in its 8-bit code page).
std::string argumentAsUtf8(std::string_view text);

// "standard input", or the path itself.
std::string inputName(const std::string& path);

// The reason given for input that changed as it was read, `name` being inputName's.
std::string changedWhileRead(std::string_view name);

} // namespace tintwell::cli

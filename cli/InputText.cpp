#include "InputText.h"

#include "ByteSize.h"
#include "CommandLine.h"
#include "Failure.h"
#include "core/Unicode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintwell::cli {
namespace {

[[noreturn]] void cannotRead(const std::string& path, int error) {
    throw RunError("cannot read '" + inputName(path) + "': " + std::strerror(error));
}

[[noreturn]] void tooLarge(std::string_view name, std::uint64_t limit) {
    throw RunError(std::string(name) + ": larger than the input limit of " + byteSizeText(limit) +
                   " (" + std::to_string(limit) + " bytes); --max-input sets it");
}

} // namespace

// The input opened once, with what it was when opened; closed on every way out, while
// standard input stays open.
class InputFile {
public:
    explicit InputFile(const std::string& path)
        : name_(inputName(path)),
          file_(isStandardStream(path) ? stdin : std::fopen(path.c_str(), "rb")),
          owned_(!isStandardStream(path)) {
        if (!file_) cannotRead(path, errno != 0 ? errno : ENOENT);
        status_ = statusOf(file_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() {
        if (owned_) std::fclose(file_);
    }

    std::FILE* get() const { return file_; }
    const std::string& name() const { return name_; }
    bool onDisk() const { return status_ && status_->regular; }
    // A file on disk's size when it was opened; 0 for other input.
    std::uint64_t knownSize() const { return onDisk() ? status_->size : 0; }
    std::optional<FileIdentity> identity() const {
        if (!onDisk()) return std::nullopt;
        return status_->identity;
    }

    // A file cut short or rewritten meanwhile may have given a mix of old and new bytes, or
    // zeros where its end was.
    void checkUnchanged() const {
        if (!onDisk()) return;
        const std::optional<FileStatus> now = statusOf(file_);
        if (!now || now->size != status_->size || now->modified != status_->modified)
            throw RunError(changedWhileRead(name_));
    }

private:
    std::string name_;
    std::FILE* file_;
    bool owned_;
    std::optional<FileStatus> status_;
};

namespace {

// Room for `size` bytes, the first `used` kept, taken exactly: the library's own growth would
// double a gigabyte to take its last byte.
void growTo(std::string& text, std::size_t size, std::size_t used) {
    if (size > text.capacity()) {
        std::string larger;
        larger.reserve(size);
        larger.append(text, 0, used);
        text = std::move(larger);
    }
    text.resize(size);
}

// The whole file from where it stands; once `limit` bytes are in, one more byte is asked for
// on its own, so that the text never grows for that byte alone.
std::string readAll(const InputFile& file, std::uint64_t limit) {
    const std::uint64_t known = file.knownSize();
    if (known > limit) tooLarge(file.name(), limit);
    const auto most = static_cast<std::size_t>(limit);
    // One byte more than the known size, so that the first read already meets the end; room
    // for the text to grow to its UTF-8 form in place (a Windows-1252 byte takes at most three
    // bytes), which costs no memory until it is used.
    std::string text;
    if (known > 0) text.reserve(3 * static_cast<std::size_t>(known) + 1);
    text.resize(
        std::min(std::max<std::size_t>(static_cast<std::size_t>(known) + 1, 64 * 1024), most));
    std::size_t used = 0;
    for (;;) {
        errno = 0;
        used += std::fread(text.data() + used, 1, text.size() - used, file.get());
        if (used < text.size()) break;
        if (used == most) {
            char beyond;
            if (std::fread(&beyond, 1, 1, file.get()) == 1) tooLarge(file.name(), limit);
            break;
        }
        growTo(text, std::min(text.size() * 2, most), used);
    }
    if (std::ferror(file.get()))
        throw RunError("cannot read '" + file.name() +
                       "': " + std::strerror(errno != 0 ? errno : EIO));
    file.checkUnchanged();
    text.resize(used);
    return text;
}

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16LeMark = "\xFF\xFE";
constexpr std::string_view utf16BeMark = "\xFE\xFF";

[[noreturn]] void refuse(std::string_view name, const std::string& reason) {
    throw RunError(std::string(name) + ": " + reason);
}

[[noreturn]] void refuseNul(std::string_view name, std::size_t offset) {
    refuse(name,
           "NUL character at byte offset " + std::to_string(offset) + "; the input must be text");
}

constexpr std::uint64_t highBits = 0x8080808080808080;

bool hasHighByte(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return (word & highBits) != 0;
}

#if defined(__SSE2__)
// Bit i set: byte i of the sixteen at `p` is from 0x80 up.
unsigned highBytesIn(const char* p) {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
}
#endif

// The first byte from 0x80 up in [p, end), or end; many bytes at a time, as most text is
// ASCII.
const char* nextHigh(const char* p, const char* end) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16)
        if (const unsigned high = highBytesIn(p)) return p + std::countr_zero(high);
#endif
    while (end - p >= 8 && !hasHighByte(p))
        p += 8;
    while (p != end && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    return p;
}

// Just after the last byte from 0x80 up in [begin, end), or begin.
const char* afterLastHigh(const char* begin, const char* end) {
    while (end - begin >= 8 && !hasHighByte(end - 8))
        end -= 8;
    while (end != begin && static_cast<unsigned char>(end[-1]) < 0x80)
        --end;
    return end;
}

// How many bytes longer Windows-1252 text is as UTF-8.
std::size_t cp1252Growth(std::string_view text) {
    const char* const end = text.data() + text.size();
    std::size_t grown = 0;
    for (const char* p = nextHigh(text.data(), end); p != end; p = nextHigh(p + 1, end))
        grown += cp1252AsUtf8(static_cast<unsigned char>(*p)).size() - 1;
    return grown;
}

// Writes Windows-1252 text as UTF-8 from `to` on, its ASCII runs whole; returns the end.
// There must be room for the text's UTF-8 form from `to` on.
char* writeCp1252(char* to, std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
#if defined(__SSE2__)
    // Sixteen bytes copied as they are read, in one pass: the UTF-8 form of the bytes left
    // takes at least as many bytes, so the store never passes the room.
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        if (high == 0) {
            p += 16;
            to += 16;
            continue;
        }
        const auto ascii = static_cast<std::size_t>(std::countr_zero(high));
        p += ascii;
        to += ascii;
        const std::string_view form = cp1252AsUtf8(static_cast<unsigned char>(*p++));
        std::memcpy(to, form.data(), form.size());
        to += form.size();
    }
#endif
    for (;;) {
        const char* const high = nextHigh(p, end);
        std::memcpy(to, p, static_cast<std::size_t>(high - p));
        to += high - p;
        if (high == end) return to;
        const std::string_view form = cp1252AsUtf8(static_cast<unsigned char>(*high));
        std::memcpy(to, form.data(), form.size());
        to += form.size();
        p = high + 1;
    }
}

// Windows-1252 text made UTF-8 where it stands, from the back, so that the input and its
// UTF-8 form are never held side by side.
void cp1252ToUtf8InPlace(std::string& text) {
    const std::size_t grown = cp1252Growth(text);
    if (grown == 0) return;
    const std::size_t size = text.size();
    text.resize(size + grown);
    char* const begin = text.data();
    const char* from = begin + size;
    char* to = begin + size + grown;
    while (to != from) { // once they meet, the rest is ASCII already in place
        const char* const run = afterLastHigh(begin, from);
        const auto length = static_cast<std::size_t>(from - run);
        to -= length;
        std::memmove(to, run, length);
        from = run - 1;
        const std::string_view form = cp1252AsUtf8(static_cast<unsigned char>(*from));
        to -= form.size();
        std::memcpy(to, form.data(), form.size());
    }
}

enum class ByteOrder { Little, Big };

std::size_t utf8MarkOf(std::string_view bytes, InputEncoding encoding) {
    return encoding != InputEncoding::Cp1252 && bytes.starts_with(utf8Mark) ? utf8Mark.size() : 0;
}

// The offset of the first byte that is not part of valid UTF-8, checking only the runs of
// bytes from 0x80 up: a character never spans an ASCII byte, and most text is ASCII.
std::optional<std::size_t> firstInvalidByte(std::string_view text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = nextHigh(begin, end); p != end; p = nextHigh(p, end)) {
        const char* runEnd = p;
        while (runEnd != end && static_cast<unsigned char>(*runEnd) >= 0x80)
            ++runEnd;
        const auto run = std::string_view(p, static_cast<std::size_t>(runEnd - p));
        if (const auto invalid = firstInvalidUtf8(run))
            return static_cast<std::size_t>(p - begin) + *invalid;
        p = runEnd;
    }
    return std::nullopt;
}

// True when the bytes after the mark are UTF-8 as they stand, false when they are to be read
// as Windows-1252. Throws RunError on a NUL, or on invalid UTF-8 with Utf8.
bool isPlainUtf8(std::string_view bytes, std::size_t mark, InputEncoding encoding,
                 std::string_view name) {
    const std::string_view text = bytes.substr(mark);
    const std::size_t nul = text.find('\0');
    // With utf-8 the first fault in the input is the one reported.
    const auto invalid =
        encoding == InputEncoding::Cp1252 ? std::nullopt : firstInvalidByte(text.substr(0, nul));
    if (invalid && encoding == InputEncoding::Utf8)
        refuse(name, "invalid UTF-8 at byte offset " + std::to_string(mark + *invalid));
    if (nul != std::string_view::npos) refuseNul(name, mark + nul);
    return !invalid && encoding != InputEncoding::Cp1252;
}

constexpr std::size_t releaseStep = 1 << 20;

// Hands the mapped bytes from `from` on to `copy` a megabyte at a time, giving the mapping's
// pages back as they are copied, so that the two are never held whole side by side.
template <class Copy> void copyReleasing(MappedFile& file, std::size_t from, Copy copy) {
    const std::string_view bytes = file.bytes().substr(from);
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t count = std::min(releaseStep, bytes.size() - at);
        copy(bytes.substr(at, count));
        at += count;
        file.releaseBefore(from + at);
    }
}

// The mapped bytes as they are, with room left for UTF-16 to become UTF-8 in place.
std::string copyOf(MappedFile& file) {
    std::string copy;
    copy.reserve(3 * file.bytes().size() + 1);
    copyReleasing(file, 0, [&](std::string_view part) {
        prefaultForWriting(copy.data() + copy.size(), part.size());
        copy.append(part);
    });
    return copy;
}

// The mapped bytes from `from` on, read as Windows-1252, as UTF-8.
LargeBuffer convertedFrom1252(MappedFile& file, std::size_t from) {
    const std::string_view bytes = file.bytes().substr(from);
    // Room for each byte to become three, the most UTF-8 needs: pages never written cost
    // nothing, and no pass over the input is spent measuring.
    LargeBuffer text(3 * bytes.size());
    copyReleasing(file, from, [&](std::string_view part) {
        char* const end = writeCp1252(text.end(), part);
        text.grow(static_cast<std::size_t>(end - text.end()));
    });
    return text;
}

// `bytes` starts with the byte-order mark, which is dropped. Unpaired surrogates become
// U+FFFD, as in text the tray program takes from the clipboard.
std::string fromUtf16(std::string_view bytes, ByteOrder order, std::string_view name) {
    if (bytes.size() % 2 != 0)
        refuse(name, "UTF-16 text of an odd number of bytes; its last character is cut off");
    std::u16string units(bytes.size() / 2 - 1, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i + 2]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 3]);
        units[i] = static_cast<char16_t>(order == ByteOrder::Little ? second << 8 | first
                                                                    : first << 8 | second);
        if (units[i] == 0) refuseNul(name, 2 * i + 2);
    }
    return utf16ToUtf8(units);
}

} // namespace

std::string inputName(const std::string& path) {
    return isStandardStream(path) ? "standard input" : path;
}

std::string changedWhileRead(std::string_view name) {
    return std::string(name) + " changed while it was read";
}

std::string readInput(const std::string& path, std::uint64_t limit) {
    const InputFile file(path);
    return readAll(file, limit);
}

std::string argumentAsUtf8(std::string_view text) {
    return firstInvalidUtf8(text) ? cp1252ToUtf8(text) : std::string(text);
}

std::string decodeInput(std::string bytes, InputEncoding encoding, std::string_view name) {
    if (encoding == InputEncoding::Auto) {
        if (bytes.starts_with(utf16LeMark)) return fromUtf16(bytes, ByteOrder::Little, name);
        if (bytes.starts_with(utf16BeMark)) return fromUtf16(bytes, ByteOrder::Big, name);
    }
    const std::size_t mark = utf8MarkOf(bytes, encoding);
    const bool plain = isPlainUtf8(bytes, mark, encoding, name);
    // Most input is plain UTF-8: hand the bytes on instead of copying them.
    bytes.erase(0, mark);
    if (!plain) cp1252ToUtf8InPlace(bytes);
    return bytes;
}

InputText::InputText(const std::string& path, InputEncoding encoding, std::uint64_t limit)
    : file_(std::make_unique<InputFile>(path)), identity_(file_->identity()) {
    const std::string& name = file_->name();
    const std::uint64_t size = file_->knownSize();
    if (size > limit) tooLarge(name, limit);
    if (!isStandardStream(path))
        mapping_.emplace(file_->get(), static_cast<std::size_t>(size),
                         std::string(messagePrefix) + changedWhileRead(name) + "\n");
    if (!mapping_ || !mapping_->mapped()) {
        mapping_.reset();
        owned_ = decodeInput(readAll(*file_, limit), encoding, name);
        view_ = owned_;
        file_.reset();
        return;
    }
    try {
        if (decodeMapping(encoding, name)) return; // the mapping is the text
    } catch (const RunError&) {
        file_->checkUnchanged(); // a change explains a fault better than the bytes it left
        throw;
    }
    file_->checkUnchanged();
    file_.reset();
    mapping_.reset();
}

InputText::~InputText() = default;

void InputText::convertToUtf8() {
    if (encoding_ == TextEncoding::Utf8) return;
    converted_.emplace(convertedFrom1252(*mapping_, mark_));
    view_ = converted_->view();
    encoding_ = TextEncoding::Utf8;
    file_->checkUnchanged();
    file_.reset();
    mapping_.reset();
}

void InputText::checkUnchanged() const {
    if (file_) file_->checkUnchanged();
}

bool InputText::decodeMapping(InputEncoding encoding, const std::string& name) {
    const std::string_view bytes = mapping_->bytes();
    const bool utf16 = encoding == InputEncoding::Auto &&
                       (bytes.starts_with(utf16LeMark) || bytes.starts_with(utf16BeMark));
    const std::size_t mark = utf8MarkOf(bytes, encoding);
    if (utf16) {
        owned_ = decodeInput(copyOf(*mapping_), encoding, name);
        view_ = owned_;
    } else {
        // Windows-1252 is read where it stands too: the walk reads each byte as its character.
        if (!isPlainUtf8(bytes, mark, encoding, name)) encoding_ = TextEncoding::Cp1252;
        mark_ = mark;
        view_ = bytes.substr(mark);
        return true;
    }
    return false;
}

} // namespace tintwell::cli

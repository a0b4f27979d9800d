/*
 * Checks the converter's ways of reading raw bytes against each other and aborts the process at
 * the first disagreement. checkReadings passes the bytes to checkOneForm as they stand and behind
 * a UTF-8 mark, then tries them as UTF-16 behind either mark. Readings are taken both by the
 * standard input route and from a scratch file, and a refusal becomes an empty optional, so that
 * refusals compare like results. The calls in a process share that file and must not overlap.
 */
#include "Readings.h"

#include "cli/Failure.h"
#include "cli/InputText.h"
#include "core/Unicode.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace tintwell::fuzz {
namespace {

using cli::InputEncoding;

void check(bool condition) {
    if (!condition) std::abort();
}

// A file of this process's own, rewritten for every input.
const std::string& scratchPath() {
    // Runs once per process. mkstemp writes the chosen name over the X's in place, and the
    // descriptor is closed because the file is reopened by its path.
    static const std::string path = [] {
        std::string p = "/tmp/tintwell-fuzz-XXXXXX";
        const int fd = mkstemp(p.data());
        check(fd >= 0);
        close(fd);
        return p;
    }();
    return path;
}

// Only RunError counts as a refusal; another exception passes on to the caller.
std::optional<std::string> fromStandardInput(std::string_view bytes, InputEncoding encoding) {
    try {
        return cli::decodeInput(std::string(bytes), encoding, "standard input");
    } catch (const cli::RunError&) {
        return std::nullopt;
    }
}

std::optional<std::string> fromFile(std::string_view bytes, InputEncoding encoding) {
    {
        // The inner block closes the stream, and so flushes it, before the file is opened for
        // reading.
        std::ofstream out(scratchPath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        check(static_cast<bool>(out));
    }
    try {
        cli::InputText input(scratchPath(), encoding);
        // A file read as it stands in Windows-1252 is the same text as its UTF-8 form.
        const std::string asItStands = input.encoding() == TextEncoding::Cp1252
                                           ? cp1252ToUtf8(input.view())
                                           : std::string(input.view());
        input.convertToUtf8();
        check(input.encoding() == TextEncoding::Utf8 && input.view() == asItStands);
        return asItStands;
    } catch (const cli::RunError&) {
        return std::nullopt;
    }
}

bool isText(std::string_view s) {
    return !firstInvalidUtf8(s) && s.find('\0') == std::string_view::npos;
}

void checkOneForm(std::string_view bytes, std::string_view utf8Mark) {
    // The order of the encodings below must match the names bound to the readings after the loop.
    std::array<std::optional<std::string>, 3> readings;
    const InputEncoding encodings[] = {InputEncoding::Auto, InputEncoding::Utf8,
                                       InputEncoding::Cp1252};
    for (std::size_t i = 0; i < readings.size(); ++i) {
        readings[i] = fromStandardInput(bytes, encodings[i]);
        check(fromFile(bytes, encodings[i]) == readings[i]);
        if (readings[i]) check(isText(*readings[i]));
    }
    const auto& [automatic, utf8, cp1252] = readings;
    const std::string_view body = bytes.substr(utf8Mark.size());
    const bool hasNul = body.find('\0') != std::string_view::npos;
    check(!hasNul || (!automatic && !utf8 && !cp1252));
    if (hasNul) return;
    // Compared with all the bytes, not the body: Windows-1252 does not drop a UTF-8 mark but reads
    // it as the three characters U+00EF, U+00BB and U+00BF.
    check(cp1252 == cp1252ToUtf8(bytes));
    if (!firstInvalidUtf8(body)) {
        check(automatic == std::string(body) && utf8 == std::string(body));
    } else {
        // A lone byte 0x80, for example, is refused as UTF-8, while auto reads it as U+20AC.
        check(!utf8 && automatic == cp1252ToUtf8(body));
    }
}

} // namespace

void checkReadings(std::string_view bytes) {
    // UTF-16 input is read as such only by auto, and only behind its mark.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return;
    checkOneForm(bytes, bytes.starts_with("\xEF\xBB\xBF") ? "\xEF\xBB\xBF" : "");
    // Bytes that already begin with a mark get a second one; only the first is taken off, and the
    // other must come back as text.
    const std::string withMark = "\xEF\xBB\xBF" + std::string(bytes);
    checkOneForm(withMark, "\xEF\xBB\xBF");
    for (const char* mark : {"\xFF\xFE", "\xFE\xFF"}) {
        const std::string utf16 = mark + std::string(bytes);
        const auto automatic = fromStandardInput(utf16, InputEncoding::Auto);
        check(fromFile(utf16, InputEncoding::Auto) == automatic);
        // Refused only for an odd number of bytes or a NUL character.
        if (automatic) check(isText(*automatic));
        // The mark has two bytes, so an odd count here leaves half a code unit at the end.
        if (bytes.size() % 2 == 1) check(!automatic);
    }
}

} // namespace tintwell::fuzz

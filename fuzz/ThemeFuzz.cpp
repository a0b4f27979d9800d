// Imports arbitrary bytes as a theme file: a code editor's JSON theme, a .tmTheme property list,
// a Delphi IDE theme's XML or a .reg export. Checks that every input gives either a theme whose
// formats the settings could store or a ThemeImportError, never a crash, a hang or another
// exception. The bytes stand as two files in one folder, so that an `include` of the other
// (or of itself) exercises the include chain and its loop check.
#include "core/ThemeImport.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using tintwell::ImportedTheme;

const std::filesystem::path& folder() {
    static const std::filesystem::path made = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "theme-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return made;
}

void write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

// What the settings keep of an element's format: attribute bytes 0 or 1, the reserved byte 0,
// a colour 0x00BBGGRR or a system colour of a known index.
bool storable(const ImportedTheme& theme) {
    for (const tintwell::ElementFormat& f : theme.formats) {
        if (f.bold > 1 || f.italic > 1 || f.underline > 1 || f.reserved != 0) return false;
        const auto bits = static_cast<std::uint32_t>(f.color);
        if ((bits & 0xFF000000u) != 0 && (bits & 0xFFFFFF00u) != 0x80000000u) return false;
        if ((bits & 0xFF000000u) != 0 && (bits & 0xFFu) > 30) return false;
    }
    return true;
}

void check(const std::filesystem::path& file, std::string_view choice) {
    try {
        const ImportedTheme theme = tintwell::importTheme(file, choice);
        if (!storable(theme)) std::abort();
    } catch (const tintwell::ThemeImportError& error) {
        // A file of several themes: each of the names it offers must import or fail cleanly.
        if (choice.empty() && !error.choices().empty()) check(file, error.choices().front());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path theme = folder() / "theme.json";
    write(theme, data, size);
    write(folder() / "other.json", data, size);
    check(theme, {});
    return 0;
}

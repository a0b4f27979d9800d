#include "ImportedThemes.h"

#include "SettingsValue.h"
#include "TypedSettings.h"
#include "core/Ascii.h"
#include "core/Themes.h"
#include "core/Unicode.h"

#include <algorithm>

namespace tintwell::settings {
namespace {

constexpr std::uint8_t layout = 1;
constexpr std::size_t recordTail = formatsByteCount + 4 + 1;

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t number) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(number >> shift));
}

std::uint32_t get32(std::span<const std::uint8_t> bytes) {
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < 4; ++i)
        number |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return number;
}

bool nameTaken(std::string_view name, std::span<const ImportedTheme> imported) {
    if (findThemeIgnoringCase(name)) return true;
    return std::ranges::any_of(imported, [name](const ImportedTheme& theme) {
        return equalsIgnoringCase(name, theme.name);
    });
}

// The longest head of `text` of at most `bytes` bytes that ends between two characters.
std::string_view headOf(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && isUtf8Continuation(static_cast<unsigned char>(text[bytes])))
        --bytes;
    return text.substr(0, bytes);
}

// One record from the start of `bytes`; the bytes it took are cut off.
std::optional<ImportedTheme> decodeRecord(std::span<const std::uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    const std::size_t nameBytes = bytes[0];
    if (bytes.size() < 1 + nameBytes + recordTail) return std::nullopt;
    ImportedTheme theme;
    theme.name.assign(bytes.begin() + 1,
                      bytes.begin() + 1 + static_cast<std::ptrdiff_t>(nameBytes));
    const auto tail = bytes.subspan(1 + nameBytes, recordTail);
    const auto formats = decodeFormats(tail.first<formatsByteCount>());
    const auto background = static_cast<TColor>(get32(tail.subspan(formatsByteCount)));
    const std::uint8_t dark = tail[formatsByteCount + 4];
    if (!isImportedThemeName(theme.name) || !formats || dark > 1) return std::nullopt;
    if (static_cast<std::uint32_t>(background) != noBackground && !isUsableColor(background))
        return std::nullopt;
    theme.formats = *formats;
    if (static_cast<std::uint32_t>(background) != noBackground) theme.background = background;
    theme.dark = dark == 1;
    bytes = bytes.subspan(1 + nameBytes + recordTail);
    return theme;
}

} // namespace

std::vector<std::uint8_t> encodeImportedThemes(const std::vector<ImportedTheme>& themes) {
    std::vector<std::uint8_t> out{layout};
    for (const ImportedTheme& theme : themes) {
        out.push_back(static_cast<std::uint8_t>(theme.name.size()));
        out.insert(out.end(), theme.name.begin(), theme.name.end());
        const FormatsBytes formats = formatsBytes(theme.formats);
        out.insert(out.end(), formats.begin(), formats.end());
        put32(out, theme.background ? static_cast<std::uint32_t>(*theme.background) : noBackground);
        out.push_back(theme.dark ? 1 : 0);
    }
    return out;
}

std::optional<std::vector<ImportedTheme>>
decodeImportedThemes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes[0] != layout) return std::nullopt;
    bytes = bytes.subspan(1);
    std::vector<ImportedTheme> themes;
    while (!bytes.empty()) {
        auto theme = decodeRecord(bytes);
        if (!theme || themes.size() == maxImportedThemes) return std::nullopt;
        for (const ImportedTheme& earlier : themes)
            if (equalsIgnoringCase(earlier.name, theme->name)) return std::nullopt;
        themes.push_back(std::move(*theme));
    }
    return themes;
}

bool isImportedThemeName(std::string_view name) {
    return !name.empty() && name.size() <= maxImportedThemeNameBytes && !firstInvalidUtf8(name) &&
           std::ranges::none_of(name, isControl);
}

std::string importedThemeName(std::string_view wanted, std::span<const ImportedTheme> imported) {
    std::string name = firstInvalidUtf8(wanted) ? cp1252ToUtf8(wanted) : std::string(wanted);
    std::ranges::replace_if(name, isControl, ' ');
    const auto start = name.find_first_not_of(' ');
    name = start == std::string::npos ? ""
                                      : name.substr(start, name.find_last_not_of(' ') + 1 - start);
    if (name.empty()) name = "Imported theme";
    // Room for the longest " (N)" that the list can need.
    const std::string base(headOf(name, maxImportedThemeNameBytes - 5));
    if (!nameTaken(base, imported)) return base;
    for (std::size_t n = 2;; ++n) {
        std::string numbered = base + " (" + std::to_string(n) + ")";
        if (!nameTaken(numbered, imported)) return numbered;
    }
}

} // namespace tintwell::settings

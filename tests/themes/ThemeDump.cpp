// Prints each theme file given as the importer reads it, one JSON line per file: the name,
// dark or light, the page and the six elements as #RRGGBB with their styles, or the error.
#include "core/Color.h"
#include "core/ThemeImport.h"

#include <cstdio>
#include <string>

namespace {

// Splits each command-line argument into a file and a choice, imports it and builds one JSON
// object for standard output. An import that throws ThemeImportError gives an error object
// instead, so later arguments still run and the exit code stays 0. The resolved colour holds red
// in its low byte, so 0x0080FF prints as #FF8000.
std::string hex(tintwell::TColor color) {
    const std::uint32_t bgr = tintwell::ResolveColor(color);
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF,
                  (bgr >> 16) & 0xFF);
    return text;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped, so a line end in a name cannot split the
        // JSON line. The cast keeps UTF-8 bytes, which are negative where char is signed.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + '"';
}

} // namespace

int main(int argc, char** argv) {
    // Indexed by position in t.formats, so the order here must match it.
    static constexpr const char* names[] = {"Normal", "Keyword", "Numbers",
                                            "Text",   "Comment", "Pragma"};
    for (int i = 1; i < argc; ++i) {
        const auto [file, choice] = tintwell::splitThemeChoice(argv[i]);
        try {
            const tintwell::ImportedTheme t = tintwell::importTheme(file, choice);
            std::string line =
                "{\"name\":" + quoted(t.name) + ",\"dark\":" + (t.dark ? "true" : "false") +
                ",\"background\":" + (t.background ? quoted(hex(*t.background)) : "null");
            for (std::size_t e = 0; e < t.formats.size(); ++e) {
                const auto& f = t.formats[e];
                line += std::string(",\"") + names[e] + "\":{\"color\":\"" + hex(f.color) +
                        "\",\"bold\":" + (f.bold ? "true" : "false") +
                        ",\"italic\":" + (f.italic ? "true" : "false") +
                        ",\"underline\":" + (f.underline ? "true" : "false") + "}";
            }
            // The closing brace comes last, after the elements have been appended.
            std::printf("%s}\n", line.c_str());
        } catch (const tintwell::ThemeImportError& e) {
            std::string choices;
            // The comma test works even for an empty choice, since quoted gives at least two
            // quotes.
            for (const std::string& c : e.choices())
                choices += (choices.empty() ? "" : ",") + quoted(c);
            std::printf("{\"error\":%s,\"choices\":[%s]}\n", quoted(e.what()).c_str(),
                        choices.c_str());
        }
    }
    return 0;
}

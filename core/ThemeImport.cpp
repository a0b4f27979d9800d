/*
 * Turns one theme file into an ImportedTheme, choosing the reader by how the text begins and not
 * by the file's extension. importTheme loads and decodes the text, then takes the registry, IDE
 * XML or editor theme branch. The editor branch starts again from the path, because a theme may
 * name further files: read, readOne and includeOf call each other, and the stack of open paths
 * they share stops a loop. Their merged EditorTheme goes through reduceEditorTheme to become the
 * element formats.
 */
#include "ThemeImport.h"

#include "IdeTheme.h"
#include "ScopeRules.h"
#include "ThemeSource.h"
#include "Unicode.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace tintwell {

namespace fs = std::filesystem;

// The bytes are copied across because a char8_t string does not convert to std::string;
// path::string() would give the narrow code page on Windows, not UTF-8.
std::string pathText(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The char8_t string makes the path constructor read the bytes as UTF-8; from plain char it would
// assume the platform's narrow encoding.
fs::path pathFromText(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::pair<fs::path, std::string> splitThemeChoice(std::string_view argument) {
    const fs::path whole = pathFromText(argument);
    std::error_code ignored;
    // Searching from the end lets a file name hold a '#' itself: "a#b.reg#Dark" gives "a#b.reg"
    // and "Dark", while an existing file "a#b.json" is taken whole. An error from exists counts as
    // no such file.
    const std::size_t hash = argument.rfind('#');
    if (hash == std::string_view::npos || fs::exists(whole, ignored)) return {whole, {}};
    return {pathFromText(argument.substr(0, hash)), std::string(argument.substr(hash + 1))};
}

namespace {

// Larger than any theme: a file beyond it is not one.
constexpr std::uintmax_t maxThemeBytes = 16u << 20;

std::string readFile(const fs::path& file) {
    std::error_code error;
    // The size is asked for first, so that an oversized file is refused before any of it is
    // loaded; exactly 16 MiB still passes.
    const auto size = fs::file_size(file, error);
    if (error) throw ThemeImportError(pathText(file) + ": cannot be read: " + error.message());
    if (size > maxThemeBytes) throw ThemeImportError(pathText(file) + ": too large for a theme");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ThemeImportError(pathText(file) + ": cannot be opened");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// UTF-16 (as the registry editor exports) to UTF-8; other text as it is.
std::string decodedText(const std::string& bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        // Units are built low byte first: 0x44 0x00 becomes 0x0044, 'D'. The casts keep a byte of
        // 0x80 or more from sign-extending into the high half, and an odd last byte is dropped.
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8);
        return utf16ToUtf8(units);
    }
    // The mark has to go, since firstWord does not skip it and the tests on the text's first
    // characters would then fail.
    if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
    return bytes;
}

// Returns all the text from the first non-blank character, not a single word, for use with
// starts_with. The view points into `text`, which must outlive it.
std::string_view firstWord(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

[[noreturn]] void syntaxFault(const fs::path& file, const ThemeSyntaxError& e) {
    throw ThemeImportError(pathText(file) + ":" + std::to_string(e.line()) + ": " + e.what());
}

// An editor theme's parts as one file gives them, included files' already merged.
struct EditorThemeFile {
    EditorTheme theme;
    std::string name;
};

// "bold italic" gives boldStyle | italicStyle. Unknown words, and the empty ones between doubled
// spaces, add nothing. An empty string gives 0, which addEntries still stores, whereas a missing
// fontStyle leaves the rule's default in place.
int fontStyleOf(std::string_view words) {
    int style = 0;
    for (std::size_t start = 0; start <= words.size();) {
        std::size_t end = words.find(' ', start);
        if (end == std::string_view::npos) end = words.size();
        const std::string_view w = words.substr(start, end - start);
        if (w == "italic") style |= italicStyle;
        if (w == "bold") style |= boldStyle;
        if (w == "underline") style |= underlineStyle;
        start = end + 1;
    }
    return style;
}

// The rules of a "tokenColors" or "settings" array, as the editor reads them.
void addEntries(std::vector<ScopeRule>& rules, const ThemeValue& entries) {
    for (const ThemeValue& entry : entries.items) {
        const ThemeValue* settings = entry.isObject() ? entry.find("settings") : nullptr;
        if (!settings || !settings->isObject()) continue;
        ScopeRule style;
        if (const ThemeValue* f = settings->find("fontStyle"); f && f->isString())
            style.fontStyle = fontStyleOf(f->text);
        style.foreground = editorColor(settings->stringOf("foreground"));
        style.background = editorColor(settings->stringOf("background"));
        std::vector<std::string> selectors;
        const ThemeValue* scope = entry.find("scope");
        if (scope && scope->isString()) {
            std::string_view s = scope->text;
            // Outer commas are stripped so that ",a,b," yields two selectors and no empty ones at
            // the ends. Blanks after a comma stay: "a, b" yields "a" and " b".
            while (s.starts_with(','))
                s.remove_prefix(1);
            while (s.ends_with(','))
                s.remove_suffix(1);
            for (std::size_t start = 0;;) {
                const std::size_t comma = s.find(',', start);
                // On the last part `comma` is npos, and substr cuts the huge count down to what is
                // left.
                selectors.emplace_back(s.substr(start, comma - start));
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
        } else if (scope && scope->isArray()) {
            for (const ThemeValue& s : scope->items)
                if (s.isString()) selectors.push_back(s.text);
        } else {
            // An entry with no usable scope gets one empty selector, the same as an empty scope
            // string gives; with none at all, its style would reach no rule.
            selectors.emplace_back();
        }
        addSelectors(rules, style, selectors);
    }
}

// Reads a theme with its includes, depth first. A throw leaves paths on open_, so a reader serves
// one import, as the temporary in importTheme does.
class EditorThemeReader {
public:
    EditorThemeFile read(const fs::path& file) {
        // Pushed before reading, so that a file including itself is caught, and popped afterwards,
        // so that two files may include the same third one. The canonical form makes different
        // spellings of a path compare equal.
        open_.push_back(fs::weakly_canonical(file));
        EditorThemeFile result = readOne(file);
        open_.pop_back();
        return result;
    }

private:
    EditorThemeFile readOne(const fs::path& file) {
        const std::string text = decodedText(readFile(file));
        ThemeValue root;
        try {
            root = firstWord(text).starts_with('<') ? parseThemePlist(text) : parseThemeJson(text);
        } catch (const ThemeSyntaxError& e) {
            syntaxFault(file, e);
        }
        if (!root.isObject())
            throw ThemeImportError(pathText(file) + ":" + std::to_string(root.line) +
                                   ": a theme is an object");
        EditorThemeFile out;
        if (const ThemeValue* include = root.find("include")) {
            if (!include->isString())
                throw ThemeImportError(pathText(file) + ":" + std::to_string(include->line) +
                                       ": \"include\" is not a file name");
            // This replaces the whole of `out`, so it must come before the file's own values are
            // applied. Those then override the included ones, while rules are appended: 3 included
            // and 2 own give 5, the own ones last.
            out = includeOf(file, include->text, include->line);
        }
        const std::string_view type = root.stringOf("type");
        if (!type.empty()) {
            std::string lower;
            for (char c : type)
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // "hc-black" and "vs-dark" count as dark, "light" does not. Without a type, the
            // included file's answer stands.
            out.theme.dark =
                lower.find("dark") != std::string::npos || lower.find("black") != std::string::npos;
        }
        if (const ThemeValue* colors = root.find("colors"); colors && colors->isObject()) {
            if (auto c = editorColor(colors->stringOf("editor.foreground")))
                out.theme.editorForeground = c;
            if (auto c = editorColor(colors->stringOf("editor.background")))
                out.theme.editorBackground = c;
        }
        // "settings" is looked at only when "tokenColors" is absent, not when it is merely of the
        // wrong kind.
        const ThemeValue* entries = root.find("tokenColors");
        if (!entries) entries = root.find("settings");
        if (entries && entries->isString()) {
            // A file of rules beside the theme, as a .tmTheme or JSON.
            EditorThemeFile rules = includeOf(file, entries->text, entries->line);
            // Just the rules are taken over; the other file's name, colours and darkness are
            // dropped.
            out.theme.rules.insert(out.theme.rules.end(), rules.theme.rules.begin(),
                                   rules.theme.rules.end());
        } else if (entries && entries->isArray()) {
            addEntries(out.theme.rules, *entries);
        }
        // An included file always brings a name, at least its stem, so this file's own stem serves
        // only when nothing was included.
        if (auto name = root.stringOf("displayName"); !name.empty())
            out.name = name;
        else if (auto n = root.stringOf("name"); !n.empty())
            out.name = n;
        else if (out.name.empty())
            out.name = pathText(file.stem());
        return out;
    }

    EditorThemeFile includeOf(const fs::path& file, const std::string& name, int line) {
        // Relative to the including file, not to the working directory; an absolute name replaces
        // the parent path altogether.
        const fs::path included = file.parent_path() / pathFromText(name);
        std::error_code ignored;
        if (!fs::exists(included, ignored))
            throw ThemeImportError(pathText(file) + ":" + std::to_string(line) +
                                   ": the included file " + pathText(included) + " does not exist");
        if (std::ranges::find(open_, fs::weakly_canonical(included)) != open_.end())
            throw ThemeImportError(pathText(file) + ":" + std::to_string(line) +
                                   ": an include loop: " + pathText(included) +
                                   " is being read already");
        return read(included);
    }

    std::vector<fs::path> open_;
};

ImportedTheme fromReg(const fs::path& file, const std::string& text, std::string_view choice) {
    const std::vector<NamedIdeTheme> themes = ideThemesFromReg(text, pathText(file));
    std::vector<std::string> names;
    for (const NamedIdeTheme& t : themes)
        names.push_back(t.name);
    // The names travel with the exception, so that a caller can offer them. A given choice must
    // match exactly, case included.
    if (choice.empty()) {
        if (themes.size() == 1) return themes.front().theme;
        throw ThemeImportError(pathText(file) + ": holds several themes; choose one with FILE#NAME",
                               names);
    }
    for (const NamedIdeTheme& t : themes)
        if (t.name == choice) return t.theme;
    throw ThemeImportError(pathText(file) + ": has no theme '" + std::string(choice) + "'", names);
}

} // namespace

ImportedTheme importTheme(const fs::path& file, std::string_view choice) {
    const std::string text = decodedText(readFile(file));
    const std::string_view start = firstWord(text);
    if (start.starts_with("Windows Registry Editor") || start.starts_with("REGEDIT"))
        return fromReg(file, text, choice);
    if (!choice.empty())
        throw ThemeImportError(pathText(file) + ": holds one theme; '#" + std::string(choice) +
                               "' chooses among the themes of a .reg export");
    // A property list begins with '<' too, so the IDE's tag must also be present; other XML falls
    // through to the editor reader.
    if (start.starts_with('<') && text.find("<DelphiIDETheme") != std::string::npos)
        return ideThemeFromXml(text, pathText(file), pathText(file.stem()));
    EditorThemeFile editor = EditorThemeReader().read(file);
    const ReducedTheme reduced = reduceEditorTheme(editor.theme);
    ImportedTheme theme;
    theme.name = editor.name;
    theme.formats = reduced.formats;
    theme.background = static_cast<TColor>(reduced.background);
    theme.dark = reduced.dark;
    return theme;
}

} // namespace tintwell

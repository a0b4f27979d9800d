/*
 * Turns the IDE's highlight settings, from theme XML or a registry export, into ImportedTheme
 * values. Both readers first collect raw text into an Elements map, from element name to property
 * name to value, with the names folded so that differences in case and spacing disappear. themeOf
 * then builds the six formats, the page colour and the dark flag from that map, reading colours
 * through ideColor. Colour text is judged at that later stage, so each Property carries the place
 * it was written, for the error message.
 */
#include "IdeTheme.h"

#include "ThemeSource.h"
#include "XmlReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace tintwell {

namespace {

struct NamedColor {
    // Lower case without spaces, because ideColor compares it with folded text.
    std::string_view name;
    TColor color;
};

// The colour names of the IDE: fixed colours, then the system's (index + flag).
constexpr std::array namedColors = {
    NamedColor{"clblack", clBlack},
    NamedColor{"clmaroon", clMaroon},
    NamedColor{"clgreen", clGreen},
    NamedColor{"clolive", clOlive},
    NamedColor{"clnavy", clNavy},
    NamedColor{"clpurple", clPurple},
    NamedColor{"clteal", clTeal},
    NamedColor{"clgray", clGray},
    NamedColor{"clgrey", clGray},
    NamedColor{"clsilver", clSilver},
    NamedColor{"clred", clRed},
    NamedColor{"cllime", clLime},
    NamedColor{"clyellow", clYellow},
    NamedColor{"clblue", clBlue},
    NamedColor{"clfuchsia", clFuchsia},
    NamedColor{"claqua", clAqua},
    NamedColor{"clwhite", clWhite},
    NamedColor{"clltgray", clSilver},
    NamedColor{"cldkgray", clGray},
    NamedColor{"clmoneygreen", 0xC0DCC0},
    NamedColor{"clskyblue", 0xF0CAA6},
    NamedColor{"clcream", 0xF0FBFF},
    NamedColor{"clmedgray", 0xA4A0A0},
    NamedColor{"clscrollbar", systemColorFlag | 0},
    NamedColor{"clbackground", systemColorFlag | 1},
    NamedColor{"clactivecaption", systemColorFlag | 2},
    NamedColor{"clinactivecaption", systemColorFlag | 3},
    NamedColor{"clmenu", systemColorFlag | 4},
    NamedColor{"clwindow", systemColorFlag | 5},
    NamedColor{"clwindowframe", systemColorFlag | 6},
    NamedColor{"clmenutext", systemColorFlag | 7},
    NamedColor{"clwindowtext", systemColorFlag | 8},
    NamedColor{"clcaptiontext", systemColorFlag | 9},
    NamedColor{"clactiveborder", systemColorFlag | 10},
    NamedColor{"clinactiveborder", systemColorFlag | 11},
    NamedColor{"clappworkspace", systemColorFlag | 12},
    NamedColor{"clhighlight", systemColorFlag | 13},
    NamedColor{"clhighlighttext", systemColorFlag | 14},
    NamedColor{"clbtnface", systemColorFlag | 15},
    NamedColor{"clbtnshadow", systemColorFlag | 16},
    NamedColor{"clgraytext", systemColorFlag | 17},
    NamedColor{"clbtntext", systemColorFlag | 18},
    NamedColor{"clinactivecaptiontext", systemColorFlag | 19},
    NamedColor{"clbtnhighlight", systemColorFlag | 20},
    NamedColor{"cl3ddkshadow", systemColorFlag | 21},
    NamedColor{"cl3dlight", systemColorFlag | 22},
    NamedColor{"clinfotext", systemColorFlag | 23},
    NamedColor{"clinfobk", systemColorFlag | 24},
    NamedColor{"clhotlight", systemColorFlag | 26},
    NamedColor{"clgradientactivecaption", systemColorFlag | 27},
    NamedColor{"clgradientinactivecaption", systemColorFlag | 28},
    NamedColor{"clmenuhighlight", systemColorFlag | 29},
    NamedColor{"clmenubar", systemColorFlag | 30},
};

// The common form for comparing names and values: spaces dropped, letters in lower case. "Reserved
// word" and "ReservedWord" both become "reservedword". Table names and lookup keys must be written
// in this form or they will not match.
std::string folded(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The IDE's highlight elements that Tintwell's six come from, by folded name.
struct Mapped {
    std::string_view ideName;
    Element element;
};
// The order is free: themeOf places each format by its Element value, not by its position here.
// relevant uses the same table to decide what the readers keep.
constexpr std::array mappedElements = {
    Mapped{"plaintext", Element::Normal}, Mapped{"reservedword", Element::Keyword},
    Mapped{"number", Element::Numbers},   Mapped{"string", Element::Text},
    Mapped{"comment", Element::Comment},  Mapped{"preprocessor", Element::Pragma},
};

// One element's values, each with where it was written (for errors).
struct Property {
    std::string value;
    std::string where;
};
using Properties = std::map<std::string, Property>; // by folded name
using Elements = std::map<std::string, Properties>; // by folded element name

// A missing property counts as false, as does text other than "true" in any case or spacing.
bool truth(const Properties& p, std::string_view name) {
    const auto it = p.find(std::string(name));
    return it != p.end() && folded(it->second.value) == "true";
}

// None means the property is absent, which leaves the fallback to the caller. A property that is
// present but unreadable throws instead, so a misspelt colour is reported and not replaced by a
// default.
std::optional<TColor> colorOf(const Properties& p, std::string_view name) {
    const auto it = p.find(std::string(name));
    if (it == p.end()) return std::nullopt;
    const auto color = ideColor(it->second.value);
    if (!color)
        throw ThemeImportError(it->second.where + ": unknown colour '" + it->second.value + "'");
    return color;
}

// Elements missing from the file are shown as plain text, which defaults to the window's.
ImportedTheme themeOf(const Elements& elements) {
    // Static because propertiesOf returns a reference to it, which must stay valid after the
    // lambda returns.
    static const Properties none;
    const auto propertiesOf = [&](std::string_view ideName) -> const Properties& {
        const auto it = elements.find(std::string(ideName));
        return it == elements.end() ? none : it->second;
    };
    // Plain text is settled before the loop because the other elements fall back on it.
    const Properties& plain = propertiesOf("plaintext");
    // When the default flag is set, the colour beside it is not read at all, so even an unknown
    // colour name there raises no error.
    const auto plainColor =
        truth(plain, "defaultforeground") ? std::nullopt : colorOf(plain, "foregroundcolornew");
    const TColor normal = plainColor.value_or(clWindowText);
    ImportedTheme theme;
    for (const Mapped& m : mappedElements) {
        const bool present = elements.contains(std::string(m.ideName));
        // An absent element borrows all of plain text's properties, bold, italic and underline
        // included. An element that is present but gives no colour takes only plain text's colour,
        // through value_or below, and keeps its own style flags.
        const Properties& p = present ? propertiesOf(m.ideName) : plain;
        const auto own =
            truth(p, "defaultforeground") ? std::nullopt : colorOf(p, "foregroundcolornew");
        theme.formats[static_cast<std::size_t>(toInt(m.element))] = {
            static_cast<std::uint8_t>(truth(p, "bold")),
            static_cast<std::uint8_t>(truth(p, "italic")),
            static_cast<std::uint8_t>(truth(p, "underline")), 0, own.value_or(normal)};
    }
    const auto page =
        truth(plain, "defaultbackground") ? std::nullopt : colorOf(plain, "backgroundcolornew");
    // A background is set in either case, which is what allows the dereference on the next line.
    theme.background = page.value_or(systemColorFlag | 5); // clWindow
    // The background may be a system colour, which holds an index and not RGB, so it is resolved
    // before its luminance is measured.
    theme.dark = relativeLuminance(ResolveColor(*theme.background)) < 0.5;
    return theme;
}

bool relevant(const std::string& foldedName) {
    for (const Mapped& m : mappedElements)
        if (m.ideName == foldedName) return true;
    return false;
}

// A .reg string value: "text" with \\ and \" escapes.
std::optional<std::string> regString(std::string_view v) {
    // The length test comes first so that a lone quote is not taken as both the opening and the
    // closing one.
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        // Skips the backslash and keeps the character after it, so a\\b gives a\b. The bound stops
        // the step from reaching the closing quote: a backslash directly before that quote is
        // copied as it is.
        if (v[i] == '\\' && i + 2 < v.size()) ++i;
        out += v[i];
    }
    return out;
}

// Splits a registry key at its backslashes. The result has at least one segment, since an empty
// key gives one empty string; callers rely on this when they use front(), back() and end() - 1.
std::vector<std::string> segmentsOf(std::string_view key) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one step past the last character so that the final segment, which no backslash follows,
    // is added too.
    for (std::size_t i = 0; i <= key.size(); ++i)
        if (i == key.size() || key[i] == '\\') {
            parts.emplace_back(key.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// The name of the theme a key of highlight elements belongs to: the custom theme's, else the
// version's (the key before "Editor").
std::string groupName(const std::vector<std::string>& segments) {
    // Stops one short of the end because the name is the segment after the match. The custom theme
    // is looked for first, as its key may also contain "Editor": B\Editor\CustomThemes\Dark gives
    // "Dark", while B\Editor\Highlight gives "B".
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
        if (folded(segments[i]) == "customthemes") return segments[i + 1];
    for (std::size_t i = 1; i < segments.size(); ++i)
        if (folded(segments[i]) == "editor") return segments[i - 1];
    return segments.front();
}

} // namespace

// Reads a number when the text starts with a digit, '$' or '-', and otherwise looks up a name.
// Surrounding spaces are ignored and empty text gives none.
std::optional<TColor> ideColor(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    if (text.front() == '$' || text.front() == '-' ||
        std::isdigit(static_cast<unsigned char>(text.front()))) {
        const bool hex = text.front() == '$';
        const bool negative = text.front() == '-';
        const std::string_view digits = text.substr(hex || negative ? 1 : 0);
        // The digit limits also keep the sum below from overflowing: ten decimal digits fit easily
        // in 64 bits.
        if (digits.empty() || digits.size() > (hex ? 8 : 10)) return std::nullopt;
        std::uint64_t value = 0;
        for (char c : digits) {
            const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : hex && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
            if (d < 0) return std::nullopt;
            value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
        }
        // A system colour may be written as a negative 32-bit number. -2147483643 becomes
        // 0x80000005, which is index 5 with the flag.
        const auto bits = static_cast<std::uint32_t>(negative ? 0x100000000ull - value : value);
        // Tests the 64-bit value because the cast above has already dropped the high bits:
        // 4294967296 would otherwise pass as 0, black.
        if (value > 0xFFFFFFFFull) return std::nullopt;
        // A plain colour, or a system colour's index with the flag.
        if (bits <= 0xFFFFFF || ((bits & 0xFF000000u) == 0x80000000u && (bits & 0xFFFFFF) < 31))
            return static_cast<TColor>(bits);
        return std::nullopt;
    }
    const std::string name = folded(text);
    for (const NamedColor& c : namedColors)
        if (c.name == name) return c.color;
    return std::nullopt;
}

ImportedTheme ideThemeFromXml(std::string_view text, const std::string& file,
                              const std::string& name) {
    XmlElement root;
    try {
        root = parseXml(text);
    } catch (const ThemeSyntaxError& e) {
        // Rethrown as the import error so that callers handle one type, with the file and line in
        // the message.
        throw ThemeImportError(file + ":" + std::to_string(e.line()) + ": " + e.what());
    }
    if (root.name != "DelphiIDETheme")
        throw ThemeImportError(file + ":" + std::to_string(root.line) +
                               ": not an IDE theme (its root is <" + root.name + ">)");
    Elements elements;
    for (const XmlElement& e : root.children) {
        const std::string element = folded(e.name);
        // Other highlight elements are skipped before their values are stored, so an unknown
        // colour in one of them does not stop the import.
        if (!relevant(element)) continue;
        // A repeated element adds to the same entry, and a repeated property replaces the earlier
        // value.
        Properties& p = elements[element];
        for (const XmlElement& v : e.children)
            p[folded(v.name)] = {v.text, file + ":" + std::to_string(v.line) + ": <" + e.name +
                                             "><" + v.name + ">"};
    }
    if (elements.empty())
        throw ThemeImportError(file + ": the IDE theme has none of the elements Plain text, "
                                      "Reserved word, Number, String, Comment, Preprocessor");
    ImportedTheme theme = themeOf(elements);
    theme.name = name;
    return theme;
}

// Reads line by line: a key line selects the element that the following value lines fill, and each
// parent key gathers the elements of one theme. A key that is not a highlight element is passed
// over with its values.
std::vector<NamedIdeTheme> ideThemesFromReg(std::string_view text, const std::string& file) {
    // Themes by the key that holds their elements, in the order of the file.
    std::vector<std::pair<std::string, Elements>> groups;
    // Points into groups, at the element being filled. Each key line clears it before groups can
    // grow, so it is not used after the vector has moved its contents.
    Properties* current = nullptr;
    std::string currentKey;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // At the last line end is text.size(), so start passes it and the loop ends.
        start = end + 1;
        // Counted before blank lines and comments are skipped, so that errors show the line's
        // number in the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            current = nullptr;
            if (line.back() != ']')
                throw ThemeImportError(file + ":" + std::to_string(lineNumber) +
                                       ": unterminated key");
            currentKey = std::string(line.substr(1, line.size() - 2));
            const auto segments = segmentsOf(currentKey);
            // ...\Editor\Highlight\ELEMENT, or a custom theme's key below or above Highlight.
            const bool highlight =
                std::any_of(segments.begin(), segments.end() - 1,
                            [](const std::string& s) { return folded(s) == "highlight"; });
            if (!highlight || !relevant(folded(segments.back()))) continue;
            // The key without its element, so that sibling elements share a group and the same
            // element under another version or theme stays apart.
            std::string group(currentKey.substr(0, currentKey.rfind('\\')));
            auto it = std::ranges::find_if(groups, [&](const auto& g) { return g.first == group; });
            if (it == groups.end()) it = groups.insert(groups.end(), {group, Elements{}});
            current = &it->second[folded(segments.back())];
            continue;
        }
        if (!current || line.front() != '"') continue;
        // For "Bold"="True" the match is at 5: the name is the four characters from 1, and the
        // value starts at 7 with its quote.
        const std::size_t eq = line.find("\"=");
        if (eq == std::string_view::npos) continue;
        const std::string valueName(line.substr(1, eq - 1));
        const auto value = regString(line.substr(eq + 2));
        if (!value) continue; // a dword or binary value: not one of the IDE's
        (*current)[folded(valueName)] = {*value,
                                         file + ": [" + currentKey + "] \"" + valueName + "\""};
    }
    if (groups.empty())
        throw ThemeImportError(file + ": no IDE theme in it (no key ending in Editor\\Highlight\\"
                                      "Plain text, Reserved word, ...)");
    std::vector<NamedIdeTheme> themes;
    for (const auto& [key, elements] : groups) {
        // The key here already lacks its element segment, so it ends at the theme's or Highlight's
        // own key.
        const std::string name = groupName(segmentsOf(key));
        ImportedTheme theme = themeOf(elements);
        theme.name = name;
        themes.push_back({name, std::move(theme)});
    }
    return themes;
}

} // namespace tintwell

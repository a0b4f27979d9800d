/*
 * Holds the converter's options as one compile-time table and builds the help and error texts that
 * depend on other tables. A row's apply function receives the value as an OptionUse, turns it into
 * a typed result with parsed(), named() or a lookup of its own, and stores it in Options. A value
 * that yields nothing goes to refuse(), which throws with the row's values text. Texts written as
 * functions run only when text() is called, so they follow the language, format and limit tables
 * they draw on. The rows must stay sorted by group, and the group texts must stay in the order of
 * the enum.
 */
#include "OptionTable.h"

#include "ByteSize.h"
#include "ColorName.h"
#include "CommandLine.h"
#include "Failure.h"
#include "LineOption.h"
#include "lexers/Languages.h"
#include "picture/Geometry.h"

#include <vector>

namespace tintwell::cli {
namespace {

// The names -l takes: the language table's, then auto.
std::vector<std::string_view> languageNames() {
    // The entries are views into the language table's names, not copies.
    std::vector<std::string_view> names;
    for (const LanguageRow& row : languages())
        names.push_back(row.optionName);
    // Being last, auto is the name that listOf puts after " or ".
    names.push_back("auto");
    return names;
}

// What -l takes and which files default to which language, from the language table.
std::string languageHelp() {
    std::vector<std::string> defaults;
    for (const LanguageRow& row : languages()) {
        // Each extension brings its own leading space, which is why neither form of the lead below
        // ends in one.
        std::string extensions;
        for (std::string_view extension : row.extensions)
            extensions += " " + std::string(extension);
        // Only the first language spells out "for the extensions"; the later ones say just "for",
        // as in "A for the extensions x y, B for z".
        const std::string_view lead = defaults.empty() ? " for the extensions" : " for";
        defaults.push_back(std::string(row.optionName) + std::string(lead) + extensions);
    }
    // The second list is joined with commas throughout, because the sentence goes on with ", and
    // auto" and an "or" before its last entry would break it.
    return listOf(languageNames()) + " (chosen from the text). By default " +
           listOf(defaults, ", ") + ", and auto for anything else, standard input included";
}

// A language by its -l name, or chosen from the text alone for "auto".
LanguageChoice languageChoice(const OptionUse& use) {
    // Tested before the table because auto is no language row. An empty given leaves the language
    // open, and byFileName is false in both results, so once -l is used the file name has no say.
    if (equalsIgnoringCase(use.value, "auto")) return {.given = std::nullopt, .byFileName = false};
    const LanguageRow* row = languageNamed(use.value);
    // The lookup gives null for an unknown name. refuse() never returns, so the row is
    // dereferenced below only when there is one.
    if (!row) use.refuse();
    return {.given = row->language, .byFileName = false};
}

// named() searches this table in any letter case, and the messages list the names in this order.
// The count in the type has to grow with a new entry.
constexpr std::array<std::pair<std::string_view, InputEncoding>, 3> encodingNames = {{
    {"auto", InputEncoding::Auto},
    {"utf-8", InputEncoding::Utf8},
    {"cp1252", InputEncoding::Cp1252},
}};

// The values are matched as text, not as numbers: "2" is taken and "2.0" is refused. Keep the
// largest scale last, since the help for --scale takes the last name as the one for dense screens.
constexpr std::array<std::pair<std::string_view, double>, 2> scaleNames = {{
    {"1", 1.0},
    {"2", 2.0},
}};

// What an option without it takes.
const Options defaults;

// Works for any table that named() can search, so the names in a message are the names the option
// takes, in the same order.
template <typename T, std::size_t N>
std::vector<std::string_view> namesOf(const std::array<std::pair<std::string_view, T>, N>& names) {
    std::vector<std::string_view> list;
    for (const auto& [name, value] : names)
        list.push_back(name);
    return list;
}

// The names with the one of `value` marked as the default.
template <typename T, std::size_t N>
std::string namesMarking(const std::array<std::pair<std::string_view, T>, N>& names, T value) {
    // With scaleNames and a value of 1.0 this gives "1 (the default) or 2". The match is exact, so
    // a value that is not in the table marks no name at all.
    std::vector<std::string> list;
    for (const auto& [name, named] : names)
        list.push_back(std::string(name) + (named == value ? " (the default)" : ""));
    return listOf(list);
}

// The names -f takes, in the format table's order.
std::vector<std::string_view> formatNames(bool picturesOnly = false) {
    std::vector<std::string_view> names;
    // A format with an empty name is left out, since there is nothing to type for it. With
    // picturesOnly set, the list is narrowed further to the formats that are pictures.
    for (const OutputFormatInfo& info : outputFormats())
        if (!info.name.empty() && (!picturesOnly || info.isPicture())) names.push_back(info.name);
    return names;
}

// Each format -f takes with what it writes, from the format table.
std::string formatChoices() {
    std::vector<std::string> choices;
    for (const OutputFormatInfo& info : outputFormats()) {
        // The same rule as in formatNames, so the help and the error message list the same
        // formats.
        if (info.name.empty()) continue;
        // The mark comes from the default Options, so changing the default format there moves it
        // without an edit here. An entry reads "NAME (the default: DESCRIPTION)" or "NAME
        // (DESCRIPTION)".
        const std::string_view isDefault = info.format == defaults.format ? "the default: " : "";
        choices.push_back(std::string(info.name) + " (" + std::string(isDefault) +
                          std::string(info.description) + ")");
    }
    return listOf(choices);
}

// Points as --size takes them: "6", "10.5".
std::string pointsOf(int halfPoints) {
    // Sizes are counted in half points so that they stay whole numbers: 21 gives 10 and a
    // remainder of 1, hence "10.5", while 12 gives "6". Expects a count that is not negative, as
    // -1 would lose its sign and come out as "0.5".
    return std::to_string(halfPoints / 2) + (halfPoints % 2 != 0 ? ".5" : "");
}

// Built from the limits themselves, so that the help and the refusal of a bad --size give the same
// range.
std::string sizeRange() {
    return pointsOf(minHalfPoints) + " to " + pointsOf(maxHalfPoints);
}

// One half point is the smallest step, so this reads "in steps of 0.5".
std::string sizeStep() {
    return "in steps of " + pointsOf(1);
}

// Joins the fixed #rrggbb form and the colour names into the last part of the --style help.
std::string colorChoices() {
    return "#rrggbb or " + listOf(colorNames());
}

std::string number(int value) {
    return std::to_string(value);
}

// Passes the limit on in its own type instead of converting it to int through number().
std::string lineNumberLimit() {
    return std::to_string(largestLineNumber);
}

// A row that leaves out the group belongs to Input, one without a short name has only the long
// form, and one without a valueName takes no value. The lambdas capture nothing, which lets them
// become the plain function pointers that OptionRow and OptionText store. Add a new row beside the
// others of its group, or the check below the table fails.
constexpr OptionRow rows[] = {
    {.shortName = 'l',
     .longName = "lang",
     .valueName = "LANG",
     .help = languageHelp,
     .values = [] { return listOf(languageNames()); },
     .apply = [](const OptionUse& use, Options& to) { to.language = languageChoice(use); }},
    {.shortName = 'f',
     .longName = "format",
     .valueName = "FORMAT",
     .help = formatChoices,
     .values = [] { return listOf(formatNames()); },
     .apply =
         [](const OptionUse& use, Options& to) {
             // A null result means an unknown name. What is stored is the format's enum value, not
             // the table entry.
             const OutputFormatInfo* format = formatNamed(use.value);
             if (!format) use.refuse();
             to.format = format->format;
         }},
    {.shortName = 'o',
     .longName = "output",
     .valueName = "OUTPUT",
     .help = "write OUTPUT instead of standard output. A file (a symbolic link's target) is "
             "replaced whole once the document is complete, or not at all; the input file and a "
             "file you may not write are refused; a FIFO or a device is written directly",
     .values = "a file name, or - for standard output",
     .apply =
         [](const OptionUse& use, Options& to) {
             // DocumentOutput takes an empty path for standard output, so an empty value is
             // refused here rather than silently meaning the same as "-".
             if (use.value.empty()) use.refuse();
             to.output = use.value;
         }},
    {.longName = "encoding",
     .valueName = "ENC",
     .help = "how the input is read: auto (the default: UTF-16 when it starts with a byte-order "
             "mark, else UTF-8 when it is valid UTF-8, else Windows-1252), utf-8 (invalid input "
             "is an error) or cp1252",
     .values = [] { return listOf(namesOf(encodingNames)); },
     .apply = [](const OptionUse& use, Options& to) { to.encoding = use.named(encodingNames); }},
    {.longName = "max-input",
     .valueName = "SIZE",
     .help =
         [] {
             // Made on demand because the limit is turned into text at run time; the default shown
             // is the constant itself.
             return "refuse input larger than SIZE bytes, " + byteSizeText(defaultInputLimit) +
                    " by default; K, M or G after the number count KiB, MiB or GiB";
         },
     .values = "a size in bytes, with K, M or G for KiB, MiB or GiB",
     .apply = [](const OptionUse& use, Options& to) { to.maxInput = use.parsed(parseByteSize); }},
    {.longName = "dedent",
     .help = "remove the indent that every line with more than blanks on it shares, tabs counted "
             "to the tab width (four columns where tabs are kept), before converting",
     .apply = [](const OptionUse&, Options& to) { to.dedent = true; }},
    {.longName = "theme",
     .valueName = "THEME",
     .group = OptionGroup::Look,
     .help =
         [] {
             return themeNames(true) +
                    " (in any case, or as the options panel names it: \"Solarized Dark\"; "
                    "--list-themes lists them), or a theme file of your editor: a "
                    "JSON colour theme, a .tmTheme, a Delphi IDE theme's XML or a .reg export of "
                    "its colours (FILE#NAME picks one of several): the element styles and the "
                    "background at once";
         },
     .values = [] { return themeNames() + ", or a theme file (FILE or FILE#NAME)"; },
     .apply =
         [](const OptionUse& use, Options& to) {
             // Theme names are tried before files, so a file called exactly like a theme has to be
             // given with a path, as in ./NAME. Only when neither lookup yields a theme is the
             // value refused.
             if (const auto theme = findThemeIgnoringCase(use.value))
                 to.look.theme = *theme;
             else if (auto imported = importThemeFile(use.value))
                 to.look.theme = std::move(*imported);
             else
                 use.refuse();
         }},
    {.longName = "font",
     .valueName = "NAME",
     .group = OptionGroup::Look,
     .help = [] { return "the font, " + defaultLook.fontName + " by default"; },
     .values = "a font name without control characters, quotes, { } \\ or ;",
     .apply = [](const OptionUse& use,
                 Options& to) { to.look.fontName = use.parsed(parseFontName); }},
    {.longName = "size",
     .valueName = "POINTS",
     .group = OptionGroup::Look,
     .help =
         [] {
             // Range, step and default all go through pointsOf, so they appear in the form that
             // the user types.
             return sizeRange() + " " + sizeStep() + "; " + pointsOf(defaultLook.halfPoints) +
                    " by default";
         },
     .values = [] { return sizeRange() + " points, " + sizeStep(); },
     .apply = [](const OptionUse& use,
                 Options& to) { to.look.halfPoints = use.parsed(parseSize); }},
    {.longName = "background",
     .valueName = "COLOR",
     .group = OptionGroup::Look,
     .help = "none (the default) or a colour as in --style",
     .values = [] { return "none, a colour #rrggbb or one of " + colorNameList(); },
     .apply = [](const OptionUse& use,
                 Options& to) { to.look.background = use.parsed(parseBackground); }},
    {.longName = "line-numbers",
     .group = OptionGroup::Look,
     .help = "number the lines",
     .apply = [](const OptionUse&, Options& to) { to.look.lineNumbers = true; }},
    {.longName = "no-line-numbers",
     .group = OptionGroup::Look,
     .help = "do not number them (the default)",
     .apply = [](const OptionUse&, Options& to) { to.look.lineNumbers = false; }},
    {.longName = "first-line",
     .valueName = "N",
     .group = OptionGroup::Look,
     .help = [] { return "number the first line N (1 by default), 0 to " + lineNumberLimit(); },
     .values = [] { return "a line number from 0 to " + lineNumberLimit(); },
     .apply = [](const OptionUse& use,
                 Options& to) { to.firstLine = use.parsed(parseLineNumber); }},
    {.longName = "highlight",
     .valueName = "LINES",
     .group = OptionGroup::Look,
     .help = "highlight these lines in the theme's selection colour, by the numbers they show: "
             "numbers and ranges separated by commas, as in 3,5-7",
     .values = "line numbers and ranges separated by commas, as in 3,5-7",
     .apply = [](const OptionUse& use,
                 Options& to) { to.highlight = use.parsed(parseLineRanges); }},
    {.longName = "tab-width",
     .valueName = "N",
     .group = OptionGroup::Look,
     .help =
         [] {
             // keepTabs is the one value that switches expansion off, so the widths that expand
             // begin one above it. If it is 0, the text reads "N from 1 to" the maximum, then "; 0
             // keeps them". The default is marked only while the default look keeps tabs.
             return "expand tabs to the next multiple of N columns, N from " +
                    number(keepTabs + 1) + " to " + number(maxTabWidth) + "; " + number(keepTabs) +
                    (defaultLook.tabWidth == keepTabs ? " (the default)" : "") + " keeps them";
         },
     .values = [] { return number(keepTabs) + " (keep tabs) to " + number(maxTabWidth); },
     .apply = [](const OptionUse& use,
                 Options& to) { to.look.tabWidth = use.parsed(parseTabWidth); }},
    {.longName = "style",
     .valueName = "ELEMENT=ATTRS",
     .group = OptionGroup::Look,
     .help =
         [] {
             // The element names come from the function that parseStyle's own messages use. Each
             // use of the option appends one change, which is what makes it repeatable, and
             // parseStyle throws its own errors instead of going through refuse().
             return "restyle an element (repeatable). ELEMENT: " + listOf(styleElementNames()) +
                    ". ATTRS: a comma-separated list of bold, italic, underline, plain (clears "
                    "those three) and one colour, " +
                    colorChoices();
         },
     .values = "ELEMENT=ATTRS",
     .apply = [](const OptionUse& use,
                 Options& to) { to.styles.push_back(parseStyle(use.value)); }},
    {.longName = "scale",
     .valueName = "N",
     .group = OptionGroup::Picture,
     .help =
         [] {
             // The last entry of scaleNames is described as the one for screens of twice the
             // density, which ties this sentence to the order of that table.
             return namesMarking(scaleNames, defaults.scale) +
                    " pixels for each pixel of a 96 DPI screen; " +
                    std::string(scaleNames.back().first) +
                    " stays sharp on screens of twice that density. A picture may be " +
                    picture::pictureLimits() +
                    "; a larger one is refused. Standard output takes a picture only when it is "
                    "not a terminal";
         },
     .values = [] { return listOf(namesOf(scaleNames)); },
     .apply = [](const OptionUse& use, Options& to) { to.scale = use.named(scaleNames); }},
    {.longName = "frame",
     .valueName = "FRAME",
     .group = OptionGroup::Picture,
     .help = "none (the default) or window: the code on a rounded panel with a title bar and a "
             "soft shadow, on a transparent backdrop",
     .values = "none or window",
     .apply = [](const OptionUse& use, Options& to) { to.frame = use.parsed(parseFrame); }},
    {.longName = "padding",
     .valueName = "N",
     .group = OptionGroup::Picture,
     .help =
         [] {
             // The upper bound is the picture code's own constant, used here and in the values
             // text.
             return "N cells (0 to " + number(picture::mostPadding) +
                    ") around the code; one line's height by default";
         },
     .values = [] { return "0 to " + number(picture::mostPadding) + " cells"; },
     .apply = [](const OptionUse& use, Options& to) { to.padding = use.parsed(parsePadding); }},
    {.longName = "title",
     .valueName = "TEXT",
     .group = OptionGroup::Picture,
     .help = "the window frame's title, the input's file name by default",
     .values = "a title without control characters",
     .apply = [](const OptionUse& use, Options& to) { to.title = use.parsed(parseTitle); }},
    {.shortName = 'h',
     .longName = "help",
     .group = OptionGroup::Program,
     .help = "show this help and exit",
     .apply = [](const OptionUse&, Options& to) { to.help = true; }},
    {.longName = "list-themes",
     .group = OptionGroup::Program,
     .help = "list the themes --theme takes by name, each with dark or light, and exit",
     .apply = [](const OptionUse&, Options& to) { to.listThemes = true; }},
    {.longName = "version",
     .group = OptionGroup::Program,
     .help = "show the version and exit",
     .apply = [](const OptionUse&, Options& to) { to.version = true; }},
};

// The reader finds an option by either name, and --help shows a group's options together.
constexpr bool wellFormed(std::span<const OptionRow> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Comparing neighbours is enough to prove the whole table sorted by group, so that each
        // group's options form one unbroken run.
        if (i > 0 && table[i].group < table[i - 1].group) return false;
        // Each row is compared with all earlier ones, which covers every pair once. A short name
        // of 0 means there is none, so any number of rows may share it.
        for (std::size_t j = 0; j < i; ++j)
            if (table[j].longName == table[i].longName ||
                (table[i].shortName != 0 && table[j].shortName == table[i].shortName))
                return false;
    }
    return true;
}
// Checked while compiling: a row placed in the wrong group's run, or one that reuses a name, stops
// the build.
static_assert(wellFormed(rows));

// Indexed by the value of OptionGroup: Input, Look, Picture, Program. The empty entries are the
// groups without a heading or closing text. No assertion ties this array to the enum, so a new
// group needs its entry at the same position.
constexpr OptionGroupText groups[] = {
    {},
    {.heading = "Look (applied in this order: the theme, the other look options, the styles):",
     .closing = "The look starts from the defaults; on Windows from the settings the tray "
                "program saved, if any."},
    {.heading = [] { return "Pictures (-f " + listOf(formatNames(true)) + "):"; }},
    {},
};

} // namespace

// Builds the message from the value, the spelling the user chose and the row's values text. For
// --scale with the value 3 it ends in "invalid value '3' for option '--scale': use 1 or 2".
void OptionUse::refuse() const {
    throw UsageError("invalid value '" + std::string(value) + "' for option '" +
                     std::string(spelled) + "': use " + row.values.text());
}

// The span refers to a constant with static storage, so callers may keep it for the whole run.
std::span<const OptionRow> optionRows() {
    return rows;
}

// The index is not checked, so the group must be one of the enum's values. The reference stays
// valid for the whole run.
const OptionGroupText& textOf(OptionGroup group) {
    return groups[static_cast<std::size_t>(group)];
}

} // namespace tintwell::cli

#include "CommandLine.h"

#include "core/Ascii.h"
#include "ByteSize.h"
#include "ColorName.h"
#include "Failure.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tintwell::cli {
namespace {

enum class OptionId {
    Lang,
    Format,
    Output,
    Encoding,
    MaxInput,
    Theme,
    Font,
    Size,
    Background,
    LineNumbers,
    NoLineNumbers,
    TabWidth,
    Style,
    Scale,
    Help,
    Version
};

struct OptionInfo {
    OptionId id;
    char shortName; // 0: long form only
    std::string_view longName;
    bool takesValue;
    // What the value may be, for messages, where the option has no list of its own to read.
    std::string_view values;
};

constexpr std::array<OptionInfo, 16> optionTable = {{
    {OptionId::Lang, 'l', "lang", true, "cpp, delphi or auto"},
    {OptionId::Format, 'f', "format", true, ""},
    {OptionId::Output, 'o', "output", true, "a file name, or - for standard output"},
    {OptionId::Encoding, 0, "encoding", true, "auto, utf-8 or cp1252"},
    {OptionId::MaxInput, 0, "max-input", true,
     "a size in bytes, with K, M or G for KiB, MiB or GiB"},
    {OptionId::Theme, 0, "theme", true, ""},
    {OptionId::Font, 0, "font", true,
     "a font name without control characters, quotes, { } \\ or ;"},
    {OptionId::Size, 0, "size", true, "6 to 72 points, in steps of 0.5"},
    {OptionId::Background, 0, "background", true, ""},
    {OptionId::LineNumbers, 0, "line-numbers", false, ""},
    {OptionId::NoLineNumbers, 0, "no-line-numbers", false, ""},
    {OptionId::TabWidth, 0, "tab-width", true, "0 (keep tabs) to 16"},
    {OptionId::Style, 0, "style", true, "ELEMENT=ATTRS"},
    {OptionId::Scale, 0, "scale", true, "1 or 2"},
    {OptionId::Help, 'h', "help", false, ""},
    {OptionId::Version, 0, "version", false, ""},
}};

// "a, b or c" of the names, or "a, b, c" with another last separator.
template <class Names> std::string listOf(const Names& names, std::string_view last = " or ") {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? last : ", ";
        list += names[i];
    }
    return list;
}

// The names -f takes, in the format table's order.
std::vector<std::string_view> formatNames() {
    std::vector<std::string_view> names;
    for (const OutputFormatInfo& info : outputFormats())
        if (!info.name.empty()) names.push_back(info.name);
    return names;
}

std::string valuesOf(const OptionInfo& info) {
    switch (info.id) {
    case OptionId::Format:
        return listOf(formatNames());
    case OptionId::Theme:
        return themeNames();
    case OptionId::Background:
        return "none, a colour #rrggbb or one of " + colorNameList();
    default:
        return std::string(info.values);
    }
}

constexpr std::string_view optionList =
    "-l/--lang, -f/--format, -o/--output, --encoding, --max-input, --theme, --font, --size, "
    "--background, --line-numbers, --no-line-numbers, --tab-width, --style, --scale, "
    "-h/--help and --version";

const OptionInfo* findShort(char name) {
    for (const OptionInfo& info : optionTable)
        if (info.shortName != 0 && info.shortName == name) return &info;
    return nullptr;
}

const OptionInfo* findLong(std::string_view name) {
    for (const OptionInfo& info : optionTable)
        if (info.longName == name) return &info;
    return nullptr;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

[[noreturn]] void badValue(std::string_view spelled, std::string_view value,
                           const OptionInfo& info) {
    throw UsageError("invalid value " + quoted(value) + " for option " + quoted(spelled) +
                     ": use " + valuesOf(info));
}

// The value a table of names gives, or a usage error naming what the option takes.
template <typename T, std::size_t N>
T named(const std::array<std::pair<std::string_view, T>, N>& names, std::string_view spelled,
        std::string_view value, const OptionInfo& info) {
    for (const auto& [name, result] : names)
        if (equalsIgnoringCase(value, name)) return result;
    badValue(spelled, value, info);
}

constexpr std::array<std::pair<std::string_view, LanguageChoice>, 3> languageNames = {{
    {"cpp", LanguageChoice::Cpp},
    {"delphi", LanguageChoice::Delphi},
    {"auto", LanguageChoice::Guess},
}};

constexpr std::array<std::pair<std::string_view, double>, 2> scaleNames = {{
    {"1", 1.0},
    {"2", 2.0},
}};

constexpr std::array<std::pair<std::string_view, InputEncoding>, 3> encodingNames = {{
    {"auto", InputEncoding::Auto},
    {"utf-8", InputEncoding::Utf8},
    {"cp1252", InputEncoding::Cp1252},
}};

// The parsed value of a look option, or a usage error naming what the option takes.
template <typename T>
T checked(std::optional<T> parsed, std::string_view spelled, std::string_view value,
          const OptionInfo& info) {
    if (!parsed) badValue(spelled, value, info);
    return std::move(*parsed);
}

// One recognised option with its value (if it takes one) as the user spelled it.
struct OptionUse {
    const OptionInfo* info;
    std::string_view spelled;
    std::optional<std::string_view> value;
};

// Reads the arguments in order into the options.
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<const std::string_view> args) : args_(args) {}

    Options run() {
        bool operandsOnly = false;
        while (next_ < args_.size() && !options_.help && !options_.version) {
            const std::string_view arg = args_[next_++];
            if (operandsOnly || arg == "-" || arg.empty() || arg[0] != '-') {
                addOperand(arg);
            } else if (arg == "--") {
                operandsOnly = true;
            } else {
                apply(arg.starts_with("--") ? longOption(arg) : shortOption(arg));
            }
        }
        return std::move(options_);
    }

private:
    OptionUse longOption(std::string_view arg) {
        const std::size_t equals = arg.find('=');
        const std::string_view spelled = arg.substr(0, equals);
        const OptionInfo* info = findLong(spelled.substr(2));
        if (!info) unknown(spelled);
        if (equals != std::string_view::npos) {
            if (!info->takesValue)
                throw UsageError("option " + quoted(spelled) + " takes no value");
            return {info, spelled, arg.substr(equals + 1)};
        }
        return {info, spelled, takeValue(*info, spelled)};
    }

    // "-f html" or "-fhtml".
    OptionUse shortOption(std::string_view arg) {
        const OptionInfo* info = findShort(arg[1]);
        if (!info || (!info->takesValue && arg.size() > 2)) unknown(arg);
        const std::string_view spelled = arg.substr(0, 2);
        if (arg.size() > 2) return {info, spelled, arg.substr(2)};
        return {info, spelled, takeValue(*info, spelled)};
    }

    std::optional<std::string_view> takeValue(const OptionInfo& info, std::string_view spelled) {
        if (!info.takesValue) return std::nullopt;
        if (next_ >= args_.size())
            throw UsageError("option " + quoted(spelled) + " needs a value: " + valuesOf(info));
        return args_[next_++];
    }

    [[noreturn]] static void unknown(std::string_view spelled) {
        throw UsageError("unknown option " + quoted(spelled) + "; the options are " +
                         std::string(optionList));
    }

    void apply(const OptionUse& use) {
        const std::string_view value = use.value.value_or("");
        const OptionInfo& info = *use.info;
        LookChange& look = options_.look;
        switch (info.id) {
        case OptionId::Lang:
            options_.language = named(languageNames, use.spelled, value, info);
            break;
        case OptionId::Format: {
            const OutputFormatInfo* format = formatNamed(value);
            if (!format) badValue(use.spelled, value, info);
            options_.format = format->format;
            break;
        }
        case OptionId::Output:
            if (value.empty()) badValue(use.spelled, value, info);
            options_.output = value;
            break;
        case OptionId::Encoding:
            options_.encoding = named(encodingNames, use.spelled, value, info);
            break;
        case OptionId::MaxInput:
            options_.maxInput = checked(parseByteSize(value), use.spelled, value, info);
            break;
        case OptionId::Theme:
            look.theme = checked(parseTheme(value), use.spelled, value, info);
            break;
        case OptionId::Font:
            look.fontName = checked(parseFontName(value), use.spelled, value, info);
            break;
        case OptionId::Size:
            look.halfPoints = checked(parseSize(value), use.spelled, value, info);
            break;
        case OptionId::Background:
            look.background = checked(parseBackground(value), use.spelled, value, info);
            break;
        case OptionId::LineNumbers:
        case OptionId::NoLineNumbers:
            look.lineNumbers = info.id == OptionId::LineNumbers;
            break;
        case OptionId::TabWidth:
            look.tabWidth = checked(parseTabWidth(value), use.spelled, value, info);
            break;
        case OptionId::Style:
            options_.styles.push_back(parseStyle(value));
            break;
        case OptionId::Scale:
            options_.scale = named(scaleNames, use.spelled, value, info);
            break;
        case OptionId::Help:
            options_.help = true;
            break;
        case OptionId::Version:
            options_.version = true;
            break;
        }
    }

    void addOperand(std::string_view arg) {
        if (arg.empty()) throw UsageError("the input file name is empty");
        if (haveInput_)
            throw UsageError("extra operand " + quoted(arg) + "; give at most one FILE");
        options_.input = arg;
        haveInput_ = true;
    }

    std::span<const std::string_view> args_;
    std::size_t next_ = 0;
    bool haveInput_ = false;
    Options options_;
};

constexpr std::array<std::string_view, 6> delphiExtensions = {".pas", ".pp",  ".dpr",
                                                              ".dpk", ".lpr", ".inc"};
constexpr std::array<std::string_view, 8> cppExtensions = {".c", ".cc", ".cpp", ".cxx",
                                                           ".h", ".hh", ".hpp", ".hxx"};

bool hasExtension(std::string_view extension, std::span<const std::string_view> extensions) {
    for (std::string_view known : extensions)
        if (equalsIgnoringCase(extension, known)) return true;
    return false;
}

} // namespace

Options parseCommandLine(std::span<const std::string_view> args) {
    return ArgumentReader(args).run();
}

bool isStandardStream(std::string_view path) {
    return path.empty() || path == "-";
}

void checkOutputTarget(const Options& options, bool standardOutputIsTerminal) {
    if (infoOf(options.format).isPicture() && isStandardStream(options.output) &&
        standardOutputIsTerminal)
        throw UsageError("binary output; use -o or a pipe");
}

std::string_view fileNameOf(std::string_view path) {
    const std::size_t nameStart = path.find_last_of("/\\");
    return nameStart == std::string_view::npos ? path : path.substr(nameStart + 1);
}

std::optional<Language> languageForFile(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view extension = name.substr(dot);
    if (hasExtension(extension, delphiExtensions)) return Language::Delphi;
    if (hasExtension(extension, cppExtensions)) return Language::Cpp;
    return std::nullopt;
}

namespace {

constexpr std::size_t helpWidth = 79;
constexpr std::string_view helpIndent = "                        ";

// The words of `text` in lines of at most helpWidth columns, every line but the first
// starting at the help's indent; the first continues a line of `used` columns.
std::string wrapped(std::string_view text, std::size_t used) {
    std::string out;
    std::size_t column = used;
    bool lineEmpty = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (!lineEmpty && column + 1 + word.size() > helpWidth) {
            out += '\n';
            out += helpIndent;
            column = helpIndent.size();
            lineEmpty = true;
        }
        if (!lineEmpty) out += ' ', ++column;
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out + '\n';
}

std::string helpOption(std::string_view option, std::string_view text) {
    return std::string(option) + wrapped(text, option.size());
}

// Each format -f takes with what it writes, from the format table.
std::string formatChoices() {
    std::vector<std::string> choices;
    for (const OutputFormatInfo& info : outputFormats()) {
        if (info.name.empty()) continue;
        const std::string_view isDefault = info.format == OutputFormat::Html ? "the default: " : "";
        choices.push_back(std::string(info.name) + " (" + std::string(isDefault) +
                          std::string(info.description) + ")");
    }
    return listOf(choices);
}

} // namespace

std::string helpText() {
    return "Usage: tintwell [OPTION]... [FILE]\n"
           "Turns C++ or Delphi source into colour-coded HTML or RTF, or a picture of it.\n"
           "Reads FILE, or standard input when FILE is absent or -.\n"
           "\n" +
           helpOption("  -l, --lang=LANG       ",
                      "cpp, delphi or auto (chosen from the text). By default delphi for the "
                      "extensions .pas .pp .dpr .dpk .lpr .inc, cpp for .c .cc .cpp .cxx .h .hh "
                      ".hpp .hxx, and auto for anything else, standard input included") +
           helpOption("  -f, --format=FORMAT   ", formatChoices()) +
           helpOption("  -o, --output=OUTPUT   ",
                      "write OUTPUT instead of standard output. A file (a symbolic link's "
                      "target) is replaced whole once the document is complete, or not at "
                      "all; the input file and a file you may not write are refused; a FIFO "
                      "or a device is written directly") +
           "      --encoding=ENC    how the input is read: auto (the default: UTF-16 when it\n"
           "                        starts with a byte-order mark, else UTF-8 when it is\n"
           "                        valid UTF-8, else Windows-1252), utf-8 (invalid input is\n"
           "                        an error) or cp1252\n" +
           helpOption("      --max-input=SIZE  ",
                      "refuse input larger than SIZE bytes, " + byteSizeText(defaultInputLimit) +
                          " by default; K, M or G after the number count KiB, MiB or GiB") +
           "\n"
           "Look (applied in this order: the theme, the other look options, the styles):\n" +
           helpOption("      --theme=THEME     ",
                      themeNames(true) + ": the element styles and the background at once") +
           "      --font=NAME       the font, Courier New by default\n"
           "      --size=POINTS     6 to 72 in steps of 0.5; 10 by default\n"
           "      --background=COLOR  none (the default) or a colour as in --style\n"
           "      --line-numbers    number the lines\n"
           "      --no-line-numbers do not number them (the default)\n"
           "      --tab-width=N     expand tabs to the next multiple of N columns, N from 1\n"
           "                        to 16; 0 (the default) keeps them\n"
           "      --style ELEMENT=ATTRS\n" +
           std::string(helpIndent) +
           wrapped("restyle an element (repeatable). ELEMENT: " + listOf(styleElementNames()) +
                       ". ATTRS: a comma-separated list of bold, italic, underline, plain "
                       "(clears those three) and one colour, #rrggbb or " +
                       listOf(colorNames()),
                   helpIndent.size()) +
           "The look starts from the defaults; on Windows from the settings the tray\n"
           "program saved, if any.\n"
           "\n"
           "Pictures (-f png):\n"
           "      --scale=N         1 or 2 (the default) pixels for each pixel of a 96 DPI\n"
           "                        screen; 2 stays sharp on screens of twice that density.\n"
           "                        A picture may be at most 16384 pixels wide and high and\n"
           "                        have at most 100 million pixels; a larger one is\n"
           "                        refused. Standard output takes a picture only when it is\n"
           "                        not a terminal\n"
           "\n"
           "  -h, --help            show this help and exit\n"
           "      --version         show the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 when a file cannot be read or written, the input\n"
           "is not text in the chosen encoding or its picture would be too large, 2 for a\n"
           "bad command line.\n"
           "\n"
           "On Windows this converter is tintwell.com, and Tintwell.exe beside it is the tray\n"
           "program; typing tintwell in a console runs the converter.\n";
}

} // namespace tintwell::cli

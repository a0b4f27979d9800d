/*
 * Turns the arguments into Options and builds the help text, both from the table that optionRows()
 * returns. ArgumentReader walks the arguments once: it finds the row of each option, settles the
 * option's value and has the row's apply change the options, while a plain argument becomes the
 * input file. What it cannot accept leaves as UsageError. The help half lays the same rows out
 * group by group, wrapping at word ends, so a new row shows up in parsing, messages and help
 * alike.
 */
#include "CommandLine.h"

#include "Failure.h"
#include "OptionTable.h"
#include "core/Ascii.h"
#include "lexers/Languages.h"

#include <array>
#include <string>
#include <vector>

namespace tintwell::cli {
namespace {

// A shortName of 0 marks a row without a short form, which must not match even a NUL character.
const OptionRow* findShort(char name) {
    for (const OptionRow& row : optionRows())
        if (row.shortName != 0 && row.shortName == name) return &row;
    return nullptr;
}

// Matches the whole name in its exact case; abbreviations are not accepted.
const OptionRow* findLong(std::string_view name) {
    for (const OptionRow& row : optionRows())
        if (row.longName == name) return &row;
    return nullptr;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// "-l/--lang", "--encoding".
std::string namesOf(const OptionRow& row) {
    std::string names = "--" + std::string(row.longName);
    if (row.shortName != 0) names = std::string{'-', row.shortName, '/'} + names;
    return names;
}

// Reads the arguments in order into the options.
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<const std::string_view> args) : args_(args) {}

    // Takes one argument per turn, plus the next one where an option's value stands apart:
    // takeValue moves next_ past it, so the loop does not see it as an option or operand.
    Options run() {
        // Set by "--", after which even "-x" is a file name.
        bool operandsOnly = false;
        while (next_ < args_.size() && !options_.help && !options_.version &&
               !options_.listThemes) {
            const std::string_view arg = args_[next_++];
            // The test for empty must come before arg[0], which an empty view does not have. An
            // empty argument goes to addOperand to be refused there.
            if (operandsOnly || arg == "-" || arg.empty() || arg[0] != '-') {
                addOperand(arg);
            } else if (arg == "--") {
                operandsOnly = true;
            } else {
                const OptionUse use = arg.starts_with("--") ? longOption(arg) : shortOption(arg);
                // Applied at once, in the order given, so an unknown option before --help is still
                // reported, while one after it is not read.
                use.row.apply(use, options_);
            }
        }
        // A member is not moved by a plain return; the reader is of no use after this.
        return std::move(options_);
    }

private:
    OptionUse longOption(std::string_view arg) {
        // Only the first = splits, so "--style=A=B" is the option "--style" with the value "A=B".
        // Without one, substr takes the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string_view spelled = arg.substr(0, equals);
        const OptionRow* row = findLong(spelled.substr(2));
        if (!row) unknown(spelled);
        if (equals != std::string_view::npos) {
            if (!row->takesValue())
                throw UsageError("option " + quoted(spelled) + " takes no value");
            // Nothing after the = gives an empty value; the next argument is not taken instead.
            return {*row, spelled, arg.substr(equals + 1)};
        }
        return {*row, spelled, takeValue(*row, spelled)};
    }

    // "-f html" or "-fhtml".
    OptionUse shortOption(std::string_view arg) {
        // arg[1] exists, as run() has already dealt with an empty argument and a lone "-".
        const OptionRow* row = findShort(arg[1]);
        // Short options cannot be joined: text after the letter of one that takes no value makes
        // the whole argument unknown.
        if (!row || (!row->takesValue() && arg.size() > 2)) unknown(arg);
        const std::string_view spelled = arg.substr(0, 2);
        if (arg.size() > 2) return {*row, spelled, arg.substr(2)};
        return {*row, spelled, takeValue(*row, spelled)};
    }

    // Takes the next argument as it stands, even one that starts with "-". An option without a
    // value gets an empty one and leaves next_ alone.
    std::string_view takeValue(const OptionRow& row, std::string_view spelled) {
        if (!row.takesValue()) return {};
        if (next_ >= args_.size())
            throw UsageError("option " + quoted(spelled) + " needs a value: " + row.values.text());
        return args_[next_++];
    }

    // Must not return: its callers go on to use a row pointer that is null when they call it.
    [[noreturn]] static void unknown(std::string_view spelled) {
        std::vector<std::string> names;
        for (const OptionRow& row : optionRows())
            names.push_back(namesOf(row));
        throw UsageError("unknown option " + quoted(spelled) + "; the options are " +
                         listOf(names, " and "));
    }

    void addOperand(std::string_view arg) {
        if (arg.empty()) throw UsageError("the input file name is empty");
        // A lone "-" counts as the one operand too, so "- a.cpp" is refused.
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
    // Path "src/a.cpp" gives "a.cpp"; one that ends in a separator gives an empty name.
    const std::size_t nameStart = path.find_last_of("/\\");
    return nameStart == std::string_view::npos ? path : path.substr(nameStart + 1);
}


namespace {

constexpr std::size_t helpWidth = 79;
// Where the options' help starts.
constexpr std::size_t helpColumn = 24;

// The words of `text` in lines of at most helpWidth columns, every line but the first
// starting at `indent`; the first continues a line of `used` columns.
std::string wrapped(std::string_view text, std::size_t used, std::size_t indent) {
    // Columns are counted in bytes, so the lines come out right for ASCII text. The result ends
    // with a line break even when the text is empty.
    std::string out;
    std::size_t column = used;
    bool lineEmpty = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        // With 74 columns used, a word of four letters and its space end exactly at 79 and fit;
        // five letters go to the next line. A word too long for any line stands alone, as an empty
        // line is not broken again.
        if (!lineEmpty && column + 1 + word.size() > helpWidth) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) out += ' ', ++column;
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out + '\n';
}

std::string paragraph(std::string_view text) {
    return wrapped(text, 0, 0);
}

// "  -l, --lang=LANG", "      --style ELEMENT=ATTRS": a value that holds = of its own
// follows a space, as --style=ELEMENT=ATTRS would read badly.
std::string labelOf(const OptionRow& row) {
    // Both forms are six characters wide, so the long names line up.
    std::string label = row.shortName != 0 ? std::string{' ', ' ', '-', row.shortName, ',', ' '}
                                           : std::string(6, ' ');
    label += "--" + std::string(row.longName);
    if (row.takesValue())
        label += (row.valueName.find('=') == std::string_view::npos ? "=" : " ") +
                 std::string(row.valueName);
    return label;
}

// The help beside the label; after two spaces where a label reaches the help's column and
// the help fits on its line, else on the lines below.
std::string entryOf(const OptionRow& row) {
    const std::string label = labelOf(row);
    const std::string help = row.help.text();
    // The label is shorter than the column, so at least one space parts it from the help: a label
    // of 17 characters gets 7.
    if (label.size() < helpColumn)
        return label + std::string(helpColumn - label.size(), ' ') +
               wrapped(help, helpColumn, helpColumn);
    // A label of 30 characters leaves room for 47 of help on its line.
    if (label.size() + 2 + help.size() <= helpWidth) return label + "  " + help + "\n";
    return label + "\n" + std::string(helpColumn, ' ') + wrapped(help, helpColumn, helpColumn);
}

std::string closingOf(OptionGroup group) {
    const std::string closing = textOf(group).closing.text();
    // An empty closing is returned as it is, since paragraph would make a blank line of it.
    return closing.empty() ? closing : paragraph(closing);
}

// The options group by group, each group's heading before it and its closing after it, an
// empty line between groups.
std::string optionsHelp() {
    std::string out;
    const std::span<const OptionRow> rows = optionRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const OptionGroup group = rows[i].group;
        // Compares neighbours only, so the rows of a group must stand together in the table; a
        // group split in two would get its heading and closing twice. The test of i comes first
        // because row 0 has no row before it.
        if (i == 0 || group != rows[i - 1].group) {
            if (i > 0) out += closingOf(rows[i - 1].group) + "\n";
            if (const std::string heading = textOf(group).heading.text(); !heading.empty())
                out += paragraph(heading);
        }
        out += entryOf(rows[i]);
    }
    // No later row triggers the last group's closing, so it is added here; back() needs at least
    // one row.
    return rows.empty() ? out : out + closingOf(rows.back().group);
}

// "C++ or Delphi": every language's name for people.
std::string displayNames() {
    std::vector<std::string_view> names;
    for (const LanguageRow& row : languages())
        names.push_back(row.displayName);
    return listOf(names);
}

} // namespace

// The languages and options come from their tables, while the exit statuses are spelled out here
// and must be kept in step with the converter's.
std::string helpText() {
    return "Usage: tintwell [OPTION]... [FILE]\n" +
           paragraph("Turns " + displayNames() +
                     " source into colour-coded HTML or RTF, or a picture of it.") +
           paragraph("Reads FILE, or standard input when FILE is absent or -.") + "\n" +
           optionsHelp() + "\n" +
           paragraph("Exit status: 0 on success, 1 when a file cannot be read or written, the "
                     "input is not text in the chosen encoding or its picture would be too "
                     "large, 2 for a bad command line.") +
           "\n" +
           paragraph("On Windows this converter is tintwell.com, and Tintwell.exe beside it is "
                     "the tray program; typing tintwell in a console runs the converter.");
}

} // namespace tintwell::cli

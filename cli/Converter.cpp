#include "Converter.h"

#include "CommandLine.h"
#include "Failure.h"
#include "InputText.h"
#include "Output.h"
#include "SavedStyle.h"
#include "StandardStreams.h"
#include "core/Dedent.h"
#include "core/Themes.h"
#include "lexers/Languages.h"
#include "service/Convert.h"

#include <cstdio>
#include <string>

#ifndef TINTWELL_VERSION
// Has to be a string literal, because run() joins it to the literals on either side.
#define TINTWELL_VERSION "unknown"
#endif

namespace tintwell::cli {
namespace {

void report(std::string_view message) {
    const std::string line = std::string(messagePrefix) + std::string(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

// On Windows the saved settings are the starting point, then the look options, then the
// styles in the order given.
Style styleOf(const Options& options) {
    // Later steps override earlier ones, so the order decides which setting wins.
    Style style = loadSavedStyle();
    options.look.applyTo(style);
    for (const StyleChange& change : options.styles)
        change.applyTo(style);
    return style;
}

// Where neither the file name nor the text tells, C++. The guess reads UTF-8: an input read
// as it stands in Windows-1252 is converted first when the guess is needed.
Language languageOf(const Options& options, InputText& input) {
    const std::string_view fileName =
        isStandardStream(options.input) ? std::string_view() : fileNameOf(options.input);
    const LanguageChoice& choice = options.language;
    if (!choice.given && !(choice.byFileName && languageOfFileName(fileName)))
        input.convertToUtf8();
    return chooseLanguage(choice, fileName, input.view(), Language::Cpp);
}

// The page title: the input's file name without its folder, or "stdin".
std::string pageTitle(const std::string& input) {
    if (isStandardStream(input)) return "stdin";
    return argumentAsUtf8(fileNameOf(input));
}

// The window frame's title: the input's file name, or none for standard input.
std::string frameTitle(const std::string& input) {
    return isStandardStream(input) ? std::string() : pageTitle(input);
}

// The document leaves in blocks as it is made; only the input is kept whole.
void convert(const Options& options) {
    InputText input(options.input, options.encoding, options.maxInput);
    const Style style = styleOf(options);
    if (const double contrast = normalContrast(style); contrast < lowContrast) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.1f", contrast);
        report(std::string("warning: normal text has a contrast of only ") + ratio +
               ":1 on its page (3:1 or more reads well)");
    }
    const Language language = languageOf(options, input);
    if (!streamsAsItStands(options.format, input.encoding(), language, style))
        input.convertToUtf8();
    std::string dedented;
    if (options.dedent) dedented = removeSharedIndent(input.view(), style.look.tabWidth);
    const std::string_view text = options.dedent ? std::string_view(dedented) : input.view();
    DocumentOutput output(options.output, input.identity());
    const std::string title = pageTitle(options.input);
    RenderOptions render{.title = title, .scale = options.scale};
    render.lines = {options.firstLine, options.highlight, selectionColor(style)};
    render.frame = {options.frame, options.title.value_or(frameTitle(options.input)),
                    options.padding};
    streamDocument(options.format, text, input.encoding(), language, style, output, render);
    input.checkUnchanged();
    output.commit();
}

int run(std::span<const std::string_view> args) {
    const Options options = parseCommandLine(args);
    checkOutputTarget(options, standardOutputIsTerminal());
    useBinaryStandardStreams();
    if (options.help)
        writeOutput("-", helpText());
    else if (options.listThemes)
        writeOutput("-", themeList());
    else if (options.version)
        writeOutput("-", "tintwell " TINTWELL_VERSION "\n");
    else
        convert(options);
    return 0;
}

} // namespace

int runConverter(std::span<const std::string_view> args) {
    // Status 2 is kept for a bad command line; the other handlers fall out to the 1 at the end.
    // The std::exception handler comes last because std::bad_alloc derives from it and would
    // otherwise be caught there.
    try {
        return run(args);
    } catch (const UsageError& error) {
        report(error.what());
        std::fputs("Try 'tintwell --help'.\n", stderr);
        return 2;
    } catch (const RunError& error) {
        report(error.what());
    } catch (const std::bad_alloc&) {
        report("out of memory");
    } catch (const std::exception& error) {
        report(error.what());
    }
    return 1;
}

} // namespace tintwell::cli

#include "Converter.h"

#include "CommandLine.h"
#include "Failure.h"
#include "InputText.h"
#include "Output.h"
#include "SavedFormats.h"
#include "StandardStreams.h"
#include "TokenDump.h"
#include "core/Formats.h"
#include "lexers/LanguageGuess.h"
#include "service/Convert.h"

#include <cstdio>
#include <string>

#ifndef TINTWELL_VERSION
#define TINTWELL_VERSION "unknown"
#endif

namespace tintwell::cli {
namespace {

void report(std::string_view message) {
    const std::string line = "tintwell: " + std::string(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

// On Windows the saved settings are the starting point, then the look options, then the
// styles in the order given.
void applyLookAndStyles(const Options& options) {
    loadSavedFormats();
    options.look.applyToCurrentLook();
    for (const StyleChange& change : options.styles)
        change.applyTo(Formats);
}

Language chooseLanguage(const Options& options, std::string_view text) {
    switch (options.language) {
    case LanguageChoice::Cpp:
        return Language::Cpp;
    case LanguageChoice::Delphi:
        return Language::Delphi;
    case LanguageChoice::Default:
        if (!isStandardStream(options.input))
            if (const auto language = languageForFile(options.input)) return *language;
        break;
    case LanguageChoice::Guess:
        break;
    }
    return guessLanguage(text, Language::Cpp);
}

OutputFormat outputFormat(DocumentFormat format) {
    switch (format) {
    case DocumentFormat::Rtf:
        return OutputFormat::Rtf;
    case DocumentFormat::Html5:
        return OutputFormat::Html5;
    case DocumentFormat::ClipboardHtml:
        return OutputFormat::ClipboardHtml;
    case DocumentFormat::Html:
    case DocumentFormat::Tokens:
        break;
    }
    return OutputFormat::Html;
}

// The page title: the input's file name without its folder, or "stdin".
std::string pageTitle(const std::string& input) {
    if (isStandardStream(input)) return "stdin";
    return argumentAsUtf8(fileNameOf(input));
}

void writeTokens(const Options& options, std::string_view text, Language language) {
    DocumentOutput output(options.output);
    TokenDump dump(output);
    lexText(text, language, dump);
    dump.finish();
    output.commit();
}

// The document leaves in blocks as it is made; only the input is kept whole.
void writeDocument(const Options& options, std::string_view text, Language language) {
    DocumentOutput output(options.output);
    streamDocument(outputFormat(options.format), text, language, output, pageTitle(options.input));
    output.commit();
}

void convert(const Options& options) {
    const InputText input(options.input, options.encoding);
    const std::string_view text = input.view();
    const Language language = chooseLanguage(options, text);
    if (options.format == DocumentFormat::Tokens) {
        writeTokens(options, text, language);
    } else {
        applyLookAndStyles(options);
        writeDocument(options, text, language);
    }
}

int run(std::span<const std::string_view> args) {
    const Options options = parseCommandLine(args);
    useBinaryStandardStreams();
    if (options.help)
        writeOutput("-", helpText());
    else if (options.version)
        writeOutput("-", "tintwell " TINTWELL_VERSION "\n");
    else
        convert(options);
    return 0;
}

} // namespace

int runConverter(std::span<const std::string_view> args) {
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

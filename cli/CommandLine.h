// The converter's command line:
//   tintwell [-l cpp|delphi] [-f html|rtf|tokens] [-o OUTPUT] [--style ELEMENT=ATTRS]... [FILE]
#pragma once

#include "StyleOption.h"
#include "core/Language.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::cli {

enum class DocumentFormat { Html, Rtf, Tokens };

struct Options {
    // Empty or "-": standard input.
    std::string input;
    // Empty or "-": standard output.
    std::string output;
    // Absent: chosen from the input's file name.
    std::optional<Language> language;
    DocumentFormat format = DocumentFormat::Html;
    std::vector<StyleChange> styles;
    bool help = false;
    bool version = false;
};

// Throws UsageError. Stops at --help or --version, as the rest of the line no longer matters.
Options parseCommandLine(std::span<const std::string_view> args);

// Delphi for the extensions .pas .pp .dpr .dpk .lpr .inc (any case), C++ for anything else.
Language languageForFile(std::string_view path);

bool isStandardStream(std::string_view path);

std::string_view helpText();

} // namespace tintwell::cli

// The converter's command line, tintwell [OPTION]... [FILE]: the options of OptionTable.h in
// any order, at most one FILE.
#pragma once

#include "InputText.h"
#include "LookOption.h"
#include "StyleOption.h"
#include "core/Language.h"
#include "core/LineMarks.h"
#include "picture/Frame.h"
#include "service/Convert.h"
#include "service/OutputFormats.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::cli {

struct Options {
    // Empty or "-": standard input.
    std::string input;
    // Empty or "-": standard output.
    std::string output;
    // By default from the input's file name where its extension is known, else guessed.
    LanguageChoice language;
    OutputFormat format = OutputFormat::Html;
    InputEncoding encoding = InputEncoding::Auto;
    // Input beyond this many bytes is refused.
    std::uint64_t maxInput = defaultInputLimit;
    LookChange look;
    std::vector<StyleChange> styles;
    // The indent every non-blank line shares is removed before the text is converted.
    bool dedent = false;
    // The number of the first line, and the lines to highlight by the numbers they show.
    std::size_t firstLine = 1;
    std::vector<LineRange> highlight;
    // A picture's pixels per pixel of a 96 DPI screen.
    double scale = RenderOptions{}.scale;
    picture::FrameKind frame = picture::FrameKind::None;
    std::optional<int> padding;
    // The window frame's title; none: the input's file name.
    std::optional<std::string> title;
    bool help = false;
    bool version = false;
    bool listThemes = false;
};

// Throws UsageError. Stops at --help, --version or --list-themes, as the rest of the line no longer matters.
Options parseCommandLine(std::span<const std::string_view> args);

bool isStandardStream(std::string_view path);

// Throws UsageError where the options would write a picture's bytes to a terminal, which would
// show them as garbage.
void checkOutputTarget(const Options& options, bool standardOutputIsTerminal);

// The last part of a path, after any / or \ (the bytes as given, with no conversion).
std::string_view fileNameOf(std::string_view path);

std::string helpText();

} // namespace tintwell::cli

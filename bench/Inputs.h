// The texts the benchmarks run on: real code gathered by scripts/bench-corpus, and generated
// pathological texts that push one lexer state to the extreme.
#pragma once

#include "core/Language.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::bench {

enum class Pathology {
    StringLiteral, // one literal spanning the whole text, with escaped quotes inside
    StarComment,   // one block comment full of asterisks, each a possible closer start
    Identifier,    // one word spanning the whole text
    OpenerRun,     // "/" for C++, "(" for Delphi: each byte may open a comment
    // C++ only: "#a\" and then only CR LF pairs, a long run that a careless look-back for
    // the backslash would scan again at every line end.
    ContinuedLineEnds,
    // C++ only: "1'1'1'...", one number whose every other byte needs a look at the next.
    DigitSeparators,
    // C++ only: a raw literal with delimiter "abcd" and then ")abc" again and again, each a
    // closer that fails at its last byte.
    RawNearMisses,
    // C++ only, the look-back and look-ahead of comments on directives and of the words whose
    // element depends on their place:
    DirectiveComments, // "#define X /* open" lines: a comment on a directive that never closes
    SplicedComment,    // "// x \" lines: one line comment spliced over every line
    DeclaratorChains,  // ") const noexcept & final override ": every word looks around
    DottedWords,       // "a.final.module.import.": words looked at, all of them names
    ClassHeadWords,    // "struct S final final ...": one class head read to its end
    // Delphi only: a text block that never closes, its lines "''", each a closer that fails.
    OpenTextBlock,
    // "&&&&...": in Delphi each "&" escapes the word a next byte could start.
    Ampersands,

    // Delphi only, for the places of directives:
    // one property declaration that never reaches its ";", full of directive words;
    OpenProperty,
    // a routine heading and then only directive items;
    DirectiveList,
    // words that look past a comment at what follows them ("strict {..} private");
    LookAheads,
    // "a.b.c.d...", each word looking back at the dot before it.
    Dotted,
};

inline constexpr Pathology allPathologies[] = {
    Pathology::StringLiteral, Pathology::StarComment,       Pathology::Identifier,
    Pathology::OpenerRun,     Pathology::ContinuedLineEnds, Pathology::DigitSeparators,
    Pathology::RawNearMisses, Pathology::OpenTextBlock,     Pathology::Ampersands,
    // C++ context
    Pathology::DirectiveComments, Pathology::SplicedComment, Pathology::DeclaratorChains,
    Pathology::DottedWords,       Pathology::ClassHeadWords,
    // Delphi context
    Pathology::OpenProperty, Pathology::DirectiveList, Pathology::LookAheads, Pathology::Dotted};

// Whether a pathology means anything for the language's lexer.
constexpr bool appliesTo(Pathology pathology, Language language) {
    switch (pathology) {
    case Pathology::ContinuedLineEnds:
    case Pathology::DigitSeparators:
    case Pathology::RawNearMisses:
    case Pathology::DirectiveComments:
    case Pathology::SplicedComment:
    case Pathology::DeclaratorChains:
    case Pathology::DottedWords:
    case Pathology::ClassHeadWords:
        return language == Language::Cpp;
    case Pathology::OpenTextBlock:
    case Pathology::OpenProperty:
    case Pathology::DirectiveList:
    case Pathology::LookAheads:
    case Pathology::Dotted:
        return language == Language::Delphi;
    default:
        return true;
    }
}

inline constexpr std::size_t mebibyte = 1024 * 1024;

struct BenchInput {
    std::string name; // "cpp/code-8m", "delphi/parens-8m", ...
    Language language;
    std::string text;
};

std::string_view languageName(Language language);
std::string_view pathologyName(Pathology pathology, Language language);

// Exactly `bytes` long.
std::string pathologicalText(Pathology pathology, Language language, std::size_t bytes);

std::vector<BenchInput> pathologicalInputs(std::size_t bytes);

// The corpus files "cpp-1m.cpp", "cpp-8m.cpp", "delphi-1m.pas", "delphi-8m.pas" that exist in
// `dir`; missing ones are left out.
std::vector<BenchInput> corpusInputs(const std::filesystem::path& dir);

std::optional<std::string> readWholeFile(const std::filesystem::path& path);

} // namespace tintwell::bench

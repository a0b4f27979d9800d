/*
 * Ties each language to its names, extensions, keywords, lexer factory, sample and evidence in one
 * constant table, and finds rows in it. Lookup by value indexes the table directly, so it relies
 * on the row order that the compile-time checks enforce. Lookups by option name or file extension
 * scan the rows and give null when none matches. The rows are static, so callers never own or free
 * what they get.
 */
#include "Languages.h"

#include "CharClass.h"
#include "CppParser.h"
#include "CppSample.h"
#include "DelphiParser.h"
#include "DelphiSample.h"
#include "core/Ascii.h"

#include <algorithm>

namespace tintwell {

// In the languages' evidence files.
extern const GuessEvidence cppEvidence;
extern const GuessEvidence delphiEvidence;

namespace {

template <class Lexer> std::unique_ptr<Parser> makeLexer() {
    return std::make_unique<Lexer>();
}

constexpr std::string_view cppExtensions[] = {".c", ".cc", ".cpp", ".cxx",
                                              ".h", ".hh", ".hpp", ".hxx"};
constexpr std::string_view delphiExtensions[] = {".pas", ".pp", ".dpr", ".dpk", ".lpr", ".inc"};

// The evidence is held by reference, so the table can be constant while those objects are only
// declared here.
constexpr LanguageRow rows[] = {
    {Language::Cpp,
     "C++",
     "cpp",
     "&C++ Source",
     "&C++ Source",
     cppExtensions,
     CppKeywords,
     &makeLexer<CppParser>,
     {cppSample, cppSampleMap},
     cppEvidence},
    {Language::Delphi,
     "Delphi",
     "delphi",
     "&Delphi Source",
     "&Delphi Source",
     delphiExtensions,
     DelphiKeywords,
     &makeLexer<DelphiParser>,
     {delphiSample, delphiSampleMap},
     delphiEvidence},
};
static_assert(std::size(rows) == languageCount, "one row per Language value");
// The count alone would let two swapped rows through, and rowOf would then return the wrong
// language.
static_assert(std::ranges::all_of(rows,
                                  [](const LanguageRow& row) {
                                      // Needs the row by reference: a copy's address would give no
                                      // index.
                                      return &row - rows ==
                                             static_cast<std::ptrdiff_t>(row.language);
                                  }),
              "row i for the Language of value i");

} // namespace

std::span<const LanguageRow> languages() {
    return rows;
}

const LanguageRow& rowOf(Language language) {
    // Unchecked: the value must be below languageCount.
    return rows[static_cast<std::size_t>(language)];
}

const LanguageRow* languageNamed(std::string_view name) {
    for (const LanguageRow& row : rows)
        if (equalsIgnoringCase(name, row.optionName)) return &row;
    return nullptr;
}

const LanguageRow* languageOfFileName(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    // Keeps the dot, as the table does: "a.b.CPP" gives ".CPP", which matches ".cpp".
    const std::string_view extension = fileName.substr(dot);
    for (const LanguageRow& row : rows)
        for (std::string_view known : row.extensions)
            if (equalsIgnoringCase(extension, known)) return &row;
    return nullptr;
}

} // namespace tintwell

// The language table: one row per language, in the order of the Language values. Everything
// that names a language, lists languages or picks a lexer reads its row: the lexing, the
// converter's -l names and file extensions, the tray menu, the panel's sample buttons, the
// settings' range and the guess's evidence.
#pragma once

#include "GuessEvidence.h"
#include "KeywordSet.h"
#include "Parser.h"
#include "Sample.h"
#include "core/Language.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace tintwell {

struct LanguageRow {
    Language language;
    // For people: "C++".
    std::string_view displayName;
    // What the converter's -l takes, in lower case: "cpp".
    std::string_view optionName;
    // The tray menu's item and the panel's sample button, with their access keys.
    std::string_view menuCaption;
    std::string_view sampleCaption;
    // With their dots, in lower case; a file name matches them in any case.
    std::span<const std::string_view> extensions;
    const KeywordSet& keywords;
    std::unique_ptr<Parser> (*makeLexer)();
    Sample sample;
    // What tells a text of this language from the others' (see GuessEvidence.h).
    const GuessEvidence& evidence;
};

inline constexpr std::size_t languageCount = static_cast<std::size_t>(lastLanguage) + 1;

// Every row, row i for the Language of value i.
std::span<const LanguageRow> languages();
const LanguageRow& rowOf(Language language);
// The row whose -l name is `name`, in any case.
const LanguageRow* languageNamed(std::string_view name);
// The row whose extensions hold the file name's extension (from its last dot on), in any
// case; none for a name without a dot or with an extension no row has.
const LanguageRow* languageOfFileName(std::string_view fileName);

} // namespace tintwell

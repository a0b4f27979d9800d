/*
 * Builds the texts the benchmarks measure, from two sources that end in the same name, language
 * and text records. Generated texts come from one pattern per pathology, repeated and padded to a
 * byte count, then framed by whatever opener or closer the case needs. Real code is read whole
 * from a corpus folder, and files that cannot be read are skipped. Nothing is shared between
 * calls; each result owns its text.
 */
#include "Inputs.h"

#include <fstream>
#include <iterator>

namespace tintwell::bench {
namespace {

// Whole repetitions of `pattern`, padded with `pad` to `length`, so that no escape sequence is
// cut in half at the end.
std::string repeatPattern(std::string_view pattern, std::size_t length, char pad) {
    // The pattern must not be empty, or the loop below would never end. The padding is always
    // shorter than one pattern: "1'" at length 9 gives four repetitions and one pad byte.
    std::string out;
    out.reserve(length);
    while (out.size() + pattern.size() <= length)
        out.append(pattern);
    out.append(length - out.size(), pad);
    return out;
}

// The result is as long as the three parts together, so callers subtract the delimiters from the
// body's length.
std::string enclosed(std::string_view open, std::string body, std::string_view close) {
    return std::string(open) + std::move(body) + std::string(close);
}

// The two quotes account for the 2 bytes taken off. Padding with a plain letter matters here: half
// an escape at the end would swallow the closing quote.
std::string stringLiteral(Language language, std::size_t bytes) {
    if (language == Language::Delphi)
        return enclosed(
            "'", repeatPattern("Lorem ipsum ''dolor'' sit amet, consectetur; ", bytes - 2, 'x'),
            "'");
    return enclosed(
        "\"",
        repeatPattern("Lorem ipsum \\\"dolor\\\" sit \\\\ amet, consectetur; ", bytes - 2, 'x'),
        "\"");
}

// Opener and closer take two bytes each, so 8 bytes give four asterisks between them.
std::string starComment(Language language, std::size_t bytes) {
    if (language == Language::Delphi) return enclosed("(*", std::string(bytes - 4, '*'), "*)");
    return enclosed("/*", std::string(bytes - 4, '*'), "*/");
}

} // namespace

// Used both in benchmark names and in the corpus file names looked up below, so a change here also
// changes which files are found.
std::string_view languageName(Language language) {
    return language == Language::Delphi ? "delphi" : "cpp";
}

std::string_view pathologyName(Pathology pathology, Language language) {
    switch (pathology) {
    case Pathology::StringLiteral:
        return "string";
    case Pathology::StarComment:
        return "star-comment";
    case Pathology::Identifier:
        return "identifier";
    case Pathology::OpenerRun:
        return language == Language::Delphi ? "parens" : "slashes";
    case Pathology::ContinuedLineEnds:
        return "continued-crlf";
    case Pathology::DigitSeparators:
        return "digit-separators";
    case Pathology::RawNearMisses:
        return "raw-near-misses";
    case Pathology::OpenTextBlock:
        return "open-text-block";
    case Pathology::Ampersands:
        return "ampersands";
    // C++ context
    case Pathology::DirectiveComments:
        return "directive-comments";
    case Pathology::SplicedComment:
        return "spliced-comment";
    case Pathology::DeclaratorChains:
        return "declarator-chains";
    case Pathology::DottedWords:
        return "dotted-words";
    case Pathology::ClassHeadWords:
        return "class-head-words";
    // Delphi context
    case Pathology::OpenProperty:
        return "open-property";
    case Pathology::DirectiveList:
        return "directive-list";
    case Pathology::LookAheads:
        return "look-aheads";
    case Pathology::Dotted:
        return "dotted";
    }
    // Reached only by a value outside the enumeration; having no default lets compilers warn about
    // an enumerator left out above.
    return "?";
}

std::string pathologicalText(Pathology pathology, Language language, std::size_t bytes) {
    // Keeps the subtractions for short fixed parts, such as the 7 bytes of the raw literal's
    // opener, from wrapping around to a huge length.
    if (bytes < 8) bytes = 8;
    switch (pathology) {
    case Pathology::StringLiteral:
        return stringLiteral(language, bytes);
    case Pathology::StarComment:
        return starComment(language, bytes);
    case Pathology::Identifier:
        // The pad is a letter because a space would end the single word early.
        return repeatPattern("longIdentifier_0123456789_", bytes, 'x');
    case Pathology::OpenerRun:
        return std::string(bytes, language == Language::Delphi ? '(' : '/');
    case Pathology::ContinuedLineEnds:
        // The prefix is 3 bytes, so 8 MiB leaves an odd 8388605: 4194302 pairs and one lone line
        // feed as padding.
        return "#a\\" + repeatPattern("\r\n", bytes - 3, '\n');
    case Pathology::DigitSeparators:
        return repeatPattern("1'", bytes, '1');
    case Pathology::RawNearMisses:
        // After each ")abc" comes another ")" or the padding where the delimiter needs its "d", so
        // the literal stays open to the end.
        return "R\"abcd(" + repeatPattern(")abc", bytes - 7, ' ');
    case Pathology::OpenTextBlock:
        // Each line offers two quotes where three would close the block.
        return "'''" + repeatPattern("\r\n''", bytes - 3, ' ');
    case Pathology::Ampersands:
        return std::string(bytes, '&');
    // C++ context
    case Pathology::DirectiveComments:
        return repeatPattern("#define X /* open\n", bytes, ' ');
    case Pathology::SplicedComment:
        return repeatPattern("// x \\\n", bytes, ' ');
    case Pathology::DeclaratorChains:
        return repeatPattern(") const noexcept & final override ", bytes, ' ');
    case Pathology::DottedWords:
        // Padding with a letter makes the text end in a word, not in a run of spaces after a dot.
        return repeatPattern("a.final.module.import.", bytes, 'a');
    case Pathology::ClassHeadWords:
        return "struct S " + repeatPattern("final ", bytes - 9, ' ');
    // Delphi context
    // Words as long as real code's, so that the figure is the lexer's and not the writer's,
    // which spends most of its time per token.
    case Pathology::OpenProperty:
        // The pattern holds no semicolon, which is what keeps the declaration open; keep it so
        // when editing.
        return "property Items" +
               repeatPattern("[Index: Integer] read GetCollectionItem write SetCollectionItem "
                             "stored IsCollectionItemStored default NoCollectionItem index 1 ",
                             bytes - 14, ' ');
    case Pathology::DirectiveList:
        return "procedure X;" +
               repeatPattern(" overload; external 'kernel32.dll' name 'GetModuleHandleW' index 1;"
                             " deprecated 'use GetModuleHandleEx instead';",
                             bytes - 12, ' ');
    case Pathology::LookAheads:
        // The line feed inside the pattern ends the "//" comment; without it the rest of the text
        // would be one comment.
        return repeatPattern("deprecated { no semicolon here } strict (* nor a section *) "
                             "reference // nor a to\n platform 'not a hint' ",
                             bytes, ' ');
    case Pathology::Dotted:
        return repeatPattern("Application.MainForm.Repeat.Name.", bytes, ' ');
    }
    return {};
}

std::vector<BenchInput> pathologicalInputs(std::size_t bytes) {
    // Whole mebibytes only: 8388608 bytes give "-8m", and anything below one mebibyte gives "-0m".
    const std::string size = "-" + std::to_string(bytes / mebibyte) + "m";
    std::vector<BenchInput> inputs;
    for (Language language : {Language::Cpp, Language::Delphi}) {
        for (Pathology p : allPathologies) {
            // Leaves 13 texts for C++ and 10 for Delphi, all held in memory together: 184 MiB at 8
            // MiB each.
            if (!appliesTo(p, language)) continue;
            std::string name = std::string(languageName(language)) + "/" +
                               std::string(pathologyName(p, language)) + size;
            inputs.push_back({std::move(name), language, pathologicalText(p, language, bytes)});
        }
    }
    return inputs;
}

std::vector<BenchInput> corpusInputs(const std::filesystem::path& dir) {
    std::vector<BenchInput> inputs;
    for (Language language : {Language::Cpp, Language::Delphi}) {
        const std::string ext = language == Language::Delphi ? ".pas" : ".cpp";
        for (const char* size : {"1m", "8m"}) {
            const std::string stem = std::string(languageName(language)) + "-" + size;
            if (auto text = readWholeFile(dir / (stem + ext))) {
                // File "cpp-1m.cpp" becomes "cpp/code-1m"; the picture benchmarks pick their
                // inputs by the ending "/code-1m".
                inputs.push_back({std::string(languageName(language)) + "/code-" + size, language,
                                  std::move(*text)});
            }
        }
    }
    return inputs;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    // Binary mode keeps CR LF pairs and the byte count as they are on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators stop alike at the end of the file and at a failed read, so only this check
    // tells them apart. An empty file yields an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return text;
}

} // namespace tintwell::bench

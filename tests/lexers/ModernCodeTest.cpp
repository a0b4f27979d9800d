// Code as people write it today, each byte's element checked against a map written by hand:
// a C++23 file and a Delphi 12 unit with generics, text blocks and strict sections, and a
// Delphi unit whose directive words stand both as directives and as names.
#include "ModernCode.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintwell {
namespace {

using namespace test;

std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

// The map has a line of letters for each line of the text, one letter a byte; line ends
// themselves are not mapped.
void expectMap(std::string_view text, std::string_view map, Language language) {
    std::string letters;
    for (const Tok& t : lex(text, language))
        letters.append(t.text.size(), t.code);
    std::string unmapped;
    for (std::size_t i = 0; i < text.size(); ++i)
        unmapped.push_back(text[i] == '\n' ? '\n' : letters[i]);
    const std::vector<std::string> source = lines(text);
    const std::vector<std::string> got = lines(unmapped);
    const std::vector<std::string> want = lines(map);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "line " << i + 1 << ": " << source[i];
}

TEST(ModernCode, CppReadsAsItsMapSays) {
    expectMap(modernCpp, modernCppMap, Language::Cpp);
}

TEST(ModernCode, DelphiReadsAsItsMapSays) {
    expectMap(modernDelphi, modernDelphiMap, Language::Delphi);
}

TEST(ModernCode, DelphiDirectivesAreKeywordsOnlyInTheirPlaces) {
    expectMap(widgetsDelphi, widgetsDelphiMap, Language::Delphi);
}

} // namespace
} // namespace tintwell

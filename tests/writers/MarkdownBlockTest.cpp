#include "writers/MarkdownBlock.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

TEST(MarkdownBlock, TheSourceGoesAsItWasBetweenFencesNamingTheLanguage) {
    const struct {
        std::string_view source;
        Language language;
        std::string_view block;
    } cases[] = {
        {"int x;\r\n", Language::Cpp, "```cpp\r\nint x;\r\n```\r\n"},
        {"begin\nend.", Language::Delphi, "```delphi\nbegin\nend.\n```\n"},
        {"x", Language::Cpp, "```cpp\r\nx\r\n```\r\n"},
        {"", Language::Cpp, "```cpp\r\n```\r\n"},
        {"a\rb\r", Language::Cpp, "```cpp\ra\rb\r```\r"},
        // A run of backticks in the source cannot close the block: the fence is longer.
        {"s = R\"(```)\";\n", Language::Cpp, "````cpp\ns = R\"(```)\";\n````\n"},
        {"`` `````\n", Language::Cpp, "``````cpp\n`` `````\n``````\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markdownCodeBlock(c.source, c.language), c.block) << c.source;
}

} // namespace
} // namespace tintwell

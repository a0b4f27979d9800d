// Taking away the indent a text's lines share.
#include "core/Dedent.h"

#include <gtest/gtest.h>
#include <string>

namespace tintwell {
namespace {

TEST(Dedent, TheIndentEveryNonBlankLineSharesIsRemovedAndNoMore) {
    struct Case {
        const char* name;
        std::string text;
        int tabWidth;
        std::string dedented;
    };
    // Indents are compared in columns, not bytes. At width 4, two spaces before a and a tab before
    // b share 2 columns, so the tab's other two columns come back as spaces.
    const Case cases[] = {
        {"spaces", "    void f() {\n        g();\n    }\n", 4, "void f() {\n    g();\n}\n"},
        {"no shared indent", "a\n  b\n", 4, "a\n  b\n"},
        {"blank lines count for nothing and lose their blanks up to the indent",
         "    a\n\n  \n      \n    b", 4, "a\n\n\n  \nb"},
        {"CR LF and CR line ends stay", "  a\r\n  b\r  c", 0, "a\r\nb\rc"},
        {"a tab at the tab width", "\ta\n        b\n", 8, "a\nb\n"},
        {"kept tabs count as four columns", "\ta\n    b\n", 0, "a\nb\n"},
        {"a tab past the shared indent leaves spaces", "  a\n\tb\n", 4, "a\n  b\n"},
        {"spaces then a tab to the stop", "  \tx\n    y\n", 4, "x\ny\n"},
        {"other white space is text", "\f a\n  b\n", 4, "\f a\n  b\n"},
        {"a blank text stays", "  \n\t\n", 4, "  \n\t\n"},
        {"empty", "", 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(removeSharedIndent(c.text, c.tabWidth), c.dedented);
    }
    // With stops every 3 columns, three spaces and a tab reach column 6, level with the six spaces
    // above. Width 0 measures with stops of four: the tab ends at column 4, and the smaller indent
    // wins.
    EXPECT_EQ(sharedIndent("      x\n   \ty\n", 3), 6u);
    EXPECT_EQ(sharedIndent("      x\n   \ty\n", 0), 4u);
}

} // namespace
} // namespace tintwell

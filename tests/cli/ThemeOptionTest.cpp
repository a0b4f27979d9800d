// The converter's themes: any of the table by name or caption in any case, the list of them, a
// theme file of the user's editor imported (the other look options still applying after it), and a
// bad theme file refused with nothing written.
#include "ConverterFixture.h"
#include "core/ThemeImport.h"
#include "core/Themes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view code = "int main() { return 42; } // done\n";

// Builds the expected style as a run with only `--theme` should: the theme laid over a fresh
// Style.
Style themeStyle(const ImportedTheme& theme) {
    Style style;
    applyTheme(style, theme);
    return style;
}

// The expected list is built in the table's order and compared whole, so a theme missing, added or
// moved in the output fails.
TEST_F(Converter, ThemeTakesEveryNameOrCaptionOfTheTableInAnyCaseAndListsThemWithDarkOrLight) {
    writeFile("code.cpp", code);
    const Outcome list = run({"--list-themes"});
    EXPECT_EQ(list.status, 0);
    std::string expected;
    for (const Theme& theme : themeTable) {
        Style style;
        applyTheme(style, theme);
        // A theme that sets no background counts as light, as does one whose luminance is exactly
        // 0.5.
        const bool dark =
            style.look.background && relativeLuminance(ResolveColor(*style.look.background)) < 0.5;
        expected += std::string(theme.name) + (dark ? "\tdark\n" : "\tlight\n");
        // By its name, and by its caption as the panel lists it ("One Dark"), in another case.
        for (std::string value : {std::string(theme.name), std::string(theme.caption)}) {
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values, which a plain char can hold.
            for (char& c : value)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            SCOPED_TRACE(value);
            const Outcome out = run({"--theme", value, "-f", "rtf", "code.cpp"});
            EXPECT_EQ(out.status, 0) << out.err;
            EXPECT_EQ(out.out, coreDocument(OutputFormat::Rtf, code, Language::Cpp, style));
        }
    }
    EXPECT_EQ(list.out, expected);
    // The list above is worked out from the same table the converter uses, so these four lines pin
    // known themes to fixed answers.
    EXPECT_NE(list.out.find("dark-plus\tdark\n"), std::string::npos);
    EXPECT_NE(list.out.find("light-plus\tlight\n"), std::string::npos);
    EXPECT_NE(list.out.find("monokai\tdark\n"), std::string::npos);
    EXPECT_NE(list.out.find("solarized-light\tlight\n"), std::string::npos);
}

// The file has a comment and trailing commas, which strict JSON forbids, so the importer has to
// accept both.
TEST_F(Converter, ThemeFileIsImportedAndTheOtherLookOptionsStillApplyAfterIt) {
    writeFile("code.cpp", code);
    const fs::path file = writeFile("mine.json", R"({
        // as the editor's "Generate Color Theme" writes it
        "name": "Mine", "type": "light",
        "colors": { "editor.foreground": "#202020", "editor.background": "#fdfdfd", },
        "tokenColors": [ { "scope": "keyword", "settings": { "foreground": "#0000cc" } } ],
    })");
    const ImportedTheme theme = importTheme(file);
    // The test and the converter share one importer, so a wrong colour could pass unseen in the
    // comparisons below; this value is fixed by hand. A TColor holds blue in its high byte, so
    // #0000cc becomes 0xCC0000. Entry 1 is the keyword's.
    EXPECT_EQ(theme.formats[1].color, TColor{0xCC0000});

    const Outcome plain = run({"--theme", "mine.json", "-f", "html", "code.cpp"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(plain.out, coreDocument(OutputFormat::Html, code, Language::Cpp, themeStyle(theme)));

    // Only the background and the keyword's bold change; the keyword keeps the colour the theme
    // gave it.
    Style changed = themeStyle(theme);
    changed.look.background.reset();
    changed.formats[1].bold = 1;
    // The style and background options stand before `--theme` here and must still win, so the
    // theme is applied first whatever the order on the command line.
    const Outcome after = run({"--style", "keyword=bold", "--background", "none", "--theme",
                               "mine.json", "-f", "html", "code.cpp"});
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, coreDocument(OutputFormat::Html, code, Language::Cpp, changed));
}

// The two keys differ only in their version, and that version becomes the theme's name after the
// hash.
TEST_F(Converter, ARegExportOfSeveralThemesListsTheirNamesAndFileHashNamePicksOne) {
    writeFile("code.cpp", code);
    std::string reg = "Windows Registry Editor Version 5.00\n\n";
    for (const char* version : {"21.0", "22.0"})
        reg += std::string("[HKEY_CURRENT_USER\\Software\\IDE\\") + version +
               "\\Editor\\Highlight\\Reserved word]\n\"Bold\"=\"True\"\n"
               "\"Foreground Color New\"=\"clNavy\"\n\n";
    const fs::path file = writeFile("ide.reg", reg);
    const Outcome ambiguous = run({"--theme", "ide.reg", "-o", "out.html", "code.cpp"});
    EXPECT_EQ(ambiguous.status, 1);
    // Each choice is printed as a value that can be given to `--theme` as it stands, alone at the
    // end of its line.
    EXPECT_NE(ambiguous.err.find("ide.reg#21.0\n"), std::string::npos) << ambiguous.err;
    EXPECT_NE(ambiguous.err.find("ide.reg#22.0\n"), std::string::npos) << ambiguous.err;
    EXPECT_FALSE(fs::exists(work() / "out.html"));

    const Outcome picked = run({"--theme", "ide.reg#22.0", "-f", "rtf", "code.cpp"});
    EXPECT_EQ(picked.status, 0) << picked.err;
    EXPECT_EQ(picked.out, coreDocument(OutputFormat::Rtf, code, Language::Cpp,
                                       themeStyle(importTheme(file, "22.0"))));
}

TEST_F(Converter, ABadThemeFileIsRefusedNamingItsLineAndTheOutputIsLeftAlone) {
    writeFile("code.cpp", code);
    writeFile("out.html", "kept");
    // The array is closed by a brace on the second line, which is the line the message has to
    // name.
    writeFile("broken.json", "{\n  \"tokenColors\": [ }\n");
    const Outcome broken = run({"--theme", "broken.json", "-o", "out.html", "code.cpp"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("broken.json:2: "), std::string::npos) << broken.err;
    EXPECT_EQ(readFile(work() / "out.html"), "kept");

    // A name that is neither in the table nor a file on disk gets its own message, and the earlier
    // output must survive this too.
    const Outcome missing = run({"--theme", "gone.json", "-o", "out.html", "code.cpp"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("gone.json: there is no such theme file"), std::string::npos)
        << missing.err;
    EXPECT_EQ(readFile(work() / "out.html"), "kept");
}

// By the usual contrast formula, #777777 has a luminance of about 0.184 and #666666 of about
// 0.133, so the ratio is 0.234 / 0.183, about 1.28, shown as 1.3:1.
TEST_F(Converter, NormalTextThatHardlyReadsOnItsPageIsSaidButNotRefused) {
    writeFile("code.cpp", code);
    writeFile("faint.json", R"({ "colors": { "editor.foreground": "#777777",
                                             "editor.background": "#666666" } })");
    const Outcome faint = run({"--theme", "faint.json", "-f", "html", "code.cpp"});
    EXPECT_EQ(faint.status, 0);
    EXPECT_NE(faint.err.find("warning: normal text has a contrast of only 1.3:1"),
              std::string::npos)
        << faint.err;
    EXPECT_FALSE(faint.out.empty());
    // A theme that reads well must bring no warning, so the error output stays empty.
    EXPECT_EQ(run({"--theme", "dracula", "-f", "html", "code.cpp"}).err, "");
}

} // namespace
} // namespace tintwell::test

// Importing a theme file: the IDE's two forms, the choice among a .reg export's themes, and
// every kind of bad file, each refused with the file and the line or key named. The JSON and
// .tmTheme rules are checked against the editor's own engine by tests/themes/oracle.mjs.
#include "core/ThemeImport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tintwell {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own under the system's temporary path, named after the test, so
// that tests running side by side do not meet in the same files.
class ThemeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tintwell-theme-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off may have left its folder behind, and an old file there could
        // satisfy an include that is meant to be missing.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Binary mode keeps line ends and UTF-16 bytes as given. The stream is a temporary, so it is
    // flushed and closed at the end of its statement, before a caller can import the file.
    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // The text as the registry editor exports it: UTF-16 little-endian with a mark.
    fs::path writeUtf16(const std::string& name, const std::string& ascii) {
        std::string bytes = "\xFF\xFE";
        for (char c : ascii) {
            // A CR goes before each LF, so "\n" becomes the bytes 0D 00 0A 00. The length 2 is
            // needed because the literal would otherwise end at its zero byte. The text must be
            // ASCII, since each byte simply gets a zero high byte.
            if (c == '\n') bytes += std::string("\r\0", 2);
            bytes += c;
            bytes += '\0';
        }
        return write(name, bytes);
    }

    // The error importing gives, which must name the file.
    std::string errorOf(const fs::path& file, std::string_view choice = {}) {
        // Only ThemeImportError counts as a refusal; another exception leaves this function and
        // fails the test. If nothing is thrown, the failure is recorded and the empty text lets
        // the caller go on to its next case.
        try {
            importTheme(file, choice);
        } catch (const ThemeImportError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(pathText(file)), std::string::npos) << what;
            return what;
        }
        ADD_FAILURE() << "no error for " << pathText(file);
        return {};
    }

    fs::path folder_;
};

// Elements here leave out fields: String has no flags and Number no colour, and both must still
// import. The colour name under Symbol is unknown, yet the import must succeed, because none of
// the six formats is taken from that element.
constexpr const char* ideXml = R"(<?xml version="1.0" encoding="utf-8"?>
<DelphiIDETheme modified="2024-01-01" author="someone" versionapp="12">
  <PlainText>
    <Bold>False</Bold><Italic>False</Italic><Underline>False</Underline>
    <DefaultForeground>False</DefaultForeground><DefaultBackground>False</DefaultBackground>
    <ForegroundColorNew>$00E0E0E0</ForegroundColorNew>
    <BackgroundColorNew>$00302010</BackgroundColorNew>
  </PlainText>
  <ReservedWord>
    <Bold>True</Bold><Italic>False</Italic><Underline>False</Underline>
    <DefaultForeground>False</DefaultForeground><DefaultBackground>True</DefaultBackground>
    <ForegroundColorNew>clAqua</ForegroundColorNew><BackgroundColorNew>clWindow</BackgroundColorNew>
  </ReservedWord>
  <Number><DefaultForeground>True</DefaultForeground><Underline>True</Underline></Number>
  <String><ForegroundColorNew>$0080FFFF</ForegroundColorNew></String>
  <Comment><Italic>True</Italic><ForegroundColorNew>clGray</ForegroundColorNew></Comment>
  <Preprocessor><ForegroundColorNew>clLime</ForegroundColorNew></Preprocessor>
  <Symbol><ForegroundColorNew>clNotAColourButNotUsed</ForegroundColorNew></Symbol>
</DelphiIDETheme>
)";

TEST_F(ThemeFiles, AnIdeThemeMapsItsElementsAndDefaultForegroundMeansPlainText) {
    const ImportedTheme t = importTheme(write("Twilight.theme.xml", ideXml));
    // Only the last extension is dropped from the file's name, so ".theme" stays.
    EXPECT_EQ(t.name, "Twilight.theme");
    const FormatTable expected = {{
        {0, 0, 0, 0, 0xE0E0E0}, // Plain text
        {1, 0, 0, 0, clAqua},   // Reserved word
        {0, 0, 1, 0, 0xE0E0E0}, // Number: the default foreground is plain text's
        {0, 0, 0, 0, 0x80FFFF}, // String
        {0, 1, 0, 0, clGray},   // Comment
        {0, 0, 0, 0, clLime},   // Preprocessor
    }};
    EXPECT_EQ(t.formats, expected);
    // The background of the plain text becomes that of the whole theme; the clWindow given for
    // ReservedWord has no part in it.
    EXPECT_EQ(t.background, TColor{0x302010});
    EXPECT_TRUE(t.dark);
}

// Two versions' keys, the later one a custom theme; the values as the IDE writes them.
std::string regExport() {
    std::string text = "Windows Registry Editor Version 5.00\n\n";
    // Writes one element's key with its values. The flags are strings, "True" or "False", while
    // Pad is a dword, a kind of value the reader has to get past without failing.
    const auto element = [&](const std::string& key, const std::string& name, bool bold,
                             const std::string& fg, bool defaultFg, const std::string& bg) {
        text += "[" + key + "\\" + name + "]\n\"Bold\"=\"" + (bold ? "True" : "False") +
                "\"\n\"Italic\"=\"False\"\n\"Underline\"=\"False\"\n\"Default Foreground\"=\"" +
                (defaultFg ? "True" : "False") + "\"\n\"Default Background\"=\"False\"\n" +
                "\"Foreground Color New\"=\"" + fg + "\"\n\"Background Color New\"=\"" + bg +
                "\"\n\"Pad\"=dword:00000000\n\n";
    };
    const std::string v10 = "HKEY_CURRENT_USER\\Software\\IDE\\21.0\\Editor\\Highlight";
    element(v10, "Plain text", false, "clWindowText", false, "clWindow");
    element(v10, "Reserved word", true, "clNavy", false, "clWindow");
    element(v10, "Comment", false, "$00008000", false, "clWindow");
    const std::string v11 =
        "HKEY_CURRENT_USER\\Software\\IDE\\22.0\\Editor\\Highlight\\Custom Themes\\Night";
    element(v11, "Plain text", false, "$00DDDDDD", false, "$00222222");
    element(v11, "Reserved word", true, "$00FFCC66", false, "$00222222");
    element(v11, "String", false, "clYellow", true, "$00222222");
    // A key beside Highlight, which must not turn up as a third theme among the choices.
    text += "[HKEY_CURRENT_USER\\Software\\IDE\\22.0\\Editor\\Options]\n\"Tab\"=\"8\"\n";
    return text;
}

TEST_F(ThemeFiles, ARegExportWithTwoVersionsAsksWhichAndTakesEitherByName) {
    const fs::path file = writeUtf16("colours.reg", regExport());
    try {
        importTheme(file);
        ADD_FAILURE() << "no question";
    } catch (const ThemeImportError& e) {
        // Without a choice the import throws instead of picking one. Colours directly under
        // Highlight are offered by their version, "21.0", and a custom theme by its own name, in
        // the order of the file.
        EXPECT_EQ(e.choices(), (std::vector<std::string>{"21.0", "Night"}));
        EXPECT_NE(std::string(e.what()).find("#NAME"), std::string::npos) << e.what();
    }
    const ImportedTheme older = importTheme(file, "21.0");
    EXPECT_EQ(older.formats[0].color, clWindowText);
    EXPECT_EQ(older.formats[1], (ElementFormat{1, 0, 0, 0, clNavy}));
    // The export writes this colour as the number $00008000, which must equal the named clGreen.
    EXPECT_EQ(older.formats[4].color, clGreen);
    EXPECT_EQ(older.formats[2], older.formats[0]); // no Number key: plain text
    // clWindow is kept as a system colour, the flag joined with Windows' index 5, and not turned
    // into a fixed RGB value.
    EXPECT_EQ(older.background, systemColorFlag | 5);

    const ImportedTheme night = importTheme(file, "Night");
    EXPECT_EQ(night.name, "Night");
    EXPECT_EQ(night.formats[1], (ElementFormat{1, 0, 0, 0, 0xFFCC66}));
    EXPECT_EQ(night.formats[3].color, TColor{0xDDDDDD}); // Default Foreground: plain text's
    EXPECT_EQ(night.background, TColor{0x222222});
    EXPECT_TRUE(night.dark);

    // The choice follows the path after a '#'. Without one it comes back empty, the same as the
    // default argument that made the import above ask which theme was meant.
    const auto [path, choice] = splitThemeChoice(pathText(file) + "#Night");
    EXPECT_EQ(path, file);
    EXPECT_EQ(choice, "Night");
    EXPECT_EQ(splitThemeChoice(pathText(file)).second, "");
    EXPECT_NE(errorOf(file, "Day").find("'Day'"), std::string::npos);
}

std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST_F(ThemeFiles, EachBadFileIsRefusedNamingTheFileAndTheLineOrKey) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected; // in the message, after the file's name
    };
    // Lines count from 1 and tell where reading failed: broken.json lacks its comma on the third
    // line, hence ":3". For colour.reg the message gives the key and the value's name instead of a
    // line.
    const Case cases[] = {
        {"broken.json", "{\n  \"tokenColors\": [\n    { \"scope\": \"a\" \"settings\": {} }\n]}",
         ":3: ',' or '}' expected"},
        {"unterminated.json", "{ \"name\": \"x\",\n /* never closed", ":2: unterminated comment"},
        {"truncated.json", "{ \"tokenColors\": [", ":1: a value was expected"},
        {"loop-a.json", "{ \"include\": \"loop-b.json\" }", ""}, // the loop closes in loop-b
        {"gone.json", "{\n\n  \"include\": \"missing.json\" }", ":3: the included file"},
        {"broken.tmTheme", "<plist><dict><key>settings</key><array>\n</dict></plist>",
         ":2: a closing tag does not match <array>"},
        {"colour.theme.xml",
         "<DelphiIDETheme>\n<Comment>\n<ForegroundColorNew>clNotAColour</ForegroundColorNew>"
         "</Comment></DelphiIDETheme>",
         ":3: <Comment><ForegroundColorNew>: unknown colour 'clNotAColour'"},
        {"nothing.reg",
         "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\X]\n\"A\"=\"B\"\n",
         ": no IDE theme in it"},
        {"colour.reg",
         "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\S\\22.0\\Editor\\Highlight\\"
         "Comment]\n\"Foreground Color New\"=\"clPaleMauve\"\n",
         ": [HKEY_CURRENT_USER\\S\\22.0\\Editor\\Highlight\\Comment] \"Foreground Color New\": "
         "unknown colour 'clPaleMauve'"},
        {"list.json", "[1, 2]", ":1: a theme is an object"},
        // Nesting without end, which must not exhaust the stack.
        {"deep.json", "\n" + std::string(100000, '['), ":2: nested too deeply"},
        {"deep.tmTheme", "<plist>\n" + repeated("<array>", 100000), ":2: nested too deeply"},
        {"deep.theme.xml", "<DelphiIDETheme>\n" + repeated("<a>", 100000), ":2: nested too deeply"},
    };
    // Must be on disk before the cases run, since importing loop-a.json reads it and is led back
    // to loop-a.json.
    const fs::path loopB = write("loop-b.json", "{\n \"include\": \"loop-a.json\" }");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = std::string(c.name).ends_with(".reg") ? writeUtf16(c.name, c.text)
                                                                    : write(c.name, c.text);
        const std::string what = errorOf(file);
        // Path and expected text are searched for as one string, so the line number or key has to
        // follow the file's name directly.
        EXPECT_NE(what.find(pathText(file) + c.expected), std::string::npos) << what;
    }
    EXPECT_NE(errorOf(folder_ / "loop-a.json").find(pathText(loopB) + ":2: an include loop"),
              std::string::npos);
    // A file that is not there must also end in a ThemeImportError, as errorOf catches nothing
    // else.
    const std::string missing = errorOf(folder_ / "absent.json");
    EXPECT_NE(missing.find("cannot be read"), std::string::npos) << missing;
}

} // namespace
} // namespace tintwell

// Tintwell.exe as a user's programs see it: its clipboard exchange, its menu, its settings
// value, one instance. Each test starts the program with a known registry state.
#include "ClipboardClient.h"
#include "HtmlText.h"
#include "IconImages.h"
#include "ProgramFixture.h"
#include "RunValue.h"
#include "TintwellProcess.h"
#include "core/Style.h"
#include "core/Unicode.h"
#include "service/Convert.h"
#include "settings/RegistryKey.h"
#include "settings/SettingsNames.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

// clang-format off
#include <shellapi.h> // needs windows.h first
// clang-format on

namespace tintwell::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Source text on which the two lexers disagree at every line.
constexpr const char* mixedSource = "{ note } // tail\nint begin = 0x1F; 'c' \"s\"\n#define X\n";

struct StoredValue {
    DWORD type;
    Bytes data;
};

void storeSettings(DWORD type, const Bytes& data) {
    storeValue(settings::mainValue, {static_cast<settings::ValueType>(type), data});
}

std::optional<StoredValue> storedSettings() {
    const auto value = storedValue(settings::mainValue);
    if (!value) return std::nullopt;
    return StoredValue{static_cast<DWORD>(value->type), value->bytes};
}

std::u16string withoutTrailingLineEnd(std::u16string text) {
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n'))
        text.pop_back();
    return text;
}

// What a Unicode rich edit control shows after pasting the clipboard (it takes the RTF), with
// its paragraph ends as CR LF and the last one dropped.
std::u16string pastedIntoUnicodeRichEdit() {
    static const HMODULE library = LoadLibraryA("riched20.dll");
    if (!library) return u"(no rich edit library)";
    HWND edit = CreateWindowExW(0, L"RichEdit20W", L"", WS_POPUP | ES_MULTILINE, 0, 0, 600, 400,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit, WM_PASTE, 0, 0);
    const int length = GetWindowTextLengthW(edit);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(edit, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    DestroyWindow(edit);
    std::u16string shown(text.begin(), text.end());
    return withoutTrailingLineEnd(shown);
}

// Makes the rich edit libraries unavailable to Tintwell.exe while it lives: Wine reads a
// program's DLL overrides from the registry when the program starts.
class WithoutRichEdit {
public:
    WithoutRichEdit() {
        settings::RegistryKey key = settings::RegistryKey::OpenForWriting(overridesKey);
        for (const char* library : {"riched32", "riched20", "msftedit"})
            EXPECT_TRUE(key.Write(library, settings::textValue(""))); // empty: disabled
    }
    WithoutRichEdit(const WithoutRichEdit&) = delete;
    WithoutRichEdit& operator=(const WithoutRichEdit&) = delete;
    ~WithoutRichEdit() {
        RegDeleteKeyA(HKEY_CURRENT_USER, overridesKey);
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\Tintwell.exe");
    }

private:
    static constexpr const char* overridesKey =
        "Software\\Wine\\AppDefaults\\Tintwell.exe\\DllOverrides";
};

TEST_F(TintwellProgram, DoubleClickOffersTheTextAsHtmlAndRtfRenderedOnlyWhenAsked) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"C++ source", "#include <x>\nint main() { return 0x10; } // done\n\"s\" 'c'\n"},
        // Read in the code page of the program that put them there.
        {"bytes above 0x7F and braces", "char* s = \"\xE9\xFF{}\\\";\n/* \x80 */"},
    };
    auto& tw = Start();
    EXPECT_EQ(tw.LogCount("tray icon added"), 1u);
    std::size_t conversions = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(clipboard.PutText(c.text));
        const std::size_t rendered = tw.LogCount("rendered");
        ASSERT_TRUE(tw.ConvertByDoubleClick()) << tw.Log();
        ++conversions;
        EXPECT_EQ(tw.LogCount("converted"), conversions);
        EXPECT_EQ(tw.LogCount("beep"), conversions);

        EXPECT_EQ(GetClipboardOwner(), tw.ClipboardWindow());
        EXPECT_EQ(clipboard.OfferedFormats(), (std::set<UINT>{CF_TEXT, ClipboardClient::RtfFormat(),
                                                              ClipboardClient::HtmlFormat()}));
        EXPECT_EQ(tw.LogCount("rendered"), rendered) << "rendered before anybody asked";
        ExpectClipboardHolds(cp1252ToUtf8(c.text), Language::Cpp);
        EXPECT_EQ(tw.LogCount("rendered"), rendered + 3);
    }
    // The busy icon for the length of each conversion, then the application's icon again.
    const std::string log = tw.Log();
    EXPECT_EQ(countOf(log, "tray icon busy"), conversions);
    EXPECT_LT(log.find("tray icon busy"), log.find("converted"));
    EXPECT_LT(log.find("converted"), log.find("tray icon idle"));
}

TEST_F(TintwellProgram, AUnicodeProgramsTextIsConvertedWithEveryCharacterItHolds) {
    const struct {
        const char* name;
        std::u16string text;
        std::string utf8;
        // What a reader shows.
        std::u16string shown;
    } cases[] = {
        {"beyond the ANSI code page", u"// caf\u00E9 \u03B1\u03B2 \u4F60 \U0001F600\r\nint x;\r\n",
         "// caf\xC3\xA9 \xCE\xB1\xCE\xB2 \xE4\xBD\xA0 \xF0\x9F\x98\x80\r\nint x;\r\n",
         u"// caf\u00E9 \u03B1\u03B2 \u4F60 \U0001F600\r\nint x;"},
        {"an unpaired surrogate", std::u16string(u"s = \"") + char16_t(0xD800) + u"\";",
         "s = \"\xEF\xBF\xBD\";", u"s = \"\uFFFD\";"},
    };
    // The HTML markup as plain text, whose character references carry every character.
    storeValue(settings::plainTextValue, settings::numberValue(0));
    auto& tw = Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(clipboard.PutUnicodeText(c.text));
        ASSERT_TRUE(tw.ConvertByDoubleClick());
        ExpectClipboardHolds(c.utf8, Language::Cpp, settings::PlainText::HtmlMarkup);
        // Readers give the text again: a Unicode rich edit pasting the RTF, and the HTML's
        // character references.
        EXPECT_EQ(pastedIntoUnicodeRichEdit(), c.shown);
        EXPECT_EQ(textOfHtml(clipboard.Read(CF_TEXT).value_or("")), c.utf8);
    }
}

TEST_F(TintwellProgram, XProgramsReadTheHtmlFormatAsHtml) {
    auto& tw = Start();
    const std::string text = "// caf\xC3\xA9\nint x = 1;\n";
    ASSERT_TRUE(clipboard.PutText("// caf\xE9\nint x = 1;\n"));
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    const std::string block = expected(OutputFormat::ClipboardHtml, text, Language::Cpp);
    const auto offset = [&block](std::string_view field) {
        return std::stoul(block.substr(block.find(field) + field.size(), 10));
    };
    const std::size_t start = offset("StartFragment:");
    const std::string fragment = block.substr(start, offset("EndFragment:") - start);

    // An X program reads the clipboard's HTML as text/html: the fragment, as UTF-8.
    const std::string read = readThroughX("text/html").value_or("(nothing read)");
    EXPECT_NE(read.find(fragment), std::string::npos) << read;
    EXPECT_NE(read.find("caf\xC3\xA9"), std::string::npos) << read;
}

TEST_F(TintwellProgram, SingleClicksAndOtherMouseMessagesDoNothing) {
    auto& tw = Start();
    ASSERT_TRUE(clipboard.PutText("int x;"));
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_MBUTTONUP})
        tw.PostIconEvent(m);
    ASSERT_TRUE(tw.ConvertByDoubleClick()); // the double-click after them is still handled
    EXPECT_EQ(tw.LogCount("converted"), 1u);
    EXPECT_EQ(tw.LogCount("menu:"), 0u);
}

TEST_F(TintwellProgram, ConvertingAgainAfterSwitchingToDelphiStartsFromTheKeptSource) {
    auto& tw = Start();
    ASSERT_TRUE(clipboard.PutText(mixedSource));
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    // Reading the HTML puts it on the clipboard as CF_TEXT; the next conversion must not
    // take that for the source.
    ExpectClipboardHolds(mixedSource, Language::Cpp);

    ASSERT_TRUE(tw.ChooseFromMenu('d'));
    EXPECT_EQ(tw.MenuState(),
              "Convert To HTML (default) | Copy As &Image | - | &C++ Source | &Delphi Source * | "
              "A&utomatic | - | &Start When I Sign In | &Options ... | &About ... | - | E&xit");
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    EXPECT_EQ(tw.LogCount("again from the kept source"), 1u);
    EXPECT_EQ(GetClipboardOwner(), tw.ClipboardWindow());
    ExpectClipboardHolds(mixedSource, Language::Delphi);

    ASSERT_TRUE(tw.ChooseFromMenu('c'));
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    ExpectClipboardHolds(mixedSource, Language::Cpp);
}

TEST_F(TintwellProgram, AnotherProgramTakingTheClipboardReleasesTheTokens) {
    auto& tw = Start();
    ASSERT_TRUE(clipboard.PutText("int first;"));
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    EXPECT_EQ(tw.LogCount("released the kept tokens"), 0u);

    ASSERT_TRUE(clipboard.PutText("float second;"));
    ASSERT_TRUE(tw.WaitForLog("released the kept tokens")) << tw.Log();
    EXPECT_EQ(clipboard.Read(CF_TEXT), "float second;");

    // The next conversion reads the other program's text, not the released source.
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    EXPECT_EQ(tw.LogCount("again from the kept source"), 0u);
    ExpectClipboardHolds("float second;", Language::Cpp);

    ASSERT_TRUE(clipboard.Empty());
    ASSERT_TRUE(tw.WaitForLog("released the kept tokens", 2)) << tw.Log();
}

// The menu's Exit, and "Tintwell.exe /exit" (what installers run), end the program alike.
enum class ExitWay { Menu, Request };

class TintwellExit : public TintwellProgram, public ::testing::WithParamInterface<ExitWay> {};

TEST_P(TintwellExit, LeavesBothFormatsRenderedAndSavesTheDefaults) {
    auto& tw = Start();
    ASSERT_TRUE(clipboard.PutText(mixedSource));
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    if (GetParam() == ExitWay::Menu) {
        ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
    } else {
        TintwellProcess request(tintwellExePath(), "/exit");
        // It returns once the running program's process has ended (an installer replaces
        // its files next), and starts no program of its own.
        ASSERT_TRUE(request.WaitForExit(15000ms)) << request.Log();
        EXPECT_EQ(request.ExitCode(), 0u);
        EXPECT_EQ(request.LogCount("tray icon added"), 0u);
        ASSERT_FALSE(tw.Running()) << tw.Log();
        EXPECT_EQ(tw.LogCount("asked to exit"), 1u);
    }
    EXPECT_EQ(tw.ExitCode(), 0u);
    EXPECT_EQ(tw.LogCount("tray icon removed"), 1u);

    // Nobody had asked for any format: each was rendered as the program went.
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    ExpectClipboardHolds(mixedSource, Language::Cpp);

    const auto stored = storedSettings();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(stored->data, defaultSettingsBytes);
}

INSTANTIATE_TEST_SUITE_P(ThroughTheMenuOrAsked, TintwellExit,
                         ::testing::Values(ExitWay::Menu, ExitWay::Request), [](const auto& info) {
                             return info.param == ExitWay::Menu ? "Menu" : "ExitRequest";
                         });

TEST_F(TintwellProgram, AnExitRequestWithNoProgramRunningEndsAtOnceAndStartsNone) {
    TintwellProcess request(tintwellExePath(), " /EXIT ");
    ASSERT_TRUE(request.WaitForExit(5000ms)) << request.Log();
    EXPECT_EQ(request.ExitCode(), 0u);
    EXPECT_EQ(request.LogCount("tray icon added"), 0u);
    EXPECT_FALSE(storedSettings().has_value());
}

TEST_F(TintwellProgram, AStartThatFailsBeforeLoadingLeavesTheStoredSettingsAlone) {
    Bytes custom = defaultSettingsBytes;
    custom[48] = 1, custom[49] = 0; // Delphi, no feedback
    storeSettings(REG_BINARY, custom);
    // Without the rich edit libraries the panel cannot be made.
    const WithoutRichEdit fault;
    TintwellProcess tw;
    HWND errorBox = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (errorBox = tw.FindWindowOfClass("#32770")) != nullptr || !tw.Running(); },
        10000ms))
        << tw.Log();
    ASSERT_NE(errorBox, nullptr) << tw.Log();
    EXPECT_EQ(tw.LogCount("error: Cannot load the rich edit library"), 1u) << tw.Log();
    PostMessageA(errorBox, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(tw.WaitForExit(10000ms)) << tw.Log();

    const auto stored = storedSettings();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->data, custom);
    EXPECT_EQ(storedValue(settings::offerHtmlValue), std::nullopt);
}

TEST_F(TintwellProgram, TheClipboardChoicesDecideWhatAConversionOffers) {
    const std::u16string source = u"s = \"caf\u00E9 \u4F60\";\r\n";
    const std::string utf8 = utf16ToUtf8(source);
    const std::string inCodePage = "s = \"caf\xE9 ?\";\r\n";
    const UINT html = ClipboardClient::HtmlFormat();
    const UINT rtf = ClipboardClient::RtfFormat();
    struct Case {
        const char* name;
        std::uint32_t offerHtml;
        // What PlainTextCarries holds; none as on a first start, or from a version before it.
        std::optional<std::uint32_t> plainText;
        std::set<UINT> offered;
        // CF_TEXT: the HTML markup, or the source in the code page ("?" for what it lacks).
        std::string text;
        // CF_UNICODETEXT, where it is the source's (with or without a fence) and not made
        // by the system from CF_TEXT.
        std::optional<std::u16string> unicode;
        // What is stored when the program ends.
        std::uint32_t storedPlainText;
    };
    const Case cases[] = {
        {"HTML Format off, HTML markup chosen",
         0,
         0,
         {CF_TEXT, rtf},
         expected(OutputFormat::Html, utf8, Language::Cpp),
         std::nullopt,
         0},
        {"nothing stored: the source",
         1,
         std::nullopt,
         {CF_TEXT, rtf, html},
         inCodePage,
         source,
         1},
        {"the source chosen", 1, 1, {CF_TEXT, rtf, html}, inCodePage, source, 1},
        {"a Markdown code block chosen",
         1,
         2,
         {CF_TEXT, rtf, html},
         "```cpp\r\n" + inCodePage + "```\r\n",
         u"```cpp\r\n" + source + u"```\r\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleteSettings();
        storeValue(settings::automaticValue, settings::numberValue(0));
        storeValue(settings::offerHtmlValue, settings::numberValue(c.offerHtml));
        if (c.plainText) storeValue(settings::plainTextValue, settings::numberValue(*c.plainText));
        auto& tw = Start();
        ASSERT_TRUE(clipboard.PutUnicodeText(source));
        ASSERT_TRUE(tw.ConvertByDoubleClick());
        EXPECT_EQ(clipboard.OfferedFormats(), c.offered);
        EXPECT_EQ(clipboard.Read(CF_TEXT), c.text);
        if (c.unicode) {
            EXPECT_EQ(clipboard.ReadUnicode(), *c.unicode);
        }
        EXPECT_EQ(clipboard.Read(rtf), expected(OutputFormat::Rtf, utf8, Language::Cpp));

        // The choices are written back as they were read.
        ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
        EXPECT_EQ(storedValue(settings::offerHtmlValue), settings::numberValue(c.offerHtml));
        EXPECT_EQ(storedValue(settings::plainTextValue), settings::numberValue(c.storedPlainText));
        program.reset();
    }
}

TEST_F(TintwellProgram, StoredSettingsAreReadWithinTheirLimits) {
    // A stored value with Delphi, no feedback, until closed, 300 seconds, blue numbers.
    Bytes custom = defaultSettingsBytes;
    custom[20] = 0x00, custom[22] = 0xFF; // Numbers: clRed -> clBlue
    custom[48] = 1, custom[49] = 0, custom[50] = 0;
    custom[51] = 0x2C, custom[52] = 0x01; // 300
    Bytes customFormats = custom;         // out-of-range fields after custom Formats
    customFormats[48] = 2, customFormats[49] = 3, customFormats[50] = 2;
    customFormats[51] = customFormats[52] = customFormats[53] = customFormats[54] = 0xFF; // -1
    Bytes longer = custom;
    longer.insert(longer.end(), {1, 2, 3, 4, 5});
    Bytes delphiOnly = defaultSettingsBytes;
    delphiOnly[48] = 1;
    const Bytes shorter(defaultSettingsBytes.begin(), defaultSettingsBytes.begin() + 54);
    const std::string text = "hello";
    const Bytes textValue(text.c_str(), text.c_str() + text.size() + 1);

    struct Case {
        const char* name;
        DWORD type;
        Bytes value;
        bool delphi;      // the checked menu item and the Language of conversions
        bool beeps;       // Feedback
        bool blueNumbers; // Formats read
        // What Exit leaves: an unusable value stays as it was.
        DWORD savedType;
        Bytes saved;
    };
    const Case cases[] = {
        {"60 bytes: the first 55 count", REG_BINARY, longer, true, false, true, REG_BINARY, custom},
        {"a Language byte of 1", REG_BINARY, delphiOnly, true, true, false, REG_BINARY, delphiOnly},
        {"54 bytes: defaults, kept", REG_BINARY, shorter, false, true, false, REG_BINARY, shorter},
        {"a text value: defaults, kept", REG_SZ, textValue, false, true, false, REG_SZ, textValue},
        {"fields out of range: defaults, kept", REG_BINARY, customFormats, false, true, false,
         REG_BINARY, customFormats},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleteSettings();
        storeSettings(c.type, c.value);
        auto& tw = Start();
        EXPECT_EQ(tw.MenuState().find("&Delphi Source *") != std::string::npos, c.delphi);
        EXPECT_EQ(tw.MenuState().find("&C++ Source *") != std::string::npos, !c.delphi);

        ASSERT_TRUE(clipboard.PutText(mixedSource));
        ASSERT_TRUE(tw.ConvertByDoubleClick());
        EXPECT_EQ(tw.LogCount("beep"), c.beeps ? 1u : 0u);
        style = defaultStyle;
        if (c.blueNumbers) style[Element::Numbers].color = clBlue;
        ExpectClipboardHolds(mixedSource, c.delphi ? Language::Delphi : Language::Cpp);

        ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
        const auto stored = storedSettings();
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->type, c.savedType);
        EXPECT_EQ(stored->data, c.saved);
        program.reset();
    }
}

constexpr const char* delphiText = "unit U;\ninterface\nprocedure P(a: integer);\n"
                                   "implementation\nprocedure P(a: integer);\nbegin\n  a := 1;\n"
                                   "end;\nend.\n";
constexpr const char* cppText = "#include <vector>\nint main() {\n  std::vector<int> v;\n"
                                "  return v.size() > 0 ? 1 : 0; /* done */\n}\n";

TEST_F(TintwellProgram, AutomaticIsTheFirstStartsChoiceAndFindsEachLanguageFromTheText) {
    deleteSettings(); // a first start
    auto& tw = Start();
    EXPECT_NE(tw.MenuState().find("A&utomatic *"), std::string::npos) << tw.MenuState();

    const struct {
        const char* text;
        Language language;
        const char* item;
    } cases[] = {{delphiText, Language::Delphi, "A&utomatic (Delphi) *"},
                 {cppText, Language::Cpp, "A&utomatic (C++) *"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(clipboard.PutText(c.text));
        ASSERT_TRUE(tw.ConvertByDoubleClick());
        ExpectClipboardHolds(c.text, c.language);
        const std::string menu = tw.MenuState();
        EXPECT_NE(menu.find(c.item), std::string::npos) << menu;
        EXPECT_EQ(menu.find("Source *"), std::string::npos) << menu;
    }

    // Automatic survives a restart; the language byte keeps the last explicit choice, C++.
    ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
    EXPECT_EQ(storedValue(settings::automaticValue), settings::numberValue(1));
    EXPECT_EQ(storedSettings()->data, defaultSettingsBytes);
    program.reset();
    auto& again = Start();
    EXPECT_NE(again.MenuState().find("A&utomatic *"), std::string::npos) << again.MenuState();

    // An explicit choice turns it off, and that is stored too.
    ASSERT_TRUE(again.ChooseFromMenu('d'));
    ASSERT_TRUE(clipboard.PutText(cppText));
    ASSERT_TRUE(again.ConvertByDoubleClick());
    ExpectClipboardHolds(cppText, Language::Delphi);
    ASSERT_TRUE(again.ExitThroughMenu()) << again.Log();
    EXPECT_EQ(storedValue(settings::automaticValue), settings::numberValue(0));
    EXPECT_EQ(storedSettings()->data[48], 1);
}

TEST_F(TintwellProgram, TheHotKeyConvertsAsTheDoubleClickDoes) {
    auto& tw = Start();
    ASSERT_TRUE(tw.WaitForLog("hot key registered: Ctrl+Alt+Shift+C")) << tw.Log();
    ASSERT_TRUE(clipboard.PutText(cppText));
    // The keys as the X server sees them from a keyboard.
    ASSERT_TRUE(startUnixProgram("Z:\\usr\\bin\\xdotool", "xdotool key ctrl+alt+shift+c"));
    ASSERT_TRUE(tw.WaitForLog("tray icon idle", 1, 10000ms)) << tw.Log();
    EXPECT_EQ(tw.LogCount("hot key pressed"), 1u);
    EXPECT_EQ(tw.LogCount("beep"), 1u);
    ExpectClipboardHolds(cppText, Language::Cpp);
}

TEST_F(TintwellProgram, AHotKeyThatAnotherProgramHoldsIsReportedOnceAndBesideTheControl) {
    // This test program holds the default combination.
    ASSERT_TRUE(RegisterHotKey(clipboard.Window(), 7, MOD_CONTROL | MOD_ALT | MOD_SHIFT, 'C'));
    auto& tw = Start();
    EXPECT_EQ(tw.LogCount("hot key taken: Ctrl+Alt+Shift+C"), 1u) << tw.Log();
    EXPECT_EQ(tw.LogCount("balloon: The hot key Ctrl+Alt+Shift+C is used by another program"), 1u);
    EXPECT_NE(FindWindowExA(tw.Panel(), nullptr, "Static", "Used elsewhere: choose another"),
              nullptr);
    UnregisterHotKey(clipboard.Window(), 7);
}

TEST_F(TintwellProgram, StoredLookValuesShapeTheDocumentsAndABadOneOnlyLosesItsOwn) {
    storeValue(settings::fontValue, settings::textValue("Liberation Mono"));
    storeValue(settings::sizeValue, settings::numberValue(999)); // out of range: 10 pt
    storeValue(settings::backgroundValue, settings::numberValue(0x203040));
    storeValue(settings::lineNumbersValue, settings::numberValue(1));
    storeValue(settings::tabWidthValue, settings::textValue("4")); // mistyped: keep tabs
    auto& tw = Start();
    const std::string text = "int a;\n\tint b;\n";
    ASSERT_TRUE(clipboard.PutText(text));
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    style.look = {"Liberation Mono", 20, TColor{0x203040}, true, 0};
    ExpectClipboardHolds(text, Language::Cpp);
    const std::string rtf = clipboard.Read(ClipboardClient::RtfFormat()).value_or("");
    EXPECT_NE(rtf.find("Liberation Mono"), std::string::npos) << rtf;

    // With no option changed, the bad ones stay stored as they were.
    ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
    EXPECT_EQ(storedValue(settings::sizeValue), settings::numberValue(999));
    EXPECT_EQ(storedValue(settings::tabWidthValue), settings::textValue("4"));
    EXPECT_EQ(storedValue(settings::fontValue), settings::textValue("Liberation Mono"));
}

TEST_F(TintwellProgram, ShowFormattedTextFeedbackShowsThePopupForItsSeconds) {
    storeShowFormattedTextFor(1);
    auto& tw = Start();
    ASSERT_TRUE(clipboard.PutText("int shown = 1;"));
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    EXPECT_EQ(tw.LogCount("beep"), 0u);
    EXPECT_EQ(tw.LogCount("show formatted text"), 1u);
    // The popup pasted the RTF: rendered on its request, inside the conversion.
    EXPECT_EQ(tw.LogCount("rendered RTF"), 1u);
    EXPECT_EQ(tw.LogCount("rendered HTML"), 0u);
    HWND popup = tw.FindWindowOfClass("TPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(popup); }, 3000ms));
    ExpectClipboardHolds("int shown = 1;", Language::Cpp);
}

// The menu's choice is carried out once the menu has closed: wait for its effect.
bool runValueBecomes(const std::optional<std::wstring>& value) {
    return waitUntil([&] { return storedRunValue() == value; });
}

TEST_F(TintwellProgram, TheMenuItemTurnsTheStartAtSignInOnAndOffAndShowsWhatTheRegistryHolds) {
    // What turning it on writes: the path the program runs from, quoted.
    const std::wstring ours = quoted(fullPath(tintwellExePath()));
    const std::wstring anotherCopy = L"\"C:\\Old\\Tintwell\\Tintwell.exe\"";
    const std::string off = "&Start When I Sign In |", on = "&Start When I Sign In * |";
    auto& tw = Start();
    EXPECT_NE(tw.MenuState().find(off), std::string::npos) << tw.MenuState();
    ASSERT_TRUE(tw.ChooseFromMenu('s'));
    EXPECT_TRUE(runValueBecomes(ours));
    EXPECT_NE(tw.MenuState().find(on), std::string::npos) << tw.MenuState();
    ASSERT_TRUE(tw.ChooseFromMenu('s'));
    EXPECT_TRUE(runValueBecomes(std::nullopt));
    EXPECT_NE(tw.MenuState().find(off), std::string::npos) << tw.MenuState();

    // Another program wrote a value for another copy: off, and replaced when turned on.
    ASSERT_TRUE(storeRunValue(anotherCopy));
    EXPECT_NE(tw.MenuState().find(off), std::string::npos) << tw.MenuState();
    ASSERT_TRUE(tw.ChooseFromMenu('s'));
    EXPECT_TRUE(runValueBecomes(ours));

    // The panel's check box, which shows it on when the panel opens.
    ASSERT_TRUE(tw.ChooseFromMenu('o'));
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(tw.Panel()) != FALSE; }));
    HWND box = FindWindowExA(tw.Panel(), nullptr, "Button", "Start when I si&gn in");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(storedRunValue(), std::nullopt);
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(storedRunValue(), ours);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(tw.LogCount("start at sign-in on"), 3u);

    // The value outlives the program: it is what starts it at the next sign-in.
    ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
    EXPECT_EQ(storedRunValue(), ours);
}

TEST_F(TintwellProgram, ClosingTheOptionsPanelHidesItAndTheProgramStays) {
    auto& tw = Start();
    EXPECT_FALSE(IsWindowVisible(tw.Panel())); // nothing shown at start
    ASSERT_TRUE(tw.ChooseFromMenu('o'));
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(tw.Panel()) != FALSE; }));
    PostMessageA(tw.Panel(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(tw.Panel()); }));
    EXPECT_TRUE(tw.Running());
    ASSERT_TRUE(clipboard.PutText("int still;"));
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    ExpectClipboardHolds("int still;", Language::Cpp);
}

TEST_F(TintwellProgram, ASecondStartEndsAtOnceWithoutASecondIcon) {
    auto& first = Start();
    TintwellProcess second;
    ASSERT_TRUE(second.WaitForExit(10000ms));
    EXPECT_EQ(second.ExitCode(), 0u);
    EXPECT_EQ(second.LogCount("already running"), 1u);
    EXPECT_EQ(second.LogCount("tray icon added"), 0u);
    EXPECT_TRUE(first.Running());
    // The first one still answers.
    ASSERT_TRUE(clipboard.PutText("x"));
    EXPECT_TRUE(first.ConvertByDoubleClick());
}

TEST_F(TintwellProgram, AClipboardHeldByAnotherProgramGivesTheErrorBeepAndChangesNothing) {
    auto& tw = Start();
    ASSERT_TRUE(clipboard.PutText("int kept;"));
    ASSERT_TRUE(tw.ConvertByDoubleClick());

    ASSERT_TRUE(clipboard.Hold());
    ASSERT_TRUE(tw.ConvertByDoubleClick()) << tw.Log();
    clipboard.Release();
    EXPECT_EQ(tw.LogCount("error beep"), 1u);
    EXPECT_EQ(tw.LogCount("converted"), 1u);
    EXPECT_EQ(tw.LogCount("beep"), 2u); // the first conversion's and the error beep
    EXPECT_EQ(tw.LogCount("released the kept tokens"), 0u);

    EXPECT_EQ(GetClipboardOwner(), tw.ClipboardWindow());
    ExpectClipboardHolds("int kept;", Language::Cpp);
}

TEST_F(TintwellProgram, AClipboardHeldForAMomentOnlyDelaysTheConversion) {
    auto& tw = Start();
    ASSERT_TRUE(clipboard.PutText("int later;"));
    ASSERT_TRUE(clipboard.Hold());
    tw.PostIconEvent(WM_LBUTTONDBLCLK);
    pumpMessagesFor(150ms);
    clipboard.Release();
    ASSERT_TRUE(tw.WaitForLog("tray icon idle")) << tw.Log();
    EXPECT_EQ(tw.LogCount("error beep"), 0u);
    EXPECT_EQ(tw.LogCount("converted"), 1u);
    ExpectClipboardHolds("int later;", Language::Cpp);
}

TEST_F(TintwellProgram, TheIconComesBackWhenTheTaskbarIsCreatedAgain) {
    auto& tw = Start();
    // The icon vanishes as it does when the taskbar goes...
    NOTIFYICONDATAA gone{};
    gone.cbSize = NOTIFYICONDATAA_V1_SIZE;
    gone.hWnd = tw.IconWindow();
    gone.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &gone));
    // ...and the new taskbar tells every top-level window.
    PostMessageA(tw.IconWindow(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    ASSERT_TRUE(tw.WaitForLog("tray icon restored")) << tw.Log();
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &gone)) << "the icon should exist again";
}

// The program file itself: its icons at 32 x 32, its version and its manifest.
TEST(TintwellExe, CarriesItsIconsVersionAndManifest) {
    const std::string exe = tintwellExePath();
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << exe;
    for (const char* name : {"MAINICON", "TRAYBUSYICON"}) {
        SCOPED_TRACE(name);
        HICON icon = static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, 32, 32, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm{};
        GetObjectA(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 32);
        EXPECT_EQ(bm.bmHeight, 32);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    HRSRC manifest = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(manifest, nullptr);
    const std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                           SizeofResource(module, manifest));
    EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    // Each window lays out for its own monitor: per-monitor awareness, version 2 first.
    EXPECT_NE(text.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    EXPECT_NE(text.find(">true/pm</dpiAware>"), std::string::npos);
    FreeLibrary(module);

    DWORD ignored = 0;
    std::vector<char> version(GetFileVersionInfoSizeA(exe.c_str(), &ignored));
    ASSERT_FALSE(version.empty());
    ASSERT_TRUE(
        GetFileVersionInfoA(exe.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
    char* product = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(version.data(), "\\StringFileInfo\\040904E4\\ProductName",
                               reinterpret_cast<void**>(&product), &length));
    EXPECT_STREQ(product, "Tintwell");
    VS_FIXEDFILEINFO* fixed = nullptr;
    ASSERT_TRUE(VerQueryValueA(version.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // The project's version, the one --version and the installer carry too.
    EXPECT_EQ(fixed->dwFileVersionMS,
              static_cast<DWORD>(TINTWELL_VERSION_MAJOR << 16 | TINTWELL_VERSION_MINOR));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(TINTWELL_VERSION_PATCH << 16));
}

// The icons hold an image for each size the shell asks for from 100 % to 300 %, each drawn
// for its size: a smaller one is not a larger one scaled down, however scaled.
TEST(TintwellExe, IconsHoldSixSizesEachDrawnForItsSizeAndTheProgramsIconComesFirst) {
    const std::string exe = tintwellExePath();
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << exe;
    // The shell shows the first icon group as the program's icon.
    EXPECT_EQ(firstIconGroup(module), "MAINICON");

    for (const char* name : {"MAINICON", "TRAYBUSYICON"}) {
        SCOPED_TRACE(name);
        const std::vector<IconImage> images = iconGroupImages(module, name);
        std::vector<int> sizes;
        for (const IconImage& image : images) {
            sizes.push_back(image.size);
            EXPECT_EQ(image.bitCount, 32);
            EXPECT_GT(coverage(image), 0.3) << image.size;
        }
        ASSERT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48}));
        for (std::size_t small = 0; small < images.size(); ++small) {
            for (std::size_t large = small + 1; large < images.size(); ++large) {
                const int size = images[small].size;
                SCOPED_TRACE(std::to_string(size) + " against " +
                             std::to_string(images[large].size));
                EXPECT_GT(shareOfDifferentPixels(images[small], averagedDown(images[large], size)),
                          0.1);
                EXPECT_GT(shareOfDifferentPixels(images[small], sampledDown(images[large], size)),
                          0.1);
            }
        }
    }
    FreeLibrary(module);
}

} // namespace
} // namespace tintwell::test

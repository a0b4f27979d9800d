// A real RTF reader: a Unicode rich edit control streams in our documents, and what it shows
// must be the source text with each element's format and the look.
#include "TestSupport.h"
#include "core/Look.h"
#include "core/Unicode.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <richedit.h>
#include <windows.h>

namespace tintwell {
namespace {

using namespace test;

// Owns a hidden rich edit window and the library behind it. Use goes in one direction: check
// valid(), call streamIn once with a document, then read it back with text() and formatAt().
class RichEdit {
public:
    RichEdit() {
        // Loading the library registers the RichEdit20W window class, so it has to come before the
        // window is created.
        library_ = LoadLibraryA("riched20.dll");
        // The Unicode class: the ANSI ones keep only the characters of the code page.
        window_ = CreateWindowExW(0, L"RichEdit20W", L"", WS_POPUP | ES_MULTILINE, 0, 0, 600, 400,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~RichEdit() {
        // The window goes first, because its window procedure lies in the library that is freed
        // next.
        if (window_) DestroyWindow(window_);
        if (library_) FreeLibrary(library_);
    }
    // A copy would destroy the same window and free the library a second time.
    RichEdit(const RichEdit&) = delete;
    RichEdit& operator=(const RichEdit&) = delete;

    bool valid() const { return window_ != nullptr; }

    void streamIn(const std::string& rtf) {
        // Source lives on the stack and only refers to the text. That is enough, since
        // SendMessageW returns after the control has read the whole stream.
        Source source{rtf, 0};
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &RichEdit::read};
        SendMessageW(window_, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    }

    // The text shown, as UTF-8.
    std::string text() const {
        const int length = GetWindowTextLengthW(window_);
        // One more unit for the NUL that GetWindowTextW writes and that its size argument counts.
        // The resize below takes it off again.
        std::wstring out(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(window_, out.data(), length + 1);
        out.resize(static_cast<std::size_t>(length));
        return utf16ToUtf8(std::u16string(out.begin(), out.end()));
    }

    // Positions count UTF-16 units.
    CHARFORMAT2W formatAt(long position) const {
        // Selects exactly one character, so the answer describes that character and not a mix of
        // several formats. The selection in the control moves although the method is const.
        CHARRANGE range{position, position + 1};
        SendMessageW(window_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2W format{};
        // The control tells the CHARFORMAT versions apart by this size, so it must be set before
        // the message is sent. The background colour is in the larger structure only.
        format.cbSize = sizeof format;
        SendMessageW(window_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format;
    }

private:
    struct Source {
        const std::string& text;
        std::size_t at;
    };

    // The control calls this repeatedly until it reports 0 bytes. The cookie is the address of the
    // Source in streamIn, whose position moves on with each call.
    static DWORD CALLBACK read(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
        auto* source = reinterpret_cast<Source*>(cookie);
        // Never more than what is left. At the end of the text this is 0, which tells the control
        // that the stream is finished.
        const std::size_t n =
            std::min(static_cast<std::size_t>(wanted), source->text.size() - source->at);
        std::memcpy(buffer, source->text.data() + source->at, n);
        source->at += n;
        *got = static_cast<LONG>(n);
        // Zero means success; any other value would abort the streaming.
        return 0;
    }

    HMODULE library_ = nullptr;
    HWND window_ = nullptr;
};

// The control returns its own line ends, which need not be those of the source, so texts of
// several lines are compared without them.
std::string withoutLineEnds(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

void expectFormat(const RichEdit& edit, std::string_view source, std::string_view at,
                  const ElementFormat& expected) {
    // The first match counts, and its byte offset is used as a position in the control. The two
    // agree only while everything before it is ASCII.
    const auto position = source.find(at);
    ASSERT_NE(position, std::string_view::npos) << at;
    const CHARFORMAT2W f = edit.formatAt(static_cast<long>(position));
    // The effect is a bit mask and the format field a number, so both are reduced to true or false
    // before they are compared.
    EXPECT_EQ((f.dwEffects & CFE_BOLD) != 0, expected.bold != 0) << at;
    EXPECT_EQ((f.dwEffects & CFE_ITALIC) != 0, expected.italic != 0) << at;
    EXPECT_EQ((f.dwEffects & CFE_UNDERLINE) != 0, expected.underline != 0) << at;
    if (expected.color == clWindowText)
        EXPECT_TRUE(f.dwEffects & CFE_AUTOCOLOR) << at;
    else
        EXPECT_EQ(f.crTextColor, ResolveColor(expected.color)) << at;
    EXPECT_STREQ(f.szFaceName, L"Courier New") << at;
}

std::string rtfOf(std::string_view source, Language language, const Style& style = defaultStyle) {
    return takeText(formatSample(OutputFormat::Rtf, source, language, style));
}

// A sample and one fragment of it for each element to check. The first occurrence of a fragment in
// the source must belong to that element, because expectFormat looks no further.
struct ReaderCase {
    Language language;
    std::string_view source;
    std::string_view keyword, number, literal, comment;
};

TEST(RichEditReader, ShowsOurRtfAsTheSourceWithEachElementsFormat) {
    Style style;
    style[Element::Keyword].underline = 1; // one attribute off the defaults, to see it read
    const ReaderCase cases[] = {
        {Language::Cpp, cppSample, "void", "0xF00", "\"text\"", "// Foo"},
        {Language::Delphi, delphiSample, "procedure", "3.3E5", "'text'", "// Foo"},
    };
    for (const ReaderCase& c : cases) {
        RichEdit edit;
        ASSERT_TRUE(edit.valid());
        edit.streamIn(rtfOf(c.source, c.language, style));
        EXPECT_EQ(withoutLineEnds(edit.text()), withoutLineEnds(std::string(c.source)));
        // Rich edit 2.0 counts a line end as one position, as the LF-only samples do.
        expectFormat(edit, c.source, c.keyword, style[Element::Keyword]);
        expectFormat(edit, c.source, c.number, style[Element::Numbers]);
        expectFormat(edit, c.source, c.literal, style[Element::Text]);
        expectFormat(edit, c.source, c.comment, style[Element::Comment]);
    }
}

// The sources cover two, three and four byte UTF-8 characters, the last of which needs a surrogate
// pair in the control, a two-byte character right behind a number, and literal braces and a
// backslash, which RTF would take as syntax if they were not escaped. Each is a single line, so
// the text can be compared without removing line ends.
TEST(RichEditReader, ReadsCharactersBeyondAsciiBackAsTheSource) {
    const std::string sources[] = {
        "// caf\xC3\xA9 \xE2\x82\xAC \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80",
        "s = \"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\"; x = 5\xC3\xA9;",
        "{ \xCE\xB1\xCE\xB2 } 'Jos\xC3\xA9 Mejuto' \\",
    };
    for (const std::string& source : sources) {
        for (Language language : {Language::Cpp, Language::Delphi}) {
            RichEdit edit;
            ASSERT_TRUE(edit.valid());
            edit.streamIn(rtfOf(source, language));
            EXPECT_EQ(edit.text(), source);
        }
    }
}

TEST(RichEditReader, ShowsTheLooksFontSizeBackgroundAndLineNumbers) {
    Style style;
    style.look = {"Liberation Mono", 25, static_cast<TColor>(0xE0F0FF), true, 4};
    RichEdit edit;
    ASSERT_TRUE(edit.valid());
    edit.streamIn(rtfOf("int\tx;\n// y\n", Language::Cpp, style));
    // The tab after int fills from column 3 to 4 and so shows as one space. Had the number and its
    // space counted, the tab would have started at column 5 and given three. The final line end
    // brings no third number.
    EXPECT_EQ(withoutLineEnds(edit.text()), "1 int x;2 // y");
    const CHARFORMAT2W f = edit.formatAt(4); // the 'n' of int
    EXPECT_STREQ(f.szFaceName, L"Liberation Mono");
    // A twip is a twentieth of a point, so 25 half points are 25 * 10.
    EXPECT_EQ(f.yHeight, 250); // twips: 12.5 points
    EXPECT_TRUE(f.dwEffects & CFE_BOLD);
    EXPECT_FALSE(f.dwEffects & CFE_AUTOBACKCOLOR);
    EXPECT_EQ(f.crBackColor, 0xE0F0FFu);
    // Position 0 is the line number. It stands before a keyword but must not take over its bold,
    // and its grey must be readable on the background set above.
    const CHARFORMAT2W number = edit.formatAt(0);
    EXPECT_FALSE(number.dwEffects & CFE_BOLD);
    EXPECT_GE(contrastRatio(number.crTextColor, 0xE0F0FF), 4.5);
}

} // namespace
} // namespace tintwell

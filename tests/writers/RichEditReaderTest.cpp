// A real RTF reader: a rich edit control streams in our documents, and what it shows must be
// the source text with each element's format.
#include "TestSupport.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <richedit.h>
#include <windows.h>

namespace tintwell {
namespace {

using namespace test;

class RichEdit {
public:
    RichEdit() {
        library_ = LoadLibraryA("riched20.dll");
        window_ = CreateWindowExA(0, "RichEdit20A", "", WS_POPUP | ES_MULTILINE, 0, 0, 600, 400,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~RichEdit() {
        if (window_) DestroyWindow(window_);
        if (library_) FreeLibrary(library_);
    }
    RichEdit(const RichEdit&) = delete;
    RichEdit& operator=(const RichEdit&) = delete;

    bool valid() const { return window_ != nullptr; }

    void streamIn(const std::string& rtf) {
        Source source{rtf, 0};
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &RichEdit::read};
        SendMessageA(window_, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    }

    std::string text() const {
        const int length = GetWindowTextLengthA(window_);
        std::string out(static_cast<std::size_t>(length) + 1, '\0');
        GetWindowTextA(window_, out.data(), length + 1);
        out.resize(static_cast<std::size_t>(length));
        return out;
    }

    CHARFORMAT2A formatAt(long position) const {
        CHARRANGE range{position, position + 1};
        SendMessageA(window_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2A format{};
        format.cbSize = sizeof format;
        SendMessageA(window_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format;
    }

private:
    struct Source {
        const std::string& text;
        std::size_t at;
    };

    static DWORD CALLBACK read(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
        auto* source = reinterpret_cast<Source*>(cookie);
        const std::size_t n =
            std::min(static_cast<std::size_t>(wanted), source->text.size() - source->at);
        std::memcpy(buffer, source->text.data() + source->at, n);
        source->at += n;
        *got = static_cast<LONG>(n);
        return 0;
    }

    HMODULE library_ = nullptr;
    HWND window_ = nullptr;
};

std::string withoutLineEnds(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

void expectFormat(const RichEdit& edit, std::string_view source, std::string_view at,
                  Element element) {
    const auto position = source.find(at);
    ASSERT_NE(position, std::string_view::npos) << at;
    const CHARFORMAT2A f = edit.formatAt(static_cast<long>(position));
    const ElementFormat& expected = formatOf(element);
    EXPECT_EQ((f.dwEffects & CFE_BOLD) != 0, expected.bold != 0) << at;
    EXPECT_EQ((f.dwEffects & CFE_ITALIC) != 0, expected.italic != 0) << at;
    EXPECT_EQ((f.dwEffects & CFE_UNDERLINE) != 0, expected.underline != 0) << at;
    if (expected.color == clWindowText)
        EXPECT_TRUE(f.dwEffects & CFE_AUTOCOLOR) << at;
    else
        EXPECT_EQ(f.crTextColor, ResolveColor(expected.color)) << at;
    EXPECT_STREQ(f.szFaceName, "Courier New") << at;
}

struct ReaderCase {
    Language language;
    std::string_view source;
    std::string_view keyword, number, literal, comment;
};

TEST(RichEditReader, ShowsOurRtfAsTheSourceWithEachElementsFormat) {
    FormatsGuard guard;
    formatOf(Element::Keyword).underline = 1; // one attribute off the defaults, to see it read
    const ReaderCase cases[] = {
        {Language::Cpp, cppSample, "void", "0xF00", "\"text\"", "// Foo"},
        {Language::Delphi, delphiSample, "procedure", "3.3E5", "'text'", "// Foo"},
    };
    for (const ReaderCase& c : cases) {
        RichEdit edit;
        ASSERT_TRUE(edit.valid());
        edit.streamIn(
            takeText(formatSample(OutputFormat::Rtf, std::string(c.source).c_str(), c.language)));
        EXPECT_EQ(withoutLineEnds(edit.text()), withoutLineEnds(std::string(c.source)));
        // Rich edit 2.0 counts a line end as one position, as the LF-only samples do.
        expectFormat(edit, c.source, c.keyword, Element::Keyword);
        expectFormat(edit, c.source, c.number, Element::Numbers);
        expectFormat(edit, c.source, c.literal, Element::Text);
        expectFormat(edit, c.source, c.comment, Element::Comment);
    }
}

} // namespace
} // namespace tintwell

// A clipboard without text (a picture, files, nothing): Convert and Copy As Image leave it as
// another program left it, byte for byte, and say so with the error beep and a balloon. Text
// converts even when it holds no character, and so does our own picture's kept source.
#include "ProgramFixture.h"
#include "lexers/CppSample.h"
#include "lexers/DelphiSample.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// clang-format off
#include <shlobj.h> // needs windows.h first
// clang-format on

namespace tintwell::test {
namespace {

using Bytes = ClipboardClient::Bytes;
using Blocks = std::vector<std::pair<UINT, Bytes>>;

template <class T> void append(Bytes& bytes, const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
}

// A picture as an image program copies it: a device-independent bitmap of 2 x 2 pixels and
// a PNG.
Blocks picture() {
    Bytes dib;
    append(dib, BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 16, 0, 0, 0, 0});
    for (const std::uint32_t pixel : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu})
        append(dib, pixel);
    const std::string png = expected(OutputFormat::Png, "x", Language::Cpp);
    return {{CF_DIB, dib}, {ClipboardClient::PngFormat(), Bytes(png.begin(), png.end())}};
}

// Two files as a file manager copies them: their wide paths after the header, ending in an
// empty one.
Blocks files() {
    Bytes drop;
    append(drop, DROPFILES{sizeof(DROPFILES), {0, 0}, FALSE, TRUE});
    for (const char16_t c :
         std::u16string_view(u"C:\\windows\\win.ini\0C:\\windows\\system.ini\0\0", 41))
        append(drop, c);
    return {{CF_HDROP, drop}};
}

// The formats and the sizes of their blocks, for a message.
std::string describe(const std::map<UINT, std::optional<Bytes>>& contents) {
    std::string text;
    for (const auto& [format, bytes] : contents)
        text +=
            std::to_string(format) + ":" + (bytes ? std::to_string(bytes->size()) : "gdi") + " ";
    return text.empty() ? "(nothing)" : text;
}

class NoTextClipboard : public TintwellProgram {
protected:
    // With each clipboard without text in turn, `act` leaves the clipboard exactly as it was
    // and gives the error beep and the balloon; nothing is converted, nothing is announced or
    // rendered, and there is no success feedback.
    void ExpectEachRefused(const std::function<bool(TintwellProcess&)>& act) {
        const struct {
            const char* name;
            Blocks blocks;
        } cases[] = {{"a picture", picture()}, {"files", files()}, {"nothing", {}}};
        auto& tw = Start();
        std::size_t attempts = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(clipboard.Put(c.blocks));
            const auto before = clipboard.Contents();
            ASSERT_GE(before.size(), c.blocks.size()) << describe(before);
            const DWORD sequence = GetClipboardSequenceNumber();

            ASSERT_TRUE(act(tw)) << tw.Log();
            ++attempts;
            EXPECT_EQ(GetClipboardSequenceNumber(), sequence) << "the clipboard was changed";
            EXPECT_EQ(GetClipboardOwner(), clipboard.Window());
            const auto after = clipboard.Contents();
            EXPECT_TRUE(after == before) << describe(before) << "became " << describe(after);
            for (const auto& [format, bytes] : c.blocks)
                EXPECT_EQ(after.contains(format) ? after.at(format) : std::nullopt, bytes)
                    << "format " << format;
            EXPECT_EQ(tw.LogCount("error beep: the clipboard holds no text"), attempts);
            EXPECT_EQ(tw.LogCount("balloon: The clipboard holds no text."), attempts);
        }
        const std::string log = tw.Log();
        EXPECT_EQ(countOf(log, "converted"), 0u) << log;
        EXPECT_EQ(countOf(log, "beep"), attempts) << "only the error beeps: " << log;
        EXPECT_EQ(countOf(log, "show "), 0u) << log;
        EXPECT_EQ(countOf(log, "rendered"), 0u) << log;
        EXPECT_EQ(countOf(log, "released the kept tokens"), 0u) << log;
    }
};

TEST_F(NoTextClipboard, ConvertLeavesAPictureFilesOrNothingAsTheyWere) {
    ExpectEachRefused([](TintwellProcess& tw) { return tw.ConvertByDoubleClick(); });
}

TEST_F(NoTextClipboard, CopyAsImageLeavesAPictureFilesOrNothingAsTheyWere) {
    ExpectEachRefused([](TintwellProcess& tw) { return tw.CopyAsImage(); });
}

TEST_F(NoTextClipboard, TextOfNoCharacterAndOurOwnPicturesSourceStillConvert) {
    auto& tw = Start();
    // A text format on offer is text, empty or not: its document is the empty one.
    ASSERT_TRUE(clipboard.PutUnicodeText(u""));
    ASSERT_TRUE(tw.ConvertByDoubleClick()) << tw.Log();
    EXPECT_EQ(tw.LogCount("converted 0 tokens"), 1u) << tw.Log();
    EXPECT_EQ(GetClipboardOwner(), tw.ClipboardWindow());
    ExpectClipboardHolds("", Language::Cpp);

    // Our own picture offers no text, but its source is kept: converting again takes that.
    const std::string sample(cppSample);
    ASSERT_TRUE(clipboard.PutText(sample));
    ASSERT_TRUE(tw.CopyAsImage()) << tw.Log();
    ASSERT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(tw.ConvertByDoubleClick()) << tw.Log();
    EXPECT_EQ(tw.LogCount("again from the kept source"), 1u) << tw.Log();
    ExpectClipboardHolds(sample, Language::Cpp);
    EXPECT_EQ(tw.LogCount("holds no text"), 0u) << tw.Log();
}

} // namespace
} // namespace tintwell::test

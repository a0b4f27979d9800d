// "Copy As Image" as the user's other programs see it: only the picture on offer, as PNG and
// as a device-independent bitmap, each drawn when asked and both left at exit; X programs see
// image/png and image/bmp; a second hot key; a picture too large leaves the clipboard as it
// was; the popup shows the picture.
#include "PictureRules.h"
#include "ProgramFixture.h"
#include "lexers/CppSample.h"
#include "lexers/DelphiSample.h"
#include "settings/SettingsNames.h"
#include "settings/TypedSettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <psapi.h>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using picture::Bitmap;

const std::string sample(cppSample);

// Key in the low byte, modifiers in the high one, as the program stores it: 'I' is 0x49 and the
// three flags make 0x07, so the value is 0x0749.
constexpr std::uint32_t ctrlAltShiftI =
    'I' | (settings::hotKeyControl | settings::hotKeyAlt | settings::hotKeyShift) << 8;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The pixels of a packed DIB of 32 bits a pixel, bottom-up rows, as a reader takes them.
Bitmap pixelsOfDib(const Bytes& dib) {
    BITMAPINFOHEADER header{};
    // Copied rather than cast, as the bytes of a vector carry no promise of a header's alignment.
    std::memcpy(&header, dib.data(), sizeof header);
    Bitmap bitmap(header.biWidth, header.biHeight, 0);
    // Turns the rows over: with 3 rows, row 0 of the result comes from the last row stored, 2 *
    // width * 4 bytes after the header. Rows of 32-bit pixels need no padding.
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(bitmap.row(y),
                    dib.data() + header.biSize +
                        static_cast<std::size_t>(bitmap.height() - 1 - y) * header.biWidth * 4,
                    static_cast<std::size_t>(header.biWidth) * 4);
    return bitmap;
}

// What the screen shows of a window's client area.
Bitmap screenPixelsOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // Maps the rectangle's two corners to screen coordinates, because the copy below is made from
    // the screen itself and so sees only what is really displayed.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    Bitmap pixels(client.right - client.left, client.bottom - client.top, 0);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The negative height asks for rows from the top down, the order of Bitmap, so the pixels can
    // be copied in one piece.
    info.bmiHeader = {
        sizeof info.bmiHeader, pixels.width(), -pixels.height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, pixels.width(), pixels.height(), screen, client.left, client.top, SRCCOPY);
    // GDI may still have the copy waiting in its batch; the bits may be read only after the flush.
    GdiFlush();
    std::memcpy(pixels.pixels().data(), bits, pixels.byteCount());
    // A bitmap cannot be deleted while it is selected into a device context, so the former one
    // goes back first.
    SelectObject(memory, before);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool samePixels(const Bitmap& a, const Bitmap& b) {
    // The sizes are compared first because std::equal reads as many pixels from b as a has.
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
}

class CopyAsImage : public TintwellProgram {
protected:
    // The clipboard holds the picture of `text` by the rules, as the core draws it with the
    // style at the scale: as PNG, and as CF_DIB with the header the rules say.
    void ExpectPictureOf(const std::string& text, std::string_view map, double scale) {
        // Reading is what makes the program render, so each call asks for the PNG once and the
        // bitmap once. A failed ASSERT here leaves only this helper, and the test that called it
        // goes on.
        const auto png = clipboard.ReadBytes(ClipboardClient::PngFormat());
        ASSERT_TRUE(png.has_value());
        EXPECT_TRUE(*png ==
                    bytesOf(expected(OutputFormat::Png, text, Language::Cpp, style, scale)));
        const Bitmap picture = picture::test::decodePng(*png);
        picture::test::expectPictureOf(picture, text, map, style, scale);

        const auto dib = clipboard.ReadBytes(CF_DIB);
        ASSERT_TRUE(dib.has_value());
        // The header is copied out next, so a shorter block must stop the check here.
        ASSERT_GE(dib->size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header{};
        std::memcpy(&header, dib->data(), sizeof header);
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, picture.width());
        EXPECT_EQ(header.biHeight, picture.height()); // positive: bottom-up rows
        EXPECT_EQ(header.biBitCount, 32);
        EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
        ASSERT_GE(dib->size(), 40u + static_cast<std::size_t>(picture.width()) *
                                         static_cast<std::size_t>(picture.height()) * 4);
        // The same pixels, opaque.
        EXPECT_TRUE(samePixels(pixelsOfDib(*dib), picture));
    }

    // Text, RTF and HTML must not be there beside the picture.
    void ExpectOnlyThePicture() {
        // Listing the formats asks for no data, so this check renders nothing. CF_BITMAP and
        // CF_DIBV5 are allowed because Windows makes them up from CF_DIB.
        const std::set<UINT> offered = clipboard.OfferedFormats();
        EXPECT_TRUE(offered.contains(ClipboardClient::PngFormat()));
        EXPECT_TRUE(offered.contains(CF_DIB));
        for (const UINT format : offered)
            EXPECT_TRUE(format == ClipboardClient::PngFormat() || format == CF_DIB ||
                        format == CF_BITMAP || format == CF_DIBV5)
                << "format " << format << " is offered";
        // Asked of the system directly, since OfferedFormats never reports CF_UNICODETEXT.
        for (const UINT text : {UINT{CF_TEXT}, UINT{CF_UNICODETEXT}, ClipboardClient::RtfFormat(),
                                ClipboardClient::HtmlFormat()})
            EXPECT_FALSE(IsClipboardFormatAvailable(text)) << "format " << text;
    }
};

// The screen's density for the programs started while it lives (Wine reads it at a
// program's start); the 96 DPI of the prefix again at its end.
class ScreenDensity {
public:
    explicit ScreenDensity(DWORD pixelsPerInch) { set(pixelsPerInch); }
    ScreenDensity(const ScreenDensity&) = delete;
    ScreenDensity& operator=(const ScreenDensity&) = delete;
    ~ScreenDensity() { set(96); }

private:
    static void set(DWORD pixelsPerInch) {
        HKEY key = nullptr;
        // If the key cannot be opened, the density just stays as it was.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_SET_VALUE, &key) !=
            ERROR_SUCCESS)
            return;
        RegSetValueExA(key, "LogPixels", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&pixelsPerInch), sizeof pixelsPerInch);
        RegCloseKey(key);
    }
};

TEST_F(CopyAsImage, OffersOnlyThePictureAsPngAndBitmapEachDrawnWhenAsked) {
    struct Case {
        const char* name;
        std::uint32_t atOneX; // the option, stored
        DWORD pixelsPerInch;
        double scale;
    };
    // The scale is the screen's density over 96, doubled unless the option is on: 144 / 96 = 1.5,
    // and twice that is 3.0.
    const Case cases[] = {
        {"twice the screen by default", 0, 96, 2.0},
        {"the option: the screen's own", 1, 96, 1.0},
        {"twice a screen at 150 %", 0, 144, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one store, so the option from the round before has to go first.
        deleteSettings();
        storeValue(settings::automaticValue, settings::numberValue(0));
        storeValue(settings::imageAtOneXValue, settings::numberValue(c.atOneX));
        std::optional<ScreenDensity> density;
        if (c.pixelsPerInch != 96) density.emplace(c.pixelsPerInch);
        auto& tw = Start();
        // The program has read the density by now, so 96 is put back at once and nothing started
        // later gets the other value.
        density.reset();
        ASSERT_TRUE(clipboard.PutText(sample));
        ASSERT_TRUE(tw.CopyAsImage()) << tw.Log();
        EXPECT_EQ(tw.LogCount("converted"), 1u);
        EXPECT_EQ(tw.LogCount("for a picture"), 1u);
        EXPECT_EQ(tw.LogCount("beep"), 1u);
        EXPECT_EQ(GetClipboardOwner(), tw.ClipboardWindow());
        ExpectOnlyThePicture();
        // This has to come before ExpectPictureOf, whose two reads cause the two renderings
        // counted after it.
        EXPECT_EQ(tw.LogCount("rendered"), 0u) << "rendered before anybody asked";
        ExpectPictureOf(sample, cppSampleMap, c.scale);
        EXPECT_EQ(tw.LogCount("rendered PNG"), 1u);
        EXPECT_EQ(tw.LogCount("rendered bitmap"), 1u);
        // Ends this round's program, so the next round starts one that reads its own settings and
        // density.
        program.reset();
    }
}

TEST_F(CopyAsImage, XProgramsSeeImagePngAndImageBmpAndReadTheSamePicture) {
    auto& tw = Start();
    ASSERT_TRUE(clipboard.PutText(sample));
    ASSERT_TRUE(tw.CopyAsImage()) << tw.Log();
    // A failed read becomes empty text, which the two searches for the picture's names then
    // report.
    const std::string targets = readThroughX("TARGETS").value_or("");
    EXPECT_NE(targets.find("image/png"), std::string::npos) << targets;
    EXPECT_NE(targets.find("image/bmp"), std::string::npos) << targets;
    for (const char* text : {"UTF8_STRING", "text/plain", "text/html", "text/rtf"})
        EXPECT_EQ(targets.find(text), std::string::npos) << targets;

    const std::string png = readThroughX("image/png").value_or("");
    EXPECT_TRUE(png == expected(OutputFormat::Png, sample, Language::Cpp, style, 2.0));
    picture::test::expectPictureOf(picture::test::decodePng(bytesOf(png)), sample, cppSampleMap,
                                   style, 2.0);
}

TEST_F(CopyAsImage, BothFormatsAreRenderedAtExitInTheLookStoredAndOutliveTheProgram) {
    storeValue(settings::sizeValue, settings::numberValue(24));
    storeValue(settings::backgroundValue, settings::numberValue(0x302010));
    storeValue(settings::lineNumbersValue, settings::numberValue(1));
    // The yardstick for the picture expected, to be kept in step with the values stored above: 24
    // half points are 12 points, and true stands for the stored line numbers.
    style.look = {"Courier New", 24, TColor{0x302010}, true, 0};
    auto& tw = Start();
    ASSERT_TRUE(clipboard.PutText(sample));
    ASSERT_TRUE(tw.CopyAsImage()) << tw.Log();
    ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
    // The owner's window is gone with its program. Nobody is left to draw on request, so whatever
    // is read next was rendered before the exit.
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    ExpectPictureOf(sample, cppSampleMap, 2.0);
}

TEST_F(CopyAsImage, ItsOwnHotKeyCopiesAsImageWhenSet) {
    storeValue(settings::imageHotKeyValue, settings::numberValue(ctrlAltShiftI));
    auto& tw = Start();
    ASSERT_TRUE(tw.WaitForLog("hot key registered: Ctrl+Alt+Shift+I")) << tw.Log();
    EXPECT_NE(FindWindowExA(tw.Panel(), nullptr, "Static", "Copies the clipboard as an image"),
              nullptr);
    ASSERT_TRUE(clipboard.PutText(sample));
    // The keys are pressed from the X side, so they take the way of a real key press instead of
    // being a message sent to the program.
    ASSERT_TRUE(startUnixProgram("Z:\\usr\\bin\\xdotool", "xdotool key ctrl+alt+shift+i"));
    // The key press gives no answer to wait for, so the log's return to idle marks the end of the
    // work.
    ASSERT_TRUE(tw.WaitForLog("tray icon idle", 1, 10000ms)) << tw.Log();
    EXPECT_EQ(tw.LogCount("hot key pressed"), 1u);
    ExpectOnlyThePicture();
    ExpectPictureOf(sample, cppSampleMap, 2.0);
}

TEST_F(CopyAsImage, AnImageHotKeyThatAnotherProgramHoldsIsReportedOnceAndBesideItsControl) {
    // This test program holds the combination.
    ASSERT_TRUE(RegisterHotKey(clipboard.Window(), 7, MOD_CONTROL | MOD_ALT | MOD_SHIFT, 'I'));
    storeValue(settings::imageHotKeyValue, settings::numberValue(ctrlAltShiftI));
    auto& tw = Start();
    EXPECT_EQ(tw.LogCount("hot key taken: Ctrl+Alt+Shift+I"), 1u) << tw.Log();
    EXPECT_EQ(tw.LogCount("balloon: The hot key Ctrl+Alt+Shift+I is used by another program"), 1u);
    EXPECT_EQ(tw.LogCount("balloon:"), 1u) << "the conversion's hot key is free";
    EXPECT_NE(FindWindowExA(tw.Panel(), nullptr, "Static", "Used elsewhere: choose another"),
              nullptr);
    EXPECT_NE(FindWindowExA(tw.Panel(), nullptr, "Static", "Converts the clipboard"), nullptr);
    UnregisterHotKey(clipboard.Window(), 7);
}

TEST_F(CopyAsImage, APictureTooLargeIsRefusedInABalloonAndTheClipboardStaysAsItWas) {
    auto& tw = Start();
    // That is 2001 lines. At 16384 pixels a line could be no more than about 8 pixels high, too
    // little for text drawn at twice the screen's size.
    const std::string tall = std::string(2000, '\n') + "int x;";
    ASSERT_TRUE(clipboard.PutText(tall));
    ASSERT_TRUE(tw.CopyAsImage()) << tw.Log();
    EXPECT_EQ(tw.LogCount("balloon: The code is too large for a picture: the picture would be "),
              1u)
        << tw.Log();
    // The height worked out stands between the two parts of the message, so each part is looked
    // for on its own and the number is left open.
    EXPECT_EQ(tw.LogCount("pixels high; a picture may be at most 16384 pixels"), 1u) << tw.Log();
    EXPECT_EQ(tw.LogCount("converted"), 0u);
    EXPECT_EQ(tw.LogCount("beep"), 0u);
    // The owner is still this test's window, so the program must have refused before emptying the
    // clipboard.
    EXPECT_EQ(GetClipboardOwner(), clipboard.Window());
    EXPECT_EQ(clipboard.Read(CF_TEXT), tall);
    EXPECT_FALSE(IsClipboardFormatAvailable(ClipboardClient::PngFormat()));

    // A conversion that is on the clipboard stays there too, and goes on rendering.
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    ASSERT_TRUE(tw.CopyAsImage()) << tw.Log();
    // The log is counted from the program's start, so the second refusal makes two.
    EXPECT_EQ(tw.LogCount("balloon: The code is too large"), 2u);
    EXPECT_EQ(GetClipboardOwner(), tw.ClipboardWindow());
    // Reads the conversion after the refusal, which works only if the program still keeps what it
    // needs to render it.
    ExpectClipboardHolds(tall, Language::Cpp);
}

// The most memory the process has held (Wine reads it from the process's /proc status).
std::size_t peakMemoryOf(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return 0;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    const BOOL got = GetProcessMemoryInfo(process, &counters, sizeof counters);
    CloseHandle(process);
    return got ? counters.PeakWorkingSetSize : 0;
}

// Lexing and laying out 100 MB of code would take more than a gigabyte, several times what
// the text takes: the refusal comes from the text's lines, before any token or layout.
TEST_F(CopyAsImage, AHugeTextIsRefusedOnItsLinesWithoutBeingLaidOut) {
    constexpr std::size_t textBytes = std::size_t{100} << 20;
    const std::string_view line = "\tint value = compute(x, y); // a comment\r\n";
    std::string huge;
    huge.reserve(textBytes + line.size());
    while (huge.size() < textBytes)
        huge += line;
    auto& tw = Start();
    // As an editor offers it: UTF-16.
    ASSERT_TRUE(clipboard.PutUnicodeText(std::u16string(huge.begin(), huge.end())));
    const std::size_t before = peakMemoryOf(tw.ProcessId());
    ASSERT_GT(before, 0u) << "no memory figures for the program";
    const std::size_t idle = tw.LogCount("tray icon idle");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(tw.ChooseFromMenu('i'));
    ASSERT_TRUE(tw.WaitForLog("tray icon idle", idle + 1, 120000ms)) << tw.Log();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    const std::size_t after = peakMemoryOf(tw.ProcessId());
    std::printf("refused 100 MB in %lld ms, peak memory %zu MB to %zu MB\n",
                static_cast<long long>(took.count()), before >> 20, after >> 20);

    EXPECT_EQ(tw.LogCount("balloon: The code is too large for a picture: the picture would be "),
              1u)
        << tw.Log();
    EXPECT_EQ(tw.LogCount("pixels high; a picture may be at most 16384 pixels"), 1u);
    EXPECT_EQ(tw.LogCount("beep"), 0u);
    EXPECT_EQ(GetClipboardOwner(), clipboard.Window());
    EXPECT_FALSE(IsClipboardFormatAvailable(ClipboardClient::PngFormat()));
    EXPECT_TRUE(clipboard.Read(CF_TEXT) == huge);
    // The text as UTF-16 and as UTF-8 come to three times its size; its tokens and their
    // layout to more than twelve.
    EXPECT_LT(after - before, 6 * textBytes)
        << "peak " << (before >> 20) << " MB to " << (after >> 20) << " MB";
}

TEST_F(CopyAsImage, TheFormattedTextFeedbackShowsThePictureAtTheScreensSizeForItsSeconds) {
    storeShowFormattedTextFor(1);
    auto& tw = Start();
    ASSERT_TRUE(clipboard.PutText(sample));
    ASSERT_TRUE(tw.CopyAsImage()) << tw.Log();
    EXPECT_EQ(tw.LogCount("show picture"), 1u);
    EXPECT_EQ(tw.LogCount("show formatted text"), 0u);
    // The popup read the bitmap as any program does: rendered on its request.
    EXPECT_EQ(tw.LogCount("rendered bitmap"), 1u);
    // Checked before the test reads the PNG below, as that read would itself cause a rendering.
    EXPECT_EQ(tw.LogCount("rendered PNG"), 0u);
    HWND popup = tw.FindWindowOfClass("TPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsWindowVisible(popup));
    HWND view = FindWindowExA(popup, nullptr, "Static", nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(IsWindowVisible(view));
    // The text's control is in the same popup, hidden while the picture has its place.
    EXPECT_FALSE(IsWindowVisible(FindWindowExA(popup, nullptr, "RichEdit20W", nullptr)));
    // Drawn at twice the 96 DPI screen, shown at half its pixels.
    const auto png = clipboard.ReadBytes(ClipboardClient::PngFormat());
    ASSERT_TRUE(png.has_value());
    const Bitmap drawn = picture::test::decodePng(*png);
    // Half the width and height, each rounded to the nearest pixel with halves going up: 801 drawn
    // pixels are shown as 401.
    EXPECT_EQ(tw.LogCount("picture shown at " + std::to_string(std::lround(drawn.width() / 2.0)) +
                          "x" + std::to_string(std::lround(drawn.height() / 2.0))),
              1u)
        << tw.Log();
    // And the screen shows its ink: dark pixels where the default style's black text is.
    const Bitmap screen = screenPixelsOf(view);
    const auto dark = std::ranges::count_if(screen.pixels(), [](std::uint32_t p) {
        return picture::test::inkOf(p, 0xFF000000u) < 3 * 64;
    });
    // A view left blank in a light colour has no such pixels, so being visible is not enough to
    // pass.
    EXPECT_GT(dark, 100) << "of " << screen.pixels().size();
    // The popup stays for one second, so the screen had to be read before this wait; the 3 seconds
    // leave room for a slow machine.
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(popup); }, 3000ms));

    // The text's feedback shows the text again, not the picture.
    ASSERT_TRUE(tw.ConvertByDoubleClick());
    EXPECT_EQ(tw.LogCount("show formatted text"), 1u);
    // The view found earlier is asked again after the text's turn, so a picture left standing over
    // the text would fail.
    EXPECT_FALSE(IsWindowVisible(view));
}

} // namespace
} // namespace tintwell::test

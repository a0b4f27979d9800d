// The formatted-text popup in-process, fed by the panel's conversion through the clipboard:
// what it shows, how long, and how large.
#include "PanelSupport.h"
#include "Popupform.h"
#include "TrayProgram.h"
#include "forms/Application.h"

#include <chrono>
#include <gtest/gtest.h>
#include <richedit.h>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell {
namespace {

using namespace forms;
using namespace test;

// Records whether the watched window was shown or hidden, in order.
class ShowWindowRecorder {
public:
    // The watched window and the changes are static because a hook procedure gets no pointer to
    // its recorder, so two recorders must not be alive at once. The list is cleared before the
    // hook goes in, so that a recorder starts without an earlier one's entries.
    explicit ShowWindowRecorder(HWND window) {
        watched_ = window;
        changes_.clear();
        // WH_CALLWNDPROC sees messages that are sent, as WM_SHOWWINDOW is, before the window
        // procedure gets them. The hook covers this thread alone, so the watched window must
        // belong to the thread that creates the recorder.
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId());
    }
    ShowWindowRecorder(const ShowWindowRecorder&) = delete;
    ShowWindowRecorder& operator=(const ShowWindowRecorder&) = delete;
    ~ShowWindowRecorder() {
        if (hook_) UnhookWindowsHookEx(hook_);
    }
    const std::vector<bool>& Changes() const { return changes_; }

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // A negative code must be passed on without looking at the message. The wParam tested
        // below is the message's own, nonzero for showing and zero for hiding, not the hook's.
        if (code >= 0 && call->hwnd == watched_ && call->message == WM_SHOWWINDOW)
            changes_.push_back(call->wParam != 0);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK hook_ = nullptr;
    static inline HWND watched_ = nullptr;
    static inline std::vector<bool> changes_;
};

std::string lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

// Runs the tray program inside the test process. Exceptions that reach the application are
// collected in `errors` and fail the test at its end, so a test need not look for them itself.
class FormattedTextPopup : public ::testing::Test {
protected:
    void SetUp() override {
        Application().Initialize();
        Application().OnException = [this](std::string_view text) { errors.emplace_back(text); };
        program_ = std::make_unique<TrayProgram>();
        ShowFor(10);
    }
    void TearDown() override {
        // The program goes while the handler is still set, so an exception reported during its
        // destruction counts too. The handler captures this fixture and must be cleared before the
        // fixture is gone.
        program_.reset();
        Application().OnException = nullptr;
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // The popup after each conversion, for `seconds` or until closed (-1).
    void ShowFor(int seconds) {
        // Starting from the options in force keeps the unrelated ones. With -1 only the timed flag
        // is turned off: after 1 and then -1, the options passed still hold 1 second but are not
        // timed.
        settings::Options options = program_->Settings().options;
        options.feedback = FeedbackKind::ShowFormattedText;
        options.timedShow = seconds == -1 ? 0 : 1;
        if (seconds != -1) options.showTimeSeconds = seconds;
        program_->SetOptions(options);
    }

    // Copies the text in another program and converts it from the tray.
    void Convert(const std::string& text, int seconds) {
        // The options and the clipboard must both be in place before the click, which is what
        // converts.
        ShowFor(seconds);
        other_.PutText(text);
        program_->ConvertMnuClick(nullptr);
    }

    TPopup& popup() { return program_->Popup(); }
    bool Visible() { return popup().Visible(); }

    std::vector<std::string> errors;
    SettingsReset settings_;
    ClipboardUser other_;
    std::unique_ptr<TrayProgram> program_;
};

TEST_F(FormattedTextPopup, AConversionShowsTheFormattedTextFromItsStart) {
    const std::string text =
        "int main() {\n  return 42; // the answer\n}\n" + lines(40, "  call(\"more\");");
    Convert(text, 10);

    ASSERT_TRUE(Visible());
    char caption[32] = {};
    GetWindowTextA(popup().Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Ridade Ve VOZA");
    const auto style = GetWindowLongPtrA(popup().Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(GetWindowLongPtrA(popup().Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    TRichEdit& shown = popup().SourceWindow;
    // Only the leading part is compared, so anything the control holds after the source text does
    // not matter. The control gives line ends as CR LF, hence the converted expectation.
    EXPECT_EQ(shown.Text().substr(0, withCrLf(text).size()), withCrLf(text));
    const CharFormat keyword = charFormatAt(shown, positionOf(shown, "return"));
    EXPECT_TRUE(keyword.bold);
    EXPECT_FALSE(keyword.italic);
    EXPECT_EQ(keyword.color, std::nullopt); // the reader's own text colour
    const CharFormat comment = charFormatAt(shown, positionOf(shown, "answer"));
    EXPECT_TRUE(comment.italic);
    EXPECT_FALSE(comment.bold);
    // A COLORREF is 0x00BBGGRR, so 0x800000 is a dark blue and the number's 0x0000FF below is pure
    // red.
    EXPECT_EQ(comment.color, COLORREF{0x800000});
    EXPECT_EQ(charFormatAt(shown, positionOf(shown, "42")).color, COLORREF{0x0000FF});

    // The paste left the caret at the end; the popup starts at the top, read-only.
    EXPECT_EQ(shown.SelStart(), 0);
    EXPECT_EQ(SendMessageA(shown.Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_TRUE(shown.ReadOnly());
    EXPECT_TRUE(popup().Timer.Enabled());
    EXPECT_EQ(popup().Timer.Interval(), 10000u);
}

TEST_F(FormattedTextPopup, CharactersOfEveryLanguageAreShownAsInTheSource) {
    // Convert takes a narrow string, so this test sets the options, fills the clipboard with
    // UTF-16 and clicks by itself.
    ShowFor(-1);
    other_.PutUnicodeText(
        u"// \u041F\u0440\u0438\u0432\u0435\u0442 \u4F60\u597D \U0001F600\nint x;\n");
    program_->ConvertMnuClick(nullptr);
    ASSERT_TRUE(Visible());
    const std::string shown = popup().SourceWindow.Text();
    // The same characters as UTF-8, which is how the control's text is compared. The last one, a
    // surrogate pair in UTF-16, becomes the four bytes F0 9F 98 80.
    const std::string expected = "// \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
                                 "\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80\r\nint x;";
    EXPECT_EQ(shown.substr(0, expected.size()), expected);
    const TRichEdit& edit = popup().SourceWindow;
    EXPECT_TRUE(charFormatAt(edit, positionOf(edit, "int")).bold);
    EXPECT_TRUE(charFormatAt(edit, positionOf(edit, "\xE4\xBD\xA0")).italic);
}

TEST_F(FormattedTextPopup, ALongTextIsShownWhole) {
    // Each line has 45 characters and a line end, so the source is 2500 * 46 = 115,000 characters,
    // well past the 32,767 a rich edit control accepts by default.
    const std::string text = lines(2500, "    value = compute(value, 42); // keep going");
    Convert(text, 10);
    EXPECT_EQ(popup().SourceWindow.Text().substr(0, withCrLf(text).size()), withCrLf(text));
}

TEST_F(FormattedTextPopup, WithOneSecondItHidesByItself) {
    Convert("int x;\n", 1);
    ASSERT_TRUE(Visible());
    const auto shownAt = std::chrono::steady_clock::now();
    EXPECT_TRUE(pumpUntil([&] { return !Visible(); }, 5s));
    // The popup's second begins inside Convert, before `shownAt` is taken, so the measured time
    // may fall a little short of 1000 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - shownAt, 900ms);
    EXPECT_FALSE(popup().Timer.Enabled());
}

TEST_F(FormattedTextPopup, UntilClosedItStaysAlsoPastAnEarlierTimeLimit) {
    Convert("int x;\n", 1);
    // The first conversion's one-second timer is still running here. The wait of 1600 ms below
    // goes past it, so a timer left running would hide the popup and fail the test.
    Convert("int y;\n", -1);
    EXPECT_FALSE(popup().Timer.Enabled());
    pumpFor(1600ms);
    EXPECT_TRUE(Visible());

    SendMessageA(popup().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); // the close box
    EXPECT_FALSE(Visible());
}

TEST_F(FormattedTextPopup, ClosingEarlyStopsTheTimer) {
    Convert("int x;\n", 10);
    ASSERT_TRUE(popup().Timer.Enabled());
    // The message is sent, not posted, so the close has been handled when the call returns and the
    // state can be checked without pumping.
    SendMessageA(popup().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(popup().Timer.Enabled());
}

TEST_F(FormattedTextPopup, ASecondConversionHidesItAndShowsOnlyTheNewTextForItsOwnTime) {
    Convert("int first;\n", 1);
    pumpFor(600ms);
    ASSERT_TRUE(Visible());
    {
        // Created after the first showing and gone at the end of the block, so it records the
        // second conversion alone. It compares window handles, so the popup has to keep its window
        // across conversions.
        const ShowWindowRecorder recorder(popup().Handle());
        Convert("long second;\n", 1);
        // Hidden first, then shown: a popup that merely changed its text in place would give an
        // empty list. The extra parentheses keep the comma in the braces from splitting the
        // macro's arguments.
        EXPECT_EQ(recorder.Changes(), (std::vector<bool>{false, true}));
    }
    // "long second;" is 12 characters and CR LF adds 2, hence 14.
    EXPECT_EQ(popup().SourceWindow.Text().substr(0, 14), "long second;\r\n");
    EXPECT_EQ(popup().SourceWindow.Text().find("first"), std::string::npos);

    // Past the first conversion's limit, within the second's.
    pumpFor(700ms);
    // About 1300 ms after the first conversion but 700 ms after the second, so only a timer
    // started afresh leaves the popup visible.
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(pumpUntil([&] { return !Visible(); }, 3s));
}

TEST_F(FormattedTextPopup, AFewLinesKeepTheDesignedSizeALongWideTextMakesItAsLargeAsItNeeds) {
    const int designedWidth = popup().Scale(693);
    const int designedHeight = popup().Scale(362);
    EXPECT_EQ(popup().MinClientWidth, designedWidth);
    EXPECT_EQ(popup().MinClientHeight, designedHeight);

    Convert("int x;\nint y;\n", 10);
    EXPECT_EQ(popup().ClientWidth(), designedWidth);
    EXPECT_EQ(popup().ClientHeight(), designedHeight);

    // Wider than the screen: the system's cap on a window's size does not apply.
    Convert(lines(60, "int " + std::string(240, 'w') + ";"), 10);
    // Each line is 4 + 240 + 1 = 245 characters long and there are 60 of them, so both directions
    // outgrow the designed size.
    EXPECT_GT(popup().ClientWidth(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(popup().ClientHeight(), designedHeight);
    RECT edit{};
    GetWindowRect(popup().SourceWindow.Handle(), &edit);
    EXPECT_EQ(edit.right - edit.left, popup().ClientWidth());
    EXPECT_EQ(edit.bottom - edit.top, popup().ClientHeight());

    // A short text after the large one shows that the size is worked out anew for each conversion
    // and can shrink again.
    Convert("int z;\n", 10);
    EXPECT_EQ(popup().ClientWidth(), designedWidth);
    EXPECT_EQ(popup().ClientHeight(), designedHeight);
}

TEST_F(FormattedTextPopup,
       OnAMonitorOfOtherPixelsPerInchTheTextStillFillsItAndItsLeastSizeFollows) {
    Convert("int x;\n", 10);
    const int dpi = popup().Dpi();
    RECT window{};
    GetWindowRect(popup().Handle(), &window);
    const RECT suggested{window.left, window.top, window.left + 1200, window.top + 800};
    // Both halves of wParam carry the new value, one and a half times the old: 96 becomes 144.
    // lParam points to the rectangle the window should take, which must stay alive during the
    // call, as it does because the message is sent.
    SendMessageA(popup().Handle(), WM_DPICHANGED, MAKEWPARAM(dpi * 3 / 2, dpi * 3 / 2),
                 reinterpret_cast<LPARAM>(&suggested));
    // Scale is called again after the message, so the expected least size follows the new pixels
    // per inch.
    EXPECT_EQ(popup().MinClientWidth, popup().Scale(693));
    EXPECT_EQ(popup().MinClientHeight, popup().Scale(362));
    RECT now{}, edit{};
    GetWindowRect(popup().Handle(), &now);
    EXPECT_TRUE(EqualRect(&now, &suggested));
    GetWindowRect(popup().SourceWindow.Handle(), &edit);
    EXPECT_EQ(edit.right - edit.left, popup().ClientWidth());
    EXPECT_EQ(edit.bottom - edit.top, popup().ClientHeight());
}

} // namespace
} // namespace tintwell

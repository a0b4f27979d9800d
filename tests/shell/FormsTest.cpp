// The forms layer in-process: dispatch, close actions, modal display, child notification
// routing, the error display at the window-procedure boundary, menus and the wait cursor.
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/Menu.h"
#include "forms/OwnWindow.h"
#include "forms/Screen.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell::forms {
namespace {

// Windows leaves the numbers from WM_APP up to applications, so no system message can set this
// off. TestForm and CountingWindow both throw on it, which tests the error handling of forms and
// of message windows alike.
constexpr UINT throwMessage = WM_APP + 1;

// A form that logs its hooks in the order they run. A test compares the whole list, so a hook that
// runs twice or too early shows as well as one that is missing.
class TestForm : public TForm {
public:
    explicit TestForm(std::string className = "TTestForm") {
        Params().ClassName = std::move(className);
        Params().Caption = "test";
        Params().Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        Params().ClientWidth = 240;
        Params().ClientHeight = 120;
    }

    TCloseAction closeAction = TCloseAction::Hide;
    std::vector<std::string> events;

protected:
    // The throw comes before TForm sees the message, so it stands for a failing handler. The other
    // messages must go on to TForm, or WM_CLOSE would no longer lead to FormClose.
    void Dispatch(TMessage& m) override {
        if (m.Msg == throwMessage) throw std::runtime_error("handler failed");
        TForm::Dispatch(m);
    }
    void FormCreate() override { events.push_back("create"); }
    void FormShow() override { events.push_back("show"); }
    void FormDestroy() override { events.push_back("destroy"); }
    // Overwrites whatever action the caller proposed with the one the test chose. Closing hides
    // the form unless the test sets closeAction first.
    void FormClose(TCloseAction& action) override {
        events.push_back("close");
        action = closeAction;
    }
};

// Records the notifications routed to it.
class RecordingControl : public TChildControl {
public:
    // The copy is taken before Result is set, so the stored message is the one that came in. The
    // 42 goes back through the reference and lets a test see that the control's answer reached the
    // sender. A pointer in LParam is copied as a pointer only, so its target may be gone later.
    bool HandleNotification(TMessage& m) override {
        messages.push_back(m);
        m.Result = 42;
        return true;
    }
    std::vector<TMessage> messages;
};

class Forms : public ::testing::Test {
protected:
    void SetUp() override {
        Application().Initialize();
        // The handler captures this fixture, and googletest makes a new fixture for each test.
        // TearDown therefore has to take the handler off again, or a later error would write into
        // a destroyed object.
        Application().OnException = [this](std::string_view text) { errors.emplace_back(text); };
    }
    void TearDown() override { Application().OnException = nullptr; }

    std::vector<std::string> errors;
};

TEST_F(Forms, CreatingAndDestroyingRunsTheHooksWhileTheWindowExists) {
    auto form = makeForm<TestForm>();
    // Kept in a local because Handle() is null once the form is destroyed, and IsWindow still
    // needs the old value afterwards.
    const HWND window = form->Handle();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(TForm::FromHandle(window), form.get());
    EXPECT_FALSE(form->Visible());
    form->Show();
    EXPECT_TRUE(form->Visible());
    form->Show(); // already visible: no second FormShow
    form->Hide();
    EXPECT_FALSE(form->Visible());
    form->Destroy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(form->Handle(), nullptr);
    // One "show" for two calls of Show, and no "close": Destroy ends the window without asking
    // FormClose.
    EXPECT_EQ(form->events, (std::vector<std::string>{"create", "show", "destroy"}));
}

TEST_F(Forms, TheClientSizeIsTheDesignedOneScaledToTheScreen) {
    auto form = makeForm<TestForm>();
    // The sizes in Params are scaled when the window is made. At 144 DPI, for example, 240 becomes
    // 360.
    EXPECT_EQ(form->ClientWidth(), form->Scale(240));
    EXPECT_EQ(form->ClientHeight(), form->Scale(120));
    EXPECT_EQ(form->Scale(96), form->Dpi()); // designed in device-independent pixels
    // SetClientSize takes real pixels, unlike Params: 300 comes back as 300 at whatever DPI the
    // screen has.
    form->SetClientSize(300, 200);
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->ClientHeight(), 200);
    EXPECT_NE(form->FontHandle(), nullptr);
}

TEST_F(Forms, AnErrorInAHandlerIsShownAndDoesNotLeaveTheWindowProcedure) {
    auto form = makeForm<TestForm>();
    // A message sent within one thread runs the window procedure before SendMessageA returns, so
    // an exception that got out would surface here. A message whose handler failed is answered
    // with 0.
    const LRESULT result = SendMessageA(form->Handle(), throwMessage, 0, 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(errors, std::vector<std::string>{"handler failed"});
    // The form goes on working.
    SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form->events.back(), "close");
}

TEST_F(Forms, TheCloseActionDecidesWhatClosingDoes) {
    struct Case {
        TCloseAction action;
        bool visibleAfter;
    };
    for (const Case c : {Case{TCloseAction::None, true}, Case{TCloseAction::Hide, false}}) {
        auto form = makeForm<TestForm>();
        form->closeAction = c.action;
        form->Show();
        SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(form->Visible(), c.visibleAfter);
    }
}

TEST_F(Forms, ACloseActionOfFreeDestroysAnApplicationFormLater) {
    // The first form the application creates is its main form, which closing would end.
    if (!Application().MainForm()) Application().CreateForm<TestForm>();
    // The application owns this form, so Free may end the object as soon as messages are
    // processed. Its window handle is copied beforehand, and the reference is not used after
    // ProcessMessages.
    auto& form = Application().CreateForm<TestForm>();
    form.closeAction = TCloseAction::Free;
    const HWND window = form.Handle();
    form.Show();
    form.Close();
    EXPECT_TRUE(IsWindow(window)) << "destroyed inside its own close";
    Application().ProcessMessages();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(Application().Terminated());
}

TEST_F(Forms, AModalFormReturnsItsResultAndReEnablesTheOtherWindows) {
    auto other = makeForm<TestForm>();
    other->Show();
    auto modal = makeForm<TestForm>("TModalTestForm");
    struct Probe {
        HWND other;
        HWND modal;
        // Starts as true so that the test also fails if the timer never ran.
        bool otherEnabledDuring = true;
    } probe{other->Handle(), modal->Handle()};
    // A timer looks at the windows from inside the modal loop, then closes the form.
    SetPropA(modal->Handle(), "probe", &probe);
    // A lambda used as a timer procedure can capture nothing, so the probe travels as a window
    // property. The timer is killed first so that it fires once. WM_CLOSE is posted, not sent, so
    // that the procedure returns before the form starts to close.
    SetTimer(modal->Handle(), 1, 10, [](HWND w, UINT, UINT_PTR id, DWORD) {
        KillTimer(w, id);
        auto* p = static_cast<Probe*>(GetPropA(w, "probe"));
        p->otherEnabledDuring = IsWindowEnabled(p->other) != FALSE;
        PostMessageA(w, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(modal->ShowModal(), mrCancel);
    // The property points to a local variable, so it is removed while both the window and the
    // variable still exist.
    RemovePropA(modal->Handle(), "probe");
    EXPECT_FALSE(probe.otherEnabledDuring);
    EXPECT_TRUE(IsWindowEnabled(other->Handle()));
    EXPECT_FALSE(modal->Visible());

    // A result set by the form itself ends the loop with that result.
    SetTimer(modal->Handle(), 2, 10, [](HWND w, UINT, UINT_PTR id, DWORD) {
        KillTimer(w, id);
        TForm::FromHandle(w)->SetModalResult(mrOk);
        // WM_NULL does nothing itself. It gives the modal loop one more message to come back for,
        // after which it can notice the result just set.
        PostMessageA(w, WM_NULL, 0, 0);
    });
    // The same form is shown modally a second time, so the mrCancel of the first run must not
    // carry over.
    EXPECT_EQ(modal->ShowModal(), mrOk);
}

TEST_F(Forms, NotificationsOfAChildReachItsControlObject) {
    auto form = makeForm<TestForm>();
    RecordingControl control;
    HWND button = CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 50,
                                  20, form->Handle(), nullptr, nullptr, nullptr);
    form->RegisterChild(button, &control);
    // BM_CLICK makes the button send WM_COMMAND to its parent, the form, with BN_CLICKED in the
    // high word. The form finds the control object through the window registered above.
    SendMessageA(button, BM_CLICK, 0, 0);
    ASSERT_EQ(control.messages.size(), 1u);
    EXPECT_EQ(control.messages[0].Msg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(HIWORD(control.messages[0].WParam), BN_CLICKED);

    // Through a container window in between, as for buttons on a panel.
    NMHDR hdr{button, 7, 1234};
    // WParam repeats the header's idFrom, 7, as WM_NOTIFY requires.
    TMessage notify{WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&hdr)};
    EXPECT_TRUE(TForm::RouteFromContainer(button, notify));
    EXPECT_EQ(notify.Result, 42);

    const UINT_PTR timer = TForm::NewControlId();
    form->RegisterTimer(timer, &control);
    // With no timer procedure the tick arrives as WM_TIMER at the form, which has to find the
    // control by the timer's id.
    SetTimer(form->Handle(), timer, 5, nullptr);
    Application().ProcessMessages();
    Sleep(30);
    // Windows makes WM_TIMER when the queue is read, so the sleep only lets the timer fall due and
    // this call delivers it.
    Application().ProcessMessages();
    KillTimer(form->Handle(), timer);
    EXPECT_EQ(control.messages.back().Msg, static_cast<UINT>(WM_TIMER));

    // The control is destroyed before the form at the end of the test, since it was declared
    // later. Its registrations must be gone by then.
    form->UnregisterChild(button);
    form->UnregisterTimer(timer);
    const std::size_t seen = control.messages.size();
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(control.messages.size(), seen);
}

// A window of a class of its own whose messages reach its object once the object is made.
class CountingWindow final : public TMessageWindow {
public:
    CountingWindow() : TMessageWindow("TCountingTestWindow") {}
    // The window is destroyed here and not left to the base destructor, because by then virtual
    // calls no longer reach this class's HandleMessage.
    ~CountingWindow() override { DestroyOwnWindow(); }

private:
    LRESULT HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == throwMessage) throw std::runtime_error("message window failed");
        if (msg == countMessage) return ++seen_;
        return Default(msg, wParam, lParam);
    }

    static constexpr UINT countMessage = WM_APP + 2;
    int seen_ = 0;

public:
    // Asks through the window instead of reading seen_, so the call itself counts: the first
    // returns 1, the second 2.
    int Count() const { return static_cast<int>(SendMessageA(Handle(), countMessage, 0, 0)); }
};

TEST_F(Forms, AMessageWindowsObjectTakesItsMessagesShowsItsErrorsAndGoesWithItsWindow) {
    HWND window = nullptr;
    {
        CountingWindow counting;
        window = counting.Handle();
        ASSERT_TRUE(IsWindow(window));
        EXPECT_EQ(TOwnWindow::FromHandle(window), &counting);
        EXPECT_EQ(counting.Count(), 1);
        EXPECT_EQ(counting.Count(), 2);
        EXPECT_EQ(SendMessageA(window, throwMessage, 0, 0), 0);
        EXPECT_EQ(errors, std::vector<std::string>{"message window failed"});
        // A window of its own can own the clipboard, as the program's clipboard window does.
        ASSERT_TRUE(OpenClipboard(window));
        CloseClipboard();
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(TOwnWindow::FromHandle(window), nullptr);
}

TEST(PopupMenu, ItemsShowTheirCheckMarksAndTheDefaultItemInTheMenu) {
    TPopupMenu menu;
    int clicks = 0;
    // Starts as something other than null, so that the null found after Click can only have come
    // from the handler.
    TObject* sender = &menu;
    TMenuItem& first = menu.Add("&First", [&](TObject* s) {
        ++clicks;
        sender = s;
    });
    menu.Add("-");
    TMenuItem& second = menu.Add("&Second");
    TMenuItem& third = menu.Add("&Third");
    EXPECT_EQ(DefaultMenuItem(menu), nullptr);

    third.SetDefault(true);
    second.SetDefault(true);
    first.SetChecked(true);
    EXPECT_EQ(DefaultMenuItem(menu), &second); // the first in menu order
    // FALSE asks for the item's command, not its position. A Windows menu holds a single default
    // item, although two items here are marked as default.
    EXPECT_EQ(GetMenuDefaultItem(menu.Handle(), FALSE, 0), second.Command());
    EXPECT_TRUE(GetMenuState(menu.Handle(), first.Command(), MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(menu.Handle(), 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(menu.Describe(), "&First * | - | &Second (default) | &Third (default)");

    first.SetChecked(false);
    EXPECT_FALSE(GetMenuState(menu.Handle(), first.Command(), MF_BYCOMMAND) & MF_CHECKED);
    first.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sender, nullptr);
    second.Click(); // no handler
}

TEST(WaitCursor, ShowsTheHourglassAndPutsThePreviousCursorBackOnEveryWayOut) {
    Screen().SetCursor(crIBeam);
    try {
        TWaitCursor wait;
        EXPECT_EQ(Screen().Cursor(), crHourGlass);
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
        { TWaitCursor nested; }
        // The inner cursor puts back what it found, which is the outer hourglass and not the
        // default cursor.
        EXPECT_EQ(Screen().Cursor(), crHourGlass);
        throw std::runtime_error("leaves early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Screen().Cursor(), crIBeam);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_IBEAM));
    // Screen() is shared with other tests, so the cursor is reset for them.
    Screen().SetCursor(crDefault);
}

} // namespace
} // namespace tintwell::forms

// The control wrappers the options panel relies on: clicks raised by the program as by the
// user, radio groups per parent, and the events of list, panel and timer.
#include "PanelSupport.h"
#include "forms/Application.h"
#include "forms/Controls.h"
#include "forms/Form.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace tintwell::forms {
namespace {

using namespace test;

// Puts one form with the wrapped controls on screen and checks which events they raise and where
// they lie. The handlers append a short name to `clicks`, and the fixture shows a new form before
// a test and hands out the names with `TakeClicks`, which empties the list, so an expectation
// covers only what happened since the previous one. Tests act either through the wrappers'
// setters, as the program does, or through window messages sent to the handles, as the user's
// input arrives. The later tests measure placement and fonts, then the end of the windows and the
// timer.
class ControlsForm : public TForm {
public:
    ControlsForm() {
        Params().ClassName = "TControlsTestForm";
        Params().Caption = "controls";
        Params().Style = WS_POPUP | WS_CAPTION;
        Params().ClientWidth = 400;
        Params().ClientHeight = 300;
    }

    TCheckBox Check;
    TPanel Frame;
    TRadioButton First, Second, Third;
    TRadioButton Elsewhere; // on the form: another group
    TListBox List;
    TLabel Label;
    TTimer Timer;
    std::vector<std::string> clicks;

protected:
    void CreateControls() override {
        // The returned handler keeps only the pointer `name`, which stays valid because the
        // callers pass string literals.
        auto record = [this](const char* name) {
            return [this, name](TObject*) { clicks.emplace_back(name); };
        };
        Check.Create(*this, {4, 4, 100, 17}, "&Check");
        Check.OnClick = record("check");
        Frame.Create(*this, {4, 30, 200, 80}, "");
        // Places inside the frame count from the frame's corner: Second, at (0, 20) in a frame at
        // (4, 30), lies at (4, 50) on the form. First starts checked, so checking a sibling has
        // something to uncheck.
        First.Create(Frame, {0, 0, 100, 17}, "First", true);
        Second.Create(Frame, {0, 20, 100, 17}, "Second");
        Third.Create(Frame, {0, 40, 100, 17}, "Third");
        // Handlers are set after creation, so the initial check of First leaves no name in
        // `clicks`.
        First.OnClick = record("first");
        Second.OnClick = record("second");
        Third.OnClick = record("third");
        Frame.OnClick = record("frame");
        Elsewhere.Create(*this, {220, 30, 100, 17}, "Elsewhere", true);
        Elsewhere.OnClick = record("elsewhere");
        List.Create(*this, {4, 120, 100, 100}, 17);
        for (const char* item : {"a", "b", "c"})
            List.AddItem(item);
        List.OnClick = record("list");
        // Designed at 4 by 4, far too small for the caption, so the label has to grow by itself.
        Label.Create(*this, {220, 120, 4, 4}, "A caption wider than its design");
        Timer.Create(*this, 50, false);
        Timer.OnTimer = record("timer");
    }
};

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        Application().Initialize();
        form_ = makeForm<ControlsForm>();
        form_->Show();
    }
    std::vector<std::string> TakeClicks() { return std::exchange(form_->clicks, {}); }

    TFormPtr<ControlsForm> form_;
};

using Clicks = std::vector<std::string>;

TEST_F(Controls, ACheckBoxRaisesItsClickWhenTheProgramOrTheUserChangesIt) {
    ControlsForm& f = *form_;
    f.Check.SetChecked(true);
    EXPECT_TRUE(f.Check.Checked());
    EXPECT_EQ(TakeClicks(), Clicks{"check"});
    f.Check.SetChecked(true); // no change, no click
    EXPECT_EQ(TakeClicks(), Clicks{});
    // This click unchecks the box and still raises the event, unlike unchecking a radio button.
    clickButton(f.Check);
    EXPECT_FALSE(f.Check.Checked());
    EXPECT_EQ(TakeClicks(), Clicks{"check"});
}

TEST_F(Controls, CheckingARadioButtonUnchecksItsSiblingsAndRaisesOnlyItsOwnClick) {
    ControlsForm& f = *form_;
    // First was checked until now; its silent unchecking must not add "first" to the list.
    f.Second.SetChecked(true);
    EXPECT_EQ(TakeClicks(), Clicks{"second"});
    EXPECT_FALSE(f.First.Checked());
    EXPECT_TRUE(f.Second.Checked());
    EXPECT_TRUE(f.Elsewhere.Checked()) << "another parent is another group";

    clickButton(f.Third);
    EXPECT_EQ(TakeClicks(), Clicks{"third"});
    EXPECT_FALSE(f.Second.Checked());
    EXPECT_TRUE(f.Third.Checked());

    clickButton(f.Third); // already checked
    f.Third.SetChecked(true);
    EXPECT_EQ(TakeClicks(), Clicks{});
    f.Third.SetChecked(false); // unchecking raises nothing
    EXPECT_EQ(TakeClicks(), Clicks{});
    EXPECT_FALSE(f.Third.Checked());
}

TEST_F(Controls, AListRaisesItsClickForTheUsersChoiceOnly) {
    ControlsForm& f = *form_;
    f.List.SetItemIndex(2);
    EXPECT_EQ(f.List.ItemIndex(), 2);
    EXPECT_EQ(TakeClicks(), Clicks{});
    // The selection moves from 2 to 1, so the click is a real change of choice.
    clickListItem(f.List, 1);
    EXPECT_EQ(f.List.ItemIndex(), 1);
    EXPECT_EQ(TakeClicks(), Clicks{"list"});
}

TEST_F(Controls, APanelIsClickedWhenTheButtonIsPressedAndReleasedOverIt) {
    ControlsForm& f = *form_;
    clickPanel(f.Frame);
    EXPECT_EQ(TakeClicks(), Clicks{"frame"});
    // The press lands inside the frame, but the release at x = -20 lies left of it, so the pair
    // makes no click.
    SendMessageA(f.Frame.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageA(f.Frame.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(-20, 4)); // released outside
    EXPECT_EQ(TakeClicks(), Clicks{});
}

// The size of a label's caption in the form's font.
SIZE captionSize(ControlsForm& f) {
    HDC dc = GetDC(f.Label.Handle());
    // A device context starts with the system font; without this the caption would be measured in
    // a font other than the form's. The font is fetched at the call, so after a change of DPI the
    // result follows the new one.
    SelectObject(dc, f.FontHandle());
    SIZE text{};
    const std::string caption = f.Label.Caption();
    GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    ReleaseDC(f.Label.Handle(), dc);
    return text;
}

TEST_F(Controls, ALabelGrowsToShowItsWholeCaption) {
    ControlsForm& f = *form_;
    const SIZE text = captionSize(f);
    RECT rc{};
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    GetClientRect(f.Label.Handle(), &rc);
    EXPECT_GE(rc.right, text.cx);
    EXPECT_GE(rc.bottom, text.cy);
}

// Where a control lies on the form, and the character height of its font.
struct Shown {
    RECT rect;
    LONG fontHeight;

    bool operator==(const Shown& other) const {
        return EqualRect(&rect, &other.rect) && fontHeight == other.fontHeight;
    }
};

Shown shown(const TForm& form, const TControl& control) {
    Shown s{};
    GetWindowRect(control.Handle(), &s.rect);
    // Converts both corners from screen to form coordinates, treating the RECT as two POINTs. A
    // control inside the frame is thus also measured from the form, not from its parent.
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&s.rect), 2);
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control.Handle(), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    s.fontHeight = font.lfHeight;
    return s;
}

TEST_F(Controls, ANewDpiPlacesEveryControlAgainWithItsFontInTheSuggestedWindowRectangle) {
    ControlsForm& f = *form_;
    const std::vector<const TControl*> controls{&f.Check,     &f.Frame, &f.Second,
                                                &f.Elsewhere, &f.List,  &f.Label};
    std::vector<Shown> before;
    for (const TControl* control : controls)
        before.push_back(shown(f, *control));
    const int dpi = f.Dpi();
    RECT window{};
    GetWindowRect(f.Handle(), &window);

    // Moved by (10, 20) and sized 700 by 500, which is not twice the old window, so a form that
    // computed its own rectangle instead of taking this one would fail.
    const RECT suggested{window.left + 10, window.top + 20, window.left + 10 + 700,
                         window.top + 20 + 500};
    // SendMessage returns after the form has handled the change, so the pointer to the local
    // rectangle stays valid and the checks below see the new layout.
    SendMessageA(f.Handle(), WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(f.Dpi(), 2 * dpi);
    RECT now{};
    GetWindowRect(f.Handle(), &now);
    EXPECT_TRUE(EqualRect(&now, &suggested));
    // Every control at its designed place and size, scaled: a radio button in a frame as
    // well; each font twice as high.
    const Shown second = shown(f, f.Second);
    // Scale already uses the new DPI: with 96 doubled to 192, left 4 becomes 8 and top 50 becomes
    // 100.
    EXPECT_EQ(second.rect.left, f.Scale(4 + 0));
    EXPECT_EQ(second.rect.top, f.Scale(30 + 20));
    EXPECT_EQ(second.rect.right - second.rect.left, f.Scale(100));
    EXPECT_EQ(second.rect.bottom - second.rect.top, f.Scale(17));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Shown after = shown(f, *controls[i]);
        SCOPED_TRACE(controls[i]->Caption());
        EXPECT_EQ(after.rect.left, 2 * before[i].rect.left);
        EXPECT_EQ(after.rect.top, 2 * before[i].rect.top);
        EXPECT_EQ(after.fontHeight, 2 * before[i].fontHeight);
        // The label's size comes from its text measured in the new font, which need not be exactly
        // twice as wide, so only its position is compared.
        if (controls[i] != &f.Label) {
            EXPECT_EQ(after.rect.right, 2 * before[i].rect.right);
            EXPECT_EQ(after.rect.bottom, 2 * before[i].rect.bottom);
        }
    }
    // Resizing a list box does not change the height of its items, so that has to be set for the
    // new DPI as well.
    EXPECT_EQ(SendMessageA(f.List.Handle(), LB_GETITEMHEIGHT, 0, 0), f.Scale(17));
    // The label grew again to its caption in the larger font.
    const Shown label = shown(f, f.Label);
    EXPECT_GE(label.rect.right - label.rect.left, captionSize(f).cx);

    // Back on the first monitor, everything lies as it did.
    SendMessageA(f.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&window));
    // Exact equality includes the label, which must shrink back rather than keep the width it grew
    // to.
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(shown(f, *controls[i]), before[i]) << controls[i]->Caption();
}

TEST_F(Controls, AControlForgetsItsWindowWhenTheFormTakesItAndLeavesOtherWindowsAlone) {
    // Controls that outlive their form's window, as members of a form that is destroyed
    // before its object goes.
    auto form = makeForm<ControlsForm>();
    // Without a handle here, the null checks after Destroy would prove nothing.
    ASSERT_NE(form->Check.Handle(), nullptr);
    ASSERT_NE(form->First.Handle(), nullptr);
    form->Destroy();
    EXPECT_EQ(form->Check.Handle(), nullptr);
    EXPECT_EQ(form->First.Handle(), nullptr) << "a control inside a frame panel";
    EXPECT_EQ(form->Frame.Handle(), nullptr);

    // A window made now may get a handle the controls had: the controls' end leaves it.
    std::vector<HWND> others;
    // Windows may reuse a freed handle value but does not promise to; eight windows make it
    // likelier.
    for (int i = 0; i < 8; ++i)
        others.push_back(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                         nullptr, nullptr));
    // Runs the controls' destructors, long after their windows went; one that still destroyed its
    // old handle could hit a window made above.
    form.reset();
    for (HWND other : others) {
        EXPECT_TRUE(IsWindow(other));
        DestroyWindow(other);
    }
}

TEST_F(Controls, ATimerRunsOnlyWhileEnabled) {
    ControlsForm& f = *form_;
    // Three times the timer's interval of 50, so a timer running from the start would show.
    pumpFor(150ms);
    EXPECT_EQ(TakeClicks(), Clicks{});
    f.Timer.SetEnabled(true);
    // Looks at `clicks` without emptying it and returns at the first tick; the two seconds are
    // only the limit.
    EXPECT_TRUE(pumpUntil([&] { return !f.clicks.empty(); }, 2s));
    f.Timer.SetEnabled(false);
    // A timer message already in the queue survives the stopping of its timer. It is handled here
    // and its name thrown away, so a name recorded in the next 150 ms means that the timer still
    // runs.
    pumpFor(20ms);
    TakeClicks();
    pumpFor(150ms);
    EXPECT_EQ(TakeClicks(), Clicks{});
}

} // namespace
} // namespace tintwell::forms

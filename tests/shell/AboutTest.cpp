// The About box in-process: what it shows, where, how it closes, and how it follows the DPI.
#include "Aboutform.h"
#include "Version.h"
#include "WindowLayout.h"
#include "forms/Application.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell {
namespace {

using namespace forms;

// Gives the icon's width in pixels, or 0 if it cannot be read. GetIconInfo hands out new bitmaps
// that the caller must delete, and a monochrome icon has no colour bitmap, so the mask, equally
// wide, is measured instead.
int iconWidth(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// Gives each test a fresh box and fails the test at its end if the application reported an
// exception meanwhile, even when the test's own checks passed.
class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        Application().Initialize();
        Application().OnException = [this](std::string_view text) { errors.emplace_back(text); };
        about_ = makeForm<TAbout>();
    }
    void TearDown() override {
        // The form goes first, while the handler is still set, so that an exception reported
        // during its destruction is collected too. The handler captures this fixture and must be
        // cleared before the fixture is gone.
        about_.reset();
        Application().OnException = nullptr;
        // front() is evaluated only when the check fails, so it is not called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    std::vector<std::string> errors;
    TFormPtr<TAbout> about_;
};

TEST_F(AboutBox, ShowsTheProgramCentredInAFixedFrame) {
    TAbout& about = *about_;
    about.Show();
    char caption[32] = {};
    GetWindowTextA(about.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "About Tintwell");
    const auto style = GetWindowLongPtrA(about.Handle(), GWL_STYLE);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));

    RECT rc{};
    GetWindowRect(about.Handle(), &rc);
    // One pixel of tolerance, since halving an odd sum or screen size rounds.
    EXPECT_NEAR((rc.left + rc.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((rc.top + rc.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

    // Name and version as the program's version resource gives them.
    EXPECT_EQ(about.ProductName.Caption(), "Tintwell");
    EXPECT_EQ(about.Version.Caption(), std::string("Version ") + TINTWELL_VERSION_STRING);
    EXPECT_FALSE(about.Contact.Caption().empty());
    EXPECT_NE(about.Rights.Caption().find("Copyright"), std::string::npos);
    EXPECT_NE(about.Notices.Caption().find("THIRD-PARTY-NOTICES.txt"), std::string::npos);
    EXPECT_EQ(about.OkButton.Caption(), "OK");
    // The program's icon, drawn for the size it is shown at.
    EXPECT_EQ(iconWidth(about.ProgramIcon.IconHandle()), about.Scale(32));
    // Asks the control itself which icon it holds, so a new icon that never reached the window
    // would show up here.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(about.ProgramIcon.Handle(), STM_GETICON, 0, 0)),
              about.ProgramIcon.IconHandle());
}

TEST_F(AboutBox, OnAMonitorOfTwiceThePixelsPerInchItIsTwiceAsLargeWithAnIconDrawnForThatSize) {
    TAbout& about = *about_;
    about.Show();
    const int dpi = about.Dpi();
    RECT button{}, window{};
    GetClientRect(about.OkButton.Handle(), &button);
    GetWindowRect(about.Handle(), &window);
    const int width = about.ClientWidth(), height = about.ClientHeight();
    // The frame stays as the system draws it in this process; the client area doubles.
    const RECT suggested{window.left, window.top, window.right + width, window.bottom + height};
    // WM_DPICHANGED carries the new DPI in both words of wParam and a pointer to the suggested
    // window rectangle in lParam. Sending rather than posting keeps that local rectangle alive
    // while it is used and has the new layout done before the checks.
    SendMessageA(about.Handle(), WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi),
                 reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(about.ClientWidth(), 2 * width);
    EXPECT_EQ(about.ClientHeight(), 2 * height);
    RECT larger{};
    GetClientRect(about.OkButton.Handle(), &larger);
    EXPECT_EQ(larger.right, 2 * button.right);
    EXPECT_EQ(larger.bottom, 2 * button.bottom);
    // dpi is still the value from before the change: at 96 the icon must go from 32 to 64 pixels.
    EXPECT_EQ(iconWidth(about.ProgramIcon.IconHandle()), 2 * forms::ScaleDips(32, dpi));
    EXPECT_EQ(test::listed(test::layoutFaults(about.Handle())), "");
    EXPECT_EQ(test::listed(test::captionFaults(about.Handle())), "");
}

TEST_F(AboutBox, OkClosesItWithItsResultAndEscapeCancels) {
    // Posted before ShowModal, which returns only once the box closes; the click waits in the
    // queue until the modal loop fetches it. Sent, it would be handled before the loop began.
    PostMessageA(about_->OkButton.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(about_->ShowModal(), mrOk);
    EXPECT_FALSE(about_->Visible());

    PostMessageA(about_->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(about_->ShowModal(), mrCancel);
    EXPECT_FALSE(about_->Visible());
}

} // namespace
} // namespace tintwell

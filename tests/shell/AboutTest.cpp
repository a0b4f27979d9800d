// The About box in-process: what it shows, where, and how it closes.
#include "Aboutform.h"
#include "Version.h"
#include "forms/Application.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell {
namespace {

using namespace forms;

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        Application().Initialize();
        Application().OnException = [this](std::string_view text) { errors.emplace_back(text); };
        about_ = makeForm<TAbout>();
    }
    void TearDown() override {
        about_.reset();
        Application().OnException = nullptr;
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
    EXPECT_NEAR((rc.left + rc.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((rc.top + rc.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

    // Name and version as the program's version resource gives them.
    EXPECT_EQ(about.ProductName.Caption(), "Tintwell");
    EXPECT_EQ(about.Version.Caption(), std::string("Version ") + TINTWELL_VERSION_STRING);
    EXPECT_FALSE(about.Contact.Caption().empty());
    EXPECT_NE(about.Rights.Caption().find("Copyright"), std::string::npos);
    EXPECT_EQ(about.OkButton.Caption(), "OK");
    EXPECT_EQ(about.ProgramIcon.IconHandle(), Application().Icon().Handle());
    EXPECT_NE(SendMessageA(about.ProgramIcon.Handle(), STM_GETICON, 0, 0), 0);
}

TEST_F(AboutBox, OkClosesItWithItsResultAndEscapeCancels) {
    PostMessageA(about_->OkButton.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(about_->ShowModal(), mrOk);
    EXPECT_FALSE(about_->Visible());

    PostMessageA(about_->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(about_->ShowModal(), mrCancel);
    EXPECT_FALSE(about_->Visible());
}

} // namespace
} // namespace tintwell

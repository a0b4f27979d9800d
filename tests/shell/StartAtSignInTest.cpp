// "Start when I sign in" in-process: the panel's check box and the menu item write and remove
// the program's Run value, and show what the registry holds whenever they are opened.
#include "PanelSupport.h"
#include "RunValue.h"
#include "settings/RunAtSignIn.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace tintwell {
namespace {

using namespace test;

const std::wstring anotherCopy = L"\"C:\\Old\\Tintwell\\Tintwell.exe\"";

class StartAtSignIn : public PanelTestBase {
protected:
    // What turning it on writes: this program's path, quoted.
    const std::wstring ours = quoted(settings::RunAtSignIn::RunningProgramPath());
    RunValueReset runValue_;
};

TEST_F(StartAtSignIn, TheCheckBoxWritesTheProgramsQuotedPathAndRemovesIt) {
    TControlPanel& panel = Open();
    EXPECT_FALSE(panel.StartAtSignIn.Checked());
    clickButton(panel.StartAtSignIn);
    EXPECT_EQ(storedRunValue(), ours);
    EXPECT_TRUE(panel.StartAtSignIn.Checked());
    EXPECT_TRUE(program().StartAtSignInMnu.Checked());

    clickButton(panel.StartAtSignIn);
    EXPECT_EQ(storedRunValue(), std::nullopt);
    EXPECT_FALSE(panel.StartAtSignIn.Checked());
    EXPECT_FALSE(program().StartAtSignInMnu.Checked());
}

TEST_F(StartAtSignIn, AValueForAnotherPathShowsAsOffAndIsReplacedWhenTurnedOn) {
    ASSERT_TRUE(storeRunValue(anotherCopy));
    TControlPanel& panel = Open();
    EXPECT_FALSE(panel.StartAtSignIn.Checked());
    clickButton(panel.StartAtSignIn);
    EXPECT_EQ(storedRunValue(), ours);
    EXPECT_TRUE(panel.StartAtSignIn.Checked());
}

TEST_F(StartAtSignIn, ThePanelShowsWhatTheRegistryHoldsEachTimeItOpensAndWhenTheMenuChangesIt) {
    TControlPanel& panel = Open();
    EXPECT_FALSE(panel.StartAtSignIn.Checked());
    // Other programs change the value while the panel is closed.
    const struct {
        std::optional<std::wstring> value;
        bool shown;
    } cases[] = {{ours, true}, {anotherCopy, false}, {ours, true}, {std::nullopt, false}};
    for (const auto& c : cases) {
        panel.Hide();
        if (c.value)
            ASSERT_TRUE(storeRunValue(*c.value));
        else
            removeRunValue();
        panel.Show();
        EXPECT_EQ(panel.StartAtSignIn.Checked(), c.shown);
        EXPECT_EQ(storedRunValue(), c.value) << "showing it changed the value";
    }
    // The menu item, while the panel is open.
    program().StartAtSignInMnuClick(nullptr);
    EXPECT_EQ(storedRunValue(), ours);
    EXPECT_TRUE(panel.StartAtSignIn.Checked());
}

TEST_F(StartAtSignIn, TheCheckBoxShowsWhatIsInForceWhenTheOwnerRefuses) {
    TControlPanel& panel = Open();
    bool asked = false;
    panel.OnStartAtSignInChange = [&asked](bool on) {
        asked = on;
        return false;
    };
    clickButton(panel.StartAtSignIn);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(panel.StartAtSignIn.Checked());
    EXPECT_EQ(storedRunValue(), std::nullopt);
}

} // namespace
} // namespace tintwell

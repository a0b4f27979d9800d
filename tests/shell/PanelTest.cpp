// The options panel in-process: its first show, the element list, the colour panels, the
// attribute boxes, the sample and its caret, the feedback and timing controls.
#include "Ctrlpanel.h"
#include "PanelSupport.h"
#include "TestSupport.h"
#include "core/Style.h"
#include "forms/Application.h"

#include <commctrl.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tintwell {
namespace {

using namespace forms;
using namespace test;

// The sample as the version-1 rich edit shows it: CR LF line ends, where loading the
// RTF drops the very last one.
bool showsSample(const std::string& shown, std::string_view sample) {
    const std::string full = withCrLf(sample);
    return shown == full || shown == full.substr(0, full.size() - 2);
}

TEST(PanelSamples, TheCaretTakesTheLetterOnItsLeftAndNormalWhereThereIsNone) {
    const std::string_view map = "PK\r\n#x\r\n";
    const struct {
        int caret;
        Element expected;
    } cases[] = {
        {-1, Element::Normal}, // before the text
        {0, Element::Normal},  // nothing on the left
        {1, Element::Pragma},  // the first letter
        {2, Element::Keyword}, // the last letter of a line
        {3, Element::Normal},  // a carriage return
        {4, Element::Normal},  // a line feed
        {5, Element::Numbers}, // the first letter of the next line
        {6, Element::Normal},  // not a letter code
        {8, Element::Normal},  // the map's last position
        {9, Element::Normal},  // past the map
        {1000, Element::Normal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TControlPanel::ElementAtCaret(map, c.caret), c.expected) << "caret " << c.caret;
}

class OptionsPanel : public PanelTestBase {
protected:
    // The captions of the sixteen colour panels, "FG" or empty.
    std::vector<std::string> Markers() const {
        std::vector<std::string> captions;
        for (TPanel* panel : program_->Panel().ColorPanels)
            captions.push_back(panel ? panel->Caption() : "(none)");
        return captions;
    }
    static std::vector<std::string> MarkerOn(int tag) {
        std::vector<std::string> captions(16);
        captions[static_cast<std::size_t>(tag)] = "FG";
        return captions;
    }
};

TEST_F(OptionsPanel, TheFirstShowWithoutStoredSettingsShowsNormalAndTheDefaults) {
    TControlPanel& panel = Open();

    char caption[32] = {};
    GetWindowTextA(panel.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Tintwell");
    EXPECT_EQ(panel.ClientWidth(), panel.Scale(563));
    EXPECT_EQ(panel.ClientHeight(), panel.Scale(538));

    EXPECT_EQ(panel.Element.ItemIndex(), 0);
    EXPECT_EQ(panel.Element.Count(), 6);
    EXPECT_EQ(panel.Element.Item(5), "Pragma");
    EXPECT_EQ(panel.CurrentElement, Element::Normal);
    EXPECT_EQ(Markers(), MarkerOn(0));
    EXPECT_FALSE(panel.Bold.Checked());
    EXPECT_FALSE(panel.Italic.Checked());
    EXPECT_FALSE(panel.Underline.Checked());

    EXPECT_TRUE(panel.CppSource.Checked());
    EXPECT_FALSE(panel.DelphiSource.Checked());
    EXPECT_TRUE(showsSample(panel.SourceWindow.Text(), cppSample));

    EXPECT_FALSE(panel.NoFeedback.Checked());
    EXPECT_TRUE(panel.Beep.Checked());
    EXPECT_FALSE(panel.ShowFormattedText.Checked());
    EXPECT_TRUE(panel.ForNSeconds.Checked());
    EXPECT_FALSE(panel.UntilUserClosesIt.Checked());
    EXPECT_EQ(panel.ShowTime.Position(), 10);
    EXPECT_EQ(panel.ShowTimeEdit.Text(), "10");
    EXPECT_FALSE(panel.FormattedTextOptionsPnl.Enabled());
    EXPECT_FALSE(panel.ShowTimeEdit.Enabled());

    clickListItem(panel.Element, 1); // Keyword
    EXPECT_EQ(panel.CurrentElement, Element::Keyword);
    EXPECT_TRUE(panel.Bold.Checked());
    EXPECT_FALSE(panel.Italic.Checked());
    EXPECT_EQ(Markers(), MarkerOn(0));

    clickListItem(panel.Element, 4); // Comment: navy italics
    EXPECT_EQ(panel.CurrentElement, Element::Comment);
    EXPECT_FALSE(panel.Bold.Checked());
    EXPECT_TRUE(panel.Italic.Checked());
    EXPECT_EQ(Markers(), MarkerOn(4));
    // Looking changed nothing.
    EXPECT_EQ(style(), defaultStyle);
    EXPECT_EQ(panel.EditedStyle(), defaultStyle);
}

TEST_F(OptionsPanel, TheLabelsMnemonicsFocusTheControlsTheyName) {
    TControlPanel& panel = Open();
    const struct {
        char key;
        const TControl& control;
    } cases[] = {{'e', panel.Element}, {'t', panel.Bold}, {'e', panel.Element}};
    for (const auto& c : cases) {
        MSG alt{panel.Handle(), WM_SYSCHAR, static_cast<WPARAM>(c.key), 0x20000000, 0, {}};
        TApplication::DispatchOne(alt);
        EXPECT_EQ(GetFocus(), c.control.Handle()) << c.key;
    }
}

TEST_F(OptionsPanel, TheFeedbackOptionsItIsGivenSetTheFeedbackAndTimingControls) {
    TControlPanel& panel = Open();
    settings::Options options;
    options.feedback = FeedbackKind::ShowFormattedText;
    options.timedShow = 0;
    options.showTimeSeconds = 42;
    panel.Edit(defaultStyle, options);

    EXPECT_TRUE(panel.ShowFormattedText.Checked());
    EXPECT_FALSE(panel.Beep.Checked());
    EXPECT_TRUE(panel.UntilUserClosesIt.Checked());
    EXPECT_FALSE(panel.ForNSeconds.Checked());
    EXPECT_EQ(panel.ShowTime.Position(), 42);
    EXPECT_EQ(panel.ShowTimeEdit.Text(), "42");
    EXPECT_TRUE(panel.FormattedTextOptionsPnl.Enabled());
    EXPECT_EQ(panel.EditedOptions(), options);
}

TEST_F(OptionsPanel, TheColourPanelsLieInAGridOfFourByFourWithAMarkerColourThatReadsOnThem) {
    TControlPanel& panel = Open();
    const TColor colours[16] = {clWindowText, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                clTeal,       clGray,    clSilver, clRed,   clLime, clYellow,
                                clBlue,       clFuchsia, clAqua,   clWhite};
    // The marker on each: the complementary colour (the first panel's follows the desktop's
    // window-text colour).
    const std::uint32_t windowText = GetSysColor(COLOR_WINDOWTEXT);
    const std::uint32_t markers[16] = {windowText ^ 0xFFFFFFu,
                                       0xFFFF7F,
                                       0xFF7FFF,
                                       0xFF7F7F,
                                       0x7FFFFF,
                                       0x7FFF7F,
                                       0x7F7FFF,
                                       0x7F7F7F,
                                       0x3F3F3F,
                                       0xFFFF00,
                                       0xFF00FF,
                                       0xFF0000,
                                       0x00FFFF,
                                       0x00FF00,
                                       0x0000FF,
                                       0x000000};
    // Where each lies: in rows of four, left to right, top to bottom, all the same size, each
    // beside and below its neighbours without overlapping them.
    RECT places[16]{};
    for (int tag = 0; tag < 16; ++tag) {
        const TPanel* colourPanel = panel.ColorPanels[static_cast<std::size_t>(tag)];
        ASSERT_NE(colourPanel, nullptr) << tag;
        EXPECT_EQ(colourPanel->Tag, tag);
        EXPECT_EQ(colourPanel->Color(), colours[tag]) << tag;
        EXPECT_EQ(static_cast<std::uint32_t>(colourPanel->FontColor()), markers[tag]) << tag;
        RECT& place = places[tag];
        GetWindowRect(colourPanel->Handle(), &place);
        MapWindowPoints(nullptr, panel.Handle(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.right - place.left, places[0].right - places[0].left) << tag;
        EXPECT_EQ(place.bottom - place.top, places[0].bottom - places[0].top) << tag;
        if (tag % 4 != 0) {
            EXPECT_EQ(place.top, places[tag - 1].top) << tag;
            EXPECT_GT(place.left, places[tag - 1].right) << tag;
        }
        if (tag >= 4) {
            EXPECT_EQ(place.left, places[tag - 4].left) << tag;
            EXPECT_GT(place.top, places[tag - 4].bottom) << tag;
        }
    }
    // The grid lies beside the element list and above the sample.
    RECT list{}, sample{};
    GetWindowRect(panel.Element.Handle(), &list);
    GetWindowRect(panel.SourceWindow.Handle(), &sample);
    MapWindowPoints(nullptr, panel.Handle(), reinterpret_cast<POINT*>(&list), 2);
    MapWindowPoints(nullptr, panel.Handle(), reinterpret_cast<POINT*>(&sample), 2);
    EXPECT_GT(places[0].left, list.right);
    EXPECT_LT(places[15].bottom, sample.top);
    EXPECT_EQ(panel.PanelIndexOfColor(clBlue), 12);
    EXPECT_EQ(panel.PanelIndexOfColor(0x123456), -1);
    // The window-text colour's RGB value finds the first panel, whatever the desktop's scheme.
    EXPECT_EQ(panel.PanelIndexOfColor(static_cast<TColor>(windowText)), 0);
}

TEST_F(OptionsPanel, ClickingThePanelThatCarriesTheMarkerChangesNothingAndDoesNotRender) {
    TControlPanel& panel = Open();
    const int keyword = positionOf(panel.SourceWindow, "void");
    // Changed in the control only: a new rendering of the sample takes it away.
    underlineShown(panel.SourceWindow, keyword);

    clickPanel(panel.Panel1);
    EXPECT_EQ(style()[Element::Normal].color, clWindowText);
    EXPECT_EQ(Markers(), MarkerOn(0));
    EXPECT_TRUE(charFormatAt(panel.SourceWindow, keyword).underline) << "rendered again";

    clickPanel(panel.Panel2); // a real change renders
    EXPECT_EQ(style()[Element::Normal].color, clMaroon);
    EXPECT_EQ(Markers(), MarkerOn(1));
    EXPECT_FALSE(charFormatAt(panel.SourceWindow, keyword).underline);
    EXPECT_EQ(charFormatAt(panel.SourceWindow, positionOf(panel.SourceWindow, "Foo(")).color,
              COLORREF{0x000080});
}

TEST_F(OptionsPanel, Panel10LeavesRedNumbersAloneAndPanel13MakesThemBlue) {
    TControlPanel& panel = Open();
    clickListItem(panel.Element, 2); // Numbers
    EXPECT_EQ(Markers(), MarkerOn(9));
    const int number = positionOf(panel.SourceWindow, "88");
    underlineShown(panel.SourceWindow, number); // goes when the sample is rendered again

    clickPanel(panel.Panel10);
    EXPECT_EQ(style()[Element::Numbers].color, clRed);
    EXPECT_EQ(Markers(), MarkerOn(9));
    EXPECT_TRUE(charFormatAt(panel.SourceWindow, number).underline) << "rendered again";

    clickPanel(panel.Panel13);
    EXPECT_EQ(style()[Element::Numbers].color, clBlue);
    EXPECT_EQ(Markers(), MarkerOn(12));
    const CharFormat shown = charFormatAt(panel.SourceWindow, number);
    EXPECT_EQ(shown.color, COLORREF{0xFF0000});
    EXPECT_FALSE(shown.underline);
    EXPECT_EQ(charFormatAt(panel.SourceWindow, positionOf(panel.SourceWindow, "0xF00")).color,
              COLORREF{0xFF0000});
}

TEST_F(OptionsPanel, EachAttributeBoxStoresItsByteAndRendersTheSampleWithTheCaretKept) {
    TControlPanel& panel = Open();
    clickListItem(panel.Element, 3); // Text
    const int text = positionOf(panel.SourceWindow, "\"text\"");
    const struct {
        TCheckBox& box;
        std::uint8_t ElementFormat::*byte;
        bool CharFormat::*shown;
    } boxes[] = {
        {panel.Bold, &ElementFormat::bold, &CharFormat::bold},
        {panel.Italic, &ElementFormat::italic, &CharFormat::italic},
        {panel.Underline, &ElementFormat::underline, &CharFormat::underline},
    };
    for (const auto& b : boxes) {
        clickButton(b.box);
        EXPECT_TRUE(b.box.Checked());
        EXPECT_EQ(style()[Element::Text].*b.byte, 1);
        EXPECT_TRUE(charFormatAt(panel.SourceWindow, text).*b.shown);
        clickButton(b.box);
        EXPECT_EQ(style()[Element::Text].*b.byte, 0);
        EXPECT_FALSE(charFormatAt(panel.SourceWindow, text).*b.shown);
    }
    EXPECT_EQ(panel.CurrentElement, Element::Text);

    // The caret stays where it was, and the element under it becomes current again.
    clickIntoText(panel.SourceWindow, 16); // after the "v" of void
    ASSERT_EQ(panel.CurrentElement, Element::Keyword);
    clickButton(panel.Underline);
    EXPECT_EQ(style()[Element::Keyword].underline, 1);
    EXPECT_EQ(panel.SourceWindow.SelStart(), 16);
    EXPECT_EQ(panel.CurrentElement, Element::Keyword);
    EXPECT_TRUE(charFormatAt(panel.SourceWindow, 15).underline);
}

TEST_F(OptionsPanel, TheSampleButtonsChooseTheSampleAndLeaveTheLanguageAlone) {
    TControlPanel& panel = Open();
    const std::string menu = program().TrayMenu.Describe();
    clickButton(panel.DelphiSource);
    EXPECT_TRUE(panel.DelphiSource.Checked());
    EXPECT_FALSE(panel.CppSource.Checked());
    EXPECT_TRUE(showsSample(panel.SourceWindow.Text(), delphiSample));
    EXPECT_EQ(program().Settings().language, Language::Cpp);
    EXPECT_EQ(program().TrayMenu.Describe(), menu);

    clickButton(panel.CppSource);
    EXPECT_TRUE(showsSample(panel.SourceWindow.Text(), cppSample));

    // A show picks the sample of the Language, whatever was chosen before.
    clickButton(panel.DelphiSource);
    panel.Hide();
    panel.Show();
    EXPECT_TRUE(panel.CppSource.Checked());
    EXPECT_TRUE(showsSample(panel.SourceWindow.Text(), cppSample));
    panel.Hide();
    program().SetLanguage(Language::Delphi);
    panel.Show();
    EXPECT_TRUE(panel.DelphiSource.Checked());
    EXPECT_TRUE(showsSample(panel.SourceWindow.Text(), delphiSample));
}

TEST_F(OptionsPanel, ClickingIntoTheSampleSelectsTheElementUnderTheCaret) {
    TControlPanel& panel = Open();
    const struct {
        bool delphi;
        int position;
        Element expected;
    } cases[] = {
        {false, 16, Element::Keyword},  // after the "v" of void
        {false, 15, Element::Normal},   // the start of the third line: a line feed on the left
        {false, 63, Element::Numbers},  // right after 88
        {false, 5, Element::Pragma},    // inside #define
        {false, 88, Element::Text},     // inside "text"
        {false, 100, Element::Comment}, // inside the comment
        {true, 94, Element::Numbers},   // right after 42
        {true, 130, Element::Text},     // inside 'text'
        {true, 4, Element::Pragma},
    };
    for (const auto& c : cases) {
        clickButton(c.delphi ? panel.DelphiSource : panel.CppSource);
        clickIntoText(panel.SourceWindow, c.position);
        ASSERT_EQ(panel.SourceWindow.SelStart(), c.position);
        EXPECT_EQ(panel.CurrentElement, c.expected) << "position " << c.position;
        EXPECT_EQ(panel.Element.ItemIndex(), toInt(c.expected)) << "position " << c.position;
    }

    // The start of every line but the first: Normal, whatever was current before.
    clickButton(panel.CppSource);
    for (int line = 1; line < 7; ++line) {
        clickIntoText(panel.SourceWindow, 16);
        ASSERT_EQ(panel.CurrentElement, Element::Keyword);
        const auto start = static_cast<int>(
            SendMessageA(panel.SourceWindow.Handle(), EM_LINEINDEX, static_cast<WPARAM>(line), 0));
        clickIntoText(panel.SourceWindow, start);
        EXPECT_EQ(panel.CurrentElement, Element::Normal) << "line " << line + 1;
        EXPECT_EQ(panel.Element.ItemIndex(), 0) << "line " << line + 1;
    }
    // The very start, where nothing is on the left.
    clickIntoText(panel.SourceWindow, 16);
    clickIntoText(panel.SourceWindow, 0);
    EXPECT_EQ(panel.CurrentElement, Element::Normal);
    EXPECT_EQ(Markers(), MarkerOn(0));
}

TEST_F(OptionsPanel, OnlyShowFormattedTextEnablesTheTimingGroup) {
    TControlPanel& panel = Open();
    const struct {
        TRadioButton& button;
        FeedbackKind feedback;
        bool group;   // the panel, For, Until and the label
        bool seconds; // the seconds box and its arrows
    } steps[] = {
        {panel.ShowFormattedText, FeedbackKind::ShowFormattedText, true, true},
        {panel.NoFeedback, FeedbackKind::NoFeedback, false, false},
        {panel.ShowFormattedText, FeedbackKind::ShowFormattedText, true, true},
        {panel.UntilUserClosesIt, FeedbackKind::ShowFormattedText, true, false},
        {panel.Beep, FeedbackKind::Beep, false, false},
        // Enabled all through, although "Until" is still chosen.
        {panel.ShowFormattedText, FeedbackKind::ShowFormattedText, true, true},
        {panel.ForNSeconds, FeedbackKind::ShowFormattedText, true, true},
    };
    int step = 0;
    for (const auto& s : steps) {
        clickButton(s.button);
        EXPECT_TRUE(s.button.Checked()) << "step " << step;
        EXPECT_EQ(program().Settings().options.feedback, s.feedback) << "step " << step;
        EXPECT_EQ(panel.FormattedTextOptionsPnl.Enabled(), s.group) << "step " << step;
        EXPECT_EQ(panel.ForNSeconds.Enabled(), s.group) << "step " << step;
        EXPECT_EQ(panel.UntilUserClosesIt.Enabled(), s.group) << "step " << step;
        EXPECT_EQ(panel.SecondsLbl.Enabled(), s.group) << "step " << step;
        EXPECT_EQ(panel.ShowTimeEdit.Enabled(), s.seconds) << "step " << step;
        EXPECT_EQ(panel.ShowTime.Enabled(), s.seconds) << "step " << step;
        ++step;
    }
    EXPECT_EQ(program().Settings().options.timedShow, 1);
    clickButton(panel.UntilUserClosesIt);
    EXPECT_EQ(program().Settings().options.timedShow, 0);
    EXPECT_FALSE(panel.ForNSeconds.Checked());
}

// The up arrow's or the down arrow's half of the up-down, as a click sends it.
void clickArrow(const TUpDown& upDown, bool up) {
    RECT rc{};
    GetClientRect(upDown.Handle(), &rc);
    clickAt(upDown.Handle(), rc.right / 2, up ? rc.bottom / 4 : rc.bottom * 3 / 4);
}

TEST_F(OptionsPanel, TheUpDownTakesItsNewPositionAndStaysWithinOneAndThreeHundred) {
    TControlPanel& panel = Open();
    clickButton(panel.ShowFormattedText);
    clickArrow(panel.ShowTime, true);
    EXPECT_EQ(program().Settings().options.showTimeSeconds, 11);
    EXPECT_EQ(panel.ShowTime.Position(), 11);
    EXPECT_EQ(panel.ShowTimeEdit.Text(), "11");

    panel.ShowTime.SetPosition(299);
    for (int i = 0; i < 3; ++i)
        clickArrow(panel.ShowTime, true);
    EXPECT_EQ(program().Settings().options.showTimeSeconds, 300);
    EXPECT_EQ(panel.ShowTime.Position(), 300);

    panel.ShowTime.SetPosition(2);
    for (int i = 0; i < 3; ++i)
        clickArrow(panel.ShowTime, false);
    EXPECT_EQ(program().Settings().options.showTimeSeconds, 1);
    EXPECT_EQ(panel.ShowTime.Position(), 1);

    // A typed number counts once the arrows report a step from it.
    panel.ShowTimeEdit.SetText("42");
    EXPECT_EQ(program().Settings().options.showTimeSeconds, 1);
    clickArrow(panel.ShowTime, true);
    EXPECT_EQ(program().Settings().options.showTimeSeconds, 43);
}

TEST_F(OptionsPanel, AFormatChangedAfterAConversionShowsInAFormatRenderedLater) {
    TControlPanel& panel = Open();
    clickButton(panel.NoFeedback);
    ClipboardUser other;
    other.PutText("int x = 1; // one\n");
    program().ConvertMnuClick(nullptr);

    const auto html = other.Read(CF_TEXT);
    ASSERT_TRUE(html.has_value());
    EXPECT_EQ(html->find("color=0000FF"), std::string::npos); // nothing blue yet

    clickListItem(panel.Element, 1); // Keyword
    clickPanel(panel.Panel13);       // blue
    const auto rtf = other.Read(RegisterClipboardFormatA("Rich Text Format"));
    ASSERT_TRUE(rtf.has_value());
    EXPECT_NE(rtf->find("\\red0\\green0\\blue255;"), std::string::npos) << *rtf;
    // What was rendered before the change stays as it was.
    EXPECT_EQ(other.Read(CF_TEXT), html);
    other.PutText("");
}

} // namespace
} // namespace tintwell

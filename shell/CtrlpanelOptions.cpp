// The options panel's part of TControlPanel: the controls that edit each element's format
// and the feedback, and the live sample in which a click picks the element under the caret.
#include "Ctrlpanel.h"
#include "Settings.h"
#include "core/Formats.h"
#include "core/Samples.h"
#include "forms/ScopeExit.h"
#include "service/Convert.h"

#include <cstring>
#include <initializer_list>

namespace tintwell {

using namespace forms;

namespace {

// Designed places at 120 pixels per inch.
constexpr int colorPanelSize = 30;
constexpr int colorPanelPitch = 32;
// Places the panels four to a row, counting along the row first: tag 6 falls in column 2 of row 1,
// at left 140 + 64 = 204 and top 24 + 32 = 56. The pitch exceeds the size by 2, which leaves the
// gap between neighbours.
constexpr TBounds colorPanelBounds(int tag) {
    return {140 + colorPanelPitch * (tag % 4), 24 + colorPanelPitch * (tag / 4), colorPanelSize,
            colorPanelSize};
}

constexpr TColor colorPanelColors[16] = {
    clWindowText, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
    clSilver,     clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};

// Serves twice: first as the caption by which CollectColorPanels knows a colour panel, then as the
// mark on the panel that has the current element's colour.
constexpr const char* foregroundMarker = "FG";

// The colour that reads on a panel of `color`: its complement.
TColor complementOf(TColor color) {
    // Resolved first, because a system colour's constant holds no RGB value to invert. The mask
    // keeps the result to 24 bits: 0x000000 gives 0xFFFFFF, and 0x000080 gives 0xFFFF7F.
    return static_cast<TColor>((ResolveColor(color) ^ 0xFFFFFFu) & 0xFFFFFFu);
}

} // namespace

// The sample

tintwell::Element TControlPanel::ElementAtCaret(std::string_view map, int caret) {
    // At the very start, and past the map's end, there is no letter: Normal.
    if (caret <= 0 || static_cast<std::size_t>(caret) > map.size())
        return tintwell::Element::Normal;
    // The caret lies between characters, so caret 5 reads map[4], the letter to its left. A letter
    // that stands for no element also gives Normal.
    return elementOfLetter(map[static_cast<std::size_t>(caret) - 1])
        .value_or(tintwell::Element::Normal);
}

// Creating the panel

void TControlPanel::CreateOptionControls() {
    // Both fonts are kept beyond this function, because the controls below are handed just their
    // handles.
    colorPanelFont_ = TFont(Params().FontFace, Scale(Params().FontHeight), true);
    sampleFont_ = TFont("Courier New", Scale(17));

    ElementLbl.Create(*this, {4, 4, 117, 17}, "&Element");
    Element.Create(*this, {4, 24, 121, 125}, 17);
    // The rows must stand in the order of the Element numbering: ElementClick turns a row's index
    // straight into an element, and SourceWindowSelectionChange does the reverse, so a reordered
    // row would edit another element's format.
    for (const char* item : {"Normal", "Keyword", "Numbers", "Text", "Comment", "Pragma"})
        Element.AddItem(item);
    Element.OnClick = [this](TObject* s) { ElementClick(s); };

    ColorLbl.Create(*this, {140, 4, 35, 17}, "Color");
    TPanel* colorPanels[16] = {&Panel1,  &Panel2,  &Panel3,  &Panel4,  &Panel5,  &Panel6,
                               &Panel7,  &Panel8,  &Panel9,  &Panel10, &Panel11, &Panel12,
                               &Panel13, &Panel14, &Panel15, &Panel16};
    for (int tag = 0; tag < 16; ++tag) {
        TPanel& panel = *colorPanels[tag];
        panel.Create(*this, colorPanelBounds(tag), foregroundMarker);
        panel.Tag = tag;
        panel.SetColor(colorPanelColors[tag]);
        panel.SetBevelInner(TBevelCut::Lowered);
        panel.SetFont(colorPanelFont_.Handle());
        panel.OnClick = [this](TObject* s) { ColorPanelClick(s); };
    }

    TextAttributesLbl.Create(*this, {284, 4, 93, 17}, "&Text Attributes");
    Bold.Create(*this, {284, 48, 97, 17}, "&Bold");
    Bold.OnClick = [this](TObject* s) { BoldClick(s); };
    Italic.Create(*this, {284, 80, 97, 17}, "&Italic");
    Italic.OnClick = [this](TObject* s) { ItalicClick(s); };
    Underline.Create(*this, {284, 112, 97, 17}, "&Underline");
    Underline.OnClick = [this](TObject* s) { UnderlineClick(s); };

    SrcBtnPnl.Create(*this, {4, 152, 313, 25}, "");
    SrcBtnPnl.SetBevelOuter(TBevelCut::None);
    CppSource.Create(SrcBtnPnl, {0, 4, 137, 17}, "&C++ Source", true);
    DelphiSource.Create(SrcBtnPnl, {160, 4, 137, 17}, "&Delphi Source");
    // CppSource is created checked and its handler attached afterwards, so creating it cannot
    // start a RenderSample while SourceWindow, made just below, does not exist yet.
    for (TRadioButton* button : {&CppSource, &DelphiSource})
        button->OnClick = [this](TObject* s) { SampleSourceSelect(s); };

    SourceWindow.Create(*this, {4, 182, 401, 169}, false, false);
    SourceWindow.SetFont(sampleFont_.Handle());
    SourceWindow.SetReadOnly(true);
    SourceWindow.OnSelectionChange = [this](TObject* s) { SourceWindowSelectionChange(s); };

    FeedbackBtnsPnl.Create(*this, {0, 361, 185, 65}, "");
    FeedbackBtnsPnl.SetBevelOuter(TBevelCut::None);
    NoFeedback.Create(FeedbackBtnsPnl, {0, 0, 177, 17}, "&No Feedback");
    Beep.Create(FeedbackBtnsPnl, {0, 20, 177, 17}, "&Beep");
    ShowFormattedText.Create(FeedbackBtnsPnl, {0, 40, 177, 17}, "&Show Formatted Text");
    for (TRadioButton* button : {&NoFeedback, &Beep, &ShowFormattedText})
        button->OnClick = [this](TObject* s) { FeedbackClick(s); };

    FormattedTextOptionsPnl.Create(*this, {168, 396, 225, 45}, "");
    FormattedTextOptionsPnl.SetBevelOuter(TBevelCut::None);
    ForNSeconds.Create(FormattedTextOptionsPnl, {4, 4, 53, 17}, "&For", true);
    ShowTimeEdit.Create(FormattedTextOptionsPnl, {60, 0, 41, 25}, "10");
    ShowTime.Create(FormattedTextOptionsPnl, {101, 0, 17, 25}, ShowTimeEdit, minShowTimeSeconds,
                    maxShowTimeSeconds, defaultShowTimeSeconds);
    ShowTime.OnChanging = [this](TObject* s, int position, bool& allow) {
        ShowTimeChanging(s, position, allow);
    };
    SecondsLbl.Create(FormattedTextOptionsPnl, {128, 4, 68, 17}, "second(s)");
    UntilUserClosesIt.Create(FormattedTextOptionsPnl, {4, 24, 325, 17}, "&Until You Click Close");
    for (TRadioButton* button : {&ForNSeconds, &UntilUserClosesIt})
        button->OnClick = [this](TObject* s) { SetShowTimeWidgets(s); };
    FormattedTextOptionsPnl.SetEnabled(false);
    // The timing group overlaps the feedback frame's corner: it lies above it, and comes
    // just before it in the tab order.
    SetWindowPos(FormattedTextOptionsPnl.Handle(), GetWindow(FeedbackBtnsPnl.Handle(), GW_HWNDPREV),
                 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Runs once, after the controls are created. It blanks the very captions it searches by, so a
// second run would find only a panel marked as current at that moment and leave the other slots
// null.
void TControlPanel::CollectColorPanels() {
    ColorPanels.fill(nullptr);
    TPanel* panels[] = {&Panel1,
                        &Panel2,
                        &Panel3,
                        &Panel4,
                        &Panel5,
                        &Panel6,
                        &Panel7,
                        &Panel8,
                        &Panel9,
                        &Panel10,
                        &Panel11,
                        &Panel12,
                        &Panel13,
                        &Panel14,
                        &Panel15,
                        &Panel16,
                        &SrcBtnPnl,
                        &FeedbackBtnsPnl,
                        &FormattedTextOptionsPnl};
    // The colour panels are the ones captioned with the marker; the frames are not.
    for (TPanel* panel : panels) {
        if (panel->Caption() != foregroundMarker) continue;
        // Guards the array index below. A slot that no panel fills stays null, and
        // PanelIndexOfColor skips it.
        if (panel->Tag < 0 || panel->Tag >= static_cast<int>(ColorPanels.size())) continue;
        panel->SetFontColor(complementOf(panel->Color()));
        panel->SetCaption("");
        ColorPanels[static_cast<std::size_t>(panel->Tag)] = panel;
    }
}

void TControlPanel::SetOptionControls() {
    NoFeedback.SetChecked(Feedback == FeedbackKind::NoFeedback);
    Beep.SetChecked(Feedback == FeedbackKind::Beep);
    ShowFormattedText.SetChecked(Feedback == FeedbackKind::ShowFormattedText);
    ShowTime.SetPosition(ShowTimeSeconds);
    // Any non-zero value counts as timed; SetShowTimeWidgets stores back just 1 or 0.
    if (TimedShow != 0)
        ForNSeconds.SetChecked(true);
    else
        UntilUserClosesIt.SetChecked(true);
    EnableFeedbackOptions();
}

void TControlPanel::MarkPanelReady() {
    // The flag comes first: ShowElementFormat returns at once while it is false, so the call below
    // would do nothing.
    PanelReady = true;
    ShowElementFormat(tintwell::Element::Normal);
}

// Handlers

void TControlPanel::FormShow() {
    if (Language == tintwell::Language::Delphi)
        DelphiSource.SetChecked(true);
    else
        CppSource.SetChecked(true);
    // Called outright rather than left to the radio button's click, so the sample is loaded even
    // if that button was checked already. It reads CppSource, hence its place after the choice of
    // language.
    RenderSample();
    Element.SetItemIndex(0);
    ShowElementFormat(tintwell::Element::Normal);
}

void TControlPanel::ElementClick(TObject*) {
    const int index = Element.ItemIndex();
    // No selected row gives a negative index, which must not reach elementFromInt; the current
    // element then stays.
    if (index < 0 || index >= elementCount) return;
    ShowElementFormat(elementFromInt(index));
}

void TControlPanel::ColorPanelClick(TObject* sender) {
    auto* panel = dynamic_cast<TPanel*>(sender);
    if (!panel) return;
    ElementFormat& format = formatOf(CurrentElement);
    // Compared as stored: the window-text colour and black are different choices.
    if (format.color == panel->Color()) return;
    // The old mark is looked up before format.color is overwritten, since the stored colour is
    // what leads to the marked panel. A colour that none of the panels has gives -1, and there is
    // no mark to remove.
    if (const int marked = PanelIndexOfColor(format.color); marked >= 0)
        ColorPanels[static_cast<std::size_t>(marked)]->SetCaption("");
    panel->SetCaption(foregroundMarker);
    format.color = panel->Color();
    RefreshSample();
}

namespace {

// Stores a check box's state in an attribute byte; true when that changed it.
bool storeAttribute(const TCheckBox& box, std::uint8_t& attribute) {
    const std::uint8_t state = box.Checked() ? 1 : 0;
    // ShowElementFormat also lands here, through the clicks its SetChecked calls raise. Were an
    // unchanged state reported as a change, each would reload the sample, whose restored caret
    // calls ShowElementFormat again.
    if (state == attribute) return false;
    attribute = state;
    return true;
}

} // namespace

void TControlPanel::BoldClick(TObject*) {
    if (storeAttribute(Bold, formatOf(CurrentElement).bold)) RefreshSample();
}

void TControlPanel::ItalicClick(TObject*) {
    if (storeAttribute(Italic, formatOf(CurrentElement).italic)) RefreshSample();
}

void TControlPanel::UnderlineClick(TObject*) {
    if (storeAttribute(Underline, formatOf(CurrentElement).underline)) RefreshSample();
}

void TControlPanel::SampleSourceSelect(TObject*) {
    RenderSample();
}

void TControlPanel::SourceWindowSelectionChange(TObject*) {
    // The same test as in RenderSample, so the map belongs to the text on show; the other sample's
    // map would give wrong elements for the same caret.
    const std::string_view map = CppSource.Checked() ? cppSampleMap : delphiSampleMap;
    if (!SampleLoaded) return;
    ShowElementFormat(ElementAtCaret(map, SourceWindow.SelStart()));
    // Follows ShowElementFormat, which sets CurrentElement. If that call returned early because
    // the panel is not ready, the list shows the element that is still current.
    Element.SetItemIndex(toInt(CurrentElement));
}

void TControlPanel::FeedbackClick(TObject* sender) {
    if (sender == &NoFeedback)
        Feedback = FeedbackKind::NoFeedback;
    else if (sender == &Beep)
        Feedback = FeedbackKind::Beep;
    else if (sender == &ShowFormattedText)
        Feedback = FeedbackKind::ShowFormattedText;
    EnableFeedbackOptions();
}

void TControlPanel::SetShowTimeWidgets(TObject*) {
    TimedShow = ForNSeconds.Checked() ? 1 : 0;
    // The seconds can be edited only while the popup is timed; ForNSeconds alone decides, so this
    // handler serves both buttons.
    ShowTimeEdit.SetEnabled(TimedShow == 1);
    ShowTime.SetEnabled(TimedShow == 1);
}

void TControlPanel::ShowTimeChanging(TObject*, int newPosition, bool&) {
    // The position the arrows go to, so the popup stays as long as the box then shows.
    ShowTimeSeconds = newPosition;
}

// Operations

void TControlPanel::ShowElementFormat(tintwell::Element element) {
    if (!PanelReady) return;
    // Only a change of element clears the old mark. For the same element, the panel found below is
    // the one that bears it already.
    if (element != CurrentElement) {
        if (const int marked = PanelIndexOfColor(formatOf(CurrentElement).color); marked >= 0)
            ColorPanels[static_cast<std::size_t>(marked)]->SetCaption("");
    }
    // Must precede the check boxes: their click handlers compare with formatOf(CurrentElement).
    // With the old element still current, a bold Keyword shown after a plain Normal would make
    // Normal bold.
    CurrentElement = element;
    const ElementFormat& format = formatOf(element);
    if (const int marked = PanelIndexOfColor(format.color); marked >= 0)
        ColorPanels[static_cast<std::size_t>(marked)]->SetCaption(foregroundMarker);
    // The clicks these raise find the state equal to the stored byte and change nothing.
    Bold.SetChecked(format.bold != 0);
    Italic.SetChecked(format.italic != 0);
    Underline.SetChecked(format.underline != 0);
}

int TControlPanel::PanelIndexOfColor(TColor color) const {
    // Both sides are compared resolved, so a stored 0x000000 marks the window-text panel where
    // that system colour is black. Among equal colours the lowest tag wins.
    const std::uint32_t wanted = ResolveColor(color);
    for (std::size_t tag = 0; tag < ColorPanels.size(); ++tag) {
        const TPanel* panel = ColorPanels[tag];
        if (panel && ResolveColor(panel->Color()) == wanted) return static_cast<int>(tag);
    }
    return -1;
}

void TControlPanel::RenderSample() {
    SampleLoaded = false;
    const bool cpp = CppSource.Checked();
    const std::string text(cpp ? cppSample : delphiSample);
    const GlobalHandle block =
        formatSample(OutputFormat::Rtf, text.c_str(),
                     cpp ? tintwell::Language::Cpp : tintwell::Language::Delphi);
    // Passing true hands the block over: it is freed in there and must not be used afterwards.
    LoadRtfIntoRichEdit(SourceWindow, block, true);
    SampleLoaded = true;
}

void TControlPanel::LoadRtfIntoRichEdit(TRichEdit& richEdit, GlobalHandle block, bool free) {
    // With `free` unset the guard holds null, and the block stays the caller's to free.
    GlobalBlock owned(free ? block : nullptr);
    std::string bytes;
    {
        const GlobalBlockLock lock(block);
        // Never past the block's end, should its NUL be missing.
        if (const char* text = lock.chars())
            bytes.assign(text, strnlen(text, globalmem::size(block)));
    }
    // Freed only after the scope above has ended the lock. The load works from the copy in bytes,
    // so the block need not live until then.
    owned.reset();

    richEdit.SetMaxLength(static_cast<int>(bytes.size()));
    const bool wasPlainText = richEdit.PlainText;
    // Switched off so that the control reads the bytes as RTF and not as literal text; the guard
    // below puts the old setting back even if the load throws.
    richEdit.PlainText = false;
    const ScopeExit restore([&richEdit, wasPlainText] { richEdit.PlainText = wasPlainText; });
    richEdit.LoadFromBytes(bytes);
}

void TControlPanel::RefreshSample() {
    // Read before the load replaces the text and, with it, the selection.
    const int caret = SourceWindow.SelStart();
    RenderSample();
    // Moved back after the load, so the element under the caret becomes current as after
    // any other caret move.
    SourceWindow.SetSelStart(caret);
}

void TControlPanel::EnableFeedbackOptions() {
    const bool enabled = Feedback == FeedbackKind::ShowFormattedText;
    FormattedTextOptionsPnl.SetEnabled(enabled);
    // Each control is switched by itself as well as the frame: disabling a parent window blocks
    // input to its children but does not draw them greyed.
    for (TControl* control : std::initializer_list<TControl*>{
             &ForNSeconds, &ShowTimeEdit, &ShowTime, &SecondsLbl, &UntilUserClosesIt})
        control->SetEnabled(enabled);
}

} // namespace tintwell

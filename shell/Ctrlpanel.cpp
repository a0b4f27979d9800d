/*
 * Fills the option controls from private copies of a style and the options, writes the user's
 * changes back into those copies and tells the owner through callbacks. Edit loads the copies with
 * PanelReady false, so that clicks raised by setting controls send no notice; MarkPanelReady then
 * lets them count. Style changes end in StyleChanged, which redraws the look and the sample before
 * it notifies, while option changes end in OptionsChanged, which only notifies. The sample is RTF
 * made from the edited style, and a letter map laid out like its text turns a caret position into
 * an element. CurrentElement ties the list, the caret, the colour panels and the attribute boxes
 * together.
 */
#include "Ctrlpanel.h"

#include "core/LineNumbers.h"
#include "forms/ScopeExit.h"
#include "forms/ScopedGdi.h"
#include "service/Convert.h"

#include <algorithm>
#include <commdlg.h>
#include <cstring>
#include <initializer_list>
#include <richedit.h>

namespace tintwell {

using namespace forms;

namespace {

// The colour that reads on a panel of `color`: its complement.
TColor complementOf(TColor color) {
    // Flips the bits of the three colour channels, so 0x0000FF gives 0xFFFF00; the outer mask
    // keeps the result to 24 bits.
    return static_cast<TColor>((ResolveColor(color) ^ 0xFFFFFFu) & 0xFFFFFFu);
}

} // namespace

TControlPanel::TControlPanel() {
    auto& p = Params();
    p.ClassName = "TControlPanel";
    p.Caption = "Tintwell";
    // A tool-window frame with only a close box.
    p.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    // WS_EX_TOOLWINDOW keeps the panel off the taskbar; WS_EX_CONTROLPARENT lets Tab reach the
    // controls that sit inside child panels.
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;
    p.Position = forms::TPosition::ScreenCenter;
    // The client size follows from the layout (CreateControls).
    p.Font = {"Arial", 12};
}

void TControlPanel::CreateControls() {
    CreateOptionControls();
}

// Needs the panels already built with their marker captions and Tags, because CollectColorPanels
// recognises them by these.
void TControlPanel::FormCreate() {
    CollectColorPanels();
    CurrentElement = tintwell::Element::Normal;
}

void TControlPanel::FormClose(forms::TCloseAction& action) {
    // The close box only hides the panel: the program stays resident until Exit.
    action = forms::TCloseAction::None;
    Hide();
}

void TControlPanel::Edit(const Style& style, const settings::Options& options) {
    // Set back to false on every call, since a panel already in use would otherwise report the
    // loading of new values as the user's changes.
    PanelReady = false;
    style_ = style;
    options_ = options;
    SetOptionControls();
    MarkPanelReady();
    // A hidden panel skips the rendering, because FormShow renders the sample anyway.
    if (Visible()) RefreshSample();
}

// The sample

tintwell::Element TControlPanel::ElementAtCaret(std::string_view map, int caret) {
    // At the very start, and past the map's end, there is no letter: Normal.
    if (caret <= 0 || static_cast<std::size_t>(caret) > map.size())
        return tintwell::Element::Normal;
    // The letter left of the caret sits one index lower: caret 2 in "kkn" reads index 1. A caret
    // equal to the map's size is still valid and reads the last letter. A letter that stands for
    // no element counts as Normal.
    return elementOfLetter(map[static_cast<std::size_t>(caret) - 1])
        .value_or(tintwell::Element::Normal);
}

// Meant to run once: it blanks the captions it searches for, so a second run would find at most
// the panel marked at that moment.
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
        // The Tag becomes an array index below, so a panel whose Tag is out of range is left out.
        if (panel->Tag < 0 || panel->Tag >= static_cast<int>(ColorPanels.size())) continue;
        // The marker is drawn in the panel's font colour, so the complement keeps it visible on
        // the panel's own colour.
        panel->SetFontColor(complementOf(panel->Color()));
        panel->SetCaption("");
        ColorPanels[static_cast<std::size_t>(panel->Tag)] = panel;
    }
}

void TControlPanel::SetOptionControls() {
    // Setting a control raises its click, which stores what the control shows: keep the
    // values to show before the first one changes them.
    const settings::Options options = options_;
    NoFeedback.SetChecked(options.feedback == FeedbackKind::NoFeedback);
    Beep.SetChecked(options.feedback == FeedbackKind::Beep);
    ShowFormattedText.SetChecked(options.feedback == FeedbackKind::ShowFormattedText);
    // FeedbackClick may have stored another kind while the three buttons were being set, and
    // EnableFeedbackOptions below reads this field.
    options_.feedback = options.feedback;
    ShowTime.SetPosition(options.showTimeSeconds);
    if (options.timedShow != 0)
        ForNSeconds.SetChecked(true);
    else
        UntilUserClosesIt.SetChecked(true);
    EnableFeedbackOptions();
    OfferHtmlFormat.SetChecked(options.offerHtmlFormat);
    switch (options.plainText) {
    case settings::PlainText::SourceText:
        PlainTextSource.SetChecked(true);
        break;
    case settings::PlainText::MarkdownBlock:
        PlainTextMarkdown.SetChecked(true);
        break;
    case settings::PlainText::HtmlMarkup:
        PlainTextHtml.SetChecked(true);
        break;
    }
    // Undoes whatever the handlers stored while the controls above were set. The hot key, picture
    // and dedent controls can follow it, because their handlers store just the field that their
    // own control shows.
    options_ = options;
    ConvertHotKey.Edit.SetHotKey(options.hotKey);
    ImageHotKey.Edit.SetHotKey(options.imageHotKey);
    ImageAtOneX.SetChecked(options.imageAtOneX);
    ImageFrame.SetChecked(options.imageFrame);
    ImagePaddingUpDown.SetPosition(options.imagePadding);
    Dedent.SetChecked(options.dedent);
    ShowLook();
}

void TControlPanel::ShowHotKeyState(bool registered) {
    ConvertHotKey.Show(options_.hotKey, registered, "Converts the clipboard");
}

void TControlPanel::ShowImageHotKeyState(bool registered) {
    ImageHotKey.Show(options_.imageHotKey, registered, "Copies the clipboard as an image");
}

void TControlPanel::ShowLook() {
    const Look& look = style_.look;
    ShowThemeChoice();
    // A stored font that is not installed stays chosen, and listed.
    if (FontList.IndexOf(look.fontName) < 0) FontList.AddItem(look.fontName);
    // Looked up again after the possible AddItem, so the right item is chosen wherever the list
    // put the new name.
    FontList.SetItemIndex(FontList.IndexOf(look.fontName));
    SizeUpDown.SetPosition(look.halfPoints);
    const int half = look.halfPoints;
    // Half-points shown as points: 21 gives 10 and a remainder of 1, so "10.5"; 20 gives "10".
    SizeEdit.SetText(std::to_string(half / 2) + (half % 2 ? ".5" : ""));
    if (look.background) {
        BackgroundSwatch.SetColor(*look.background);
        BackgroundSwatch.SetCaption("");
    } else {
        BackgroundSwatch.SetColor(clBtnFace);
        // The caption tells a missing background from a chosen one that happens to have the
        // button-face colour.
        BackgroundSwatch.SetCaption("none");
    }
    LineNumbers.SetChecked(look.lineNumbers);
    TabWidthUpDown.SetPosition(look.tabWidth);
}

void TControlPanel::MarkPanelReady() {
    // Must come before the call below, which returns at once while the panel is not ready.
    PanelReady = true;
    ShowElementFormat(tintwell::Element::Normal);
}

// Handlers

void TControlPanel::FormShow() {
    // Another program may have changed it since the panel was last open.
    ShowStartAtSignIn();
    // The cast relies on the Language values following the rows of the language table, as the
    // buttons do. The button is set before RenderSample, which reads the language from the checked
    // button.
    SourceButtons[static_cast<std::size_t>(sampleLanguage_)].SetChecked(true);
    RenderSample();
    Element.SetItemIndex(0);
    ShowElementFormat(tintwell::Element::Normal);
}

void TControlPanel::ElementClick(TObject*) {
    const int index = Element.ItemIndex();
    // A list without a selection gives a negative index; the check keeps elementFromInt within the
    // known elements.
    if (index < 0 || index >= elementCount) return;
    ShowElementFormat(elementFromInt(index));
}

void TControlPanel::ColorPanelClick(TObject* sender) {
    auto* panel = dynamic_cast<TPanel*>(sender);
    if (!panel) return;
    ElementFormat& format = style_[CurrentElement];
    // Compared as stored: the window-text colour and black are different choices.
    if (format.color == panel->Color()) return;
    // The old mark is found through the old colour, so this comes before the new colour is stored.
    // It also comes before the new marker is set: two panels may resolve to the same colour, and
    // the one cleared here may be the one clicked. A colour on no panel gives -1, and nothing is
    // cleared.
    if (const int marked = PanelIndexOfColor(format.color); marked >= 0)
        ColorPanels[static_cast<std::size_t>(marked)]->SetCaption("");
    panel->SetCaption(foregroundMarker);
    format.color = panel->Color();
    StyleChanged();
}

namespace {

// Stores a check box's state in an attribute byte; true when that changed it.
bool storeAttribute(const TCheckBox& box, std::uint8_t& attribute) {
    const std::uint8_t state = box.Checked() ? 1 : 0;
    if (state == attribute) return false;
    attribute = state;
    return true;
}

} // namespace

void TControlPanel::BoldClick(TObject*) {
    if (storeAttribute(Bold, style_[CurrentElement].bold)) StyleChanged();
}

void TControlPanel::ItalicClick(TObject*) {
    if (storeAttribute(Italic, style_[CurrentElement].italic)) StyleChanged();
}

void TControlPanel::UnderlineClick(TObject*) {
    if (storeAttribute(Underline, style_[CurrentElement].underline)) StyleChanged();
}

void TControlPanel::SampleSourceSelect(TObject*) {
    // The caret is not put back, as a position in one language's sample means nothing in
    // another's.
    RenderSample();
}

void TControlPanel::SourceWindowSelectionChange(TObject*) {
    if (!SampleLoaded) return;
    ShowElementFormat(ElementAtCaret(ShownSampleMap(), SourceWindow.SelStart()));
    // Taken from CurrentElement rather than from the caret, so the list agrees with the format
    // shown even when ShowElementFormat returned early.
    Element.SetItemIndex(toInt(CurrentElement));
}

void TControlPanel::FeedbackClick(TObject* sender) {
    if (sender == &NoFeedback)
        options_.feedback = FeedbackKind::NoFeedback;
    else if (sender == &Beep)
        options_.feedback = FeedbackKind::Beep;
    else if (sender == &ShowFormattedText)
        options_.feedback = FeedbackKind::ShowFormattedText;
    EnableFeedbackOptions();
    OptionsChanged();
}

void TControlPanel::SetShowTimeWidgets(TObject*) {
    // Stored as 1 or 0, though SetOptionControls takes any nonzero value as timed. The seconds
    // keep their value, so going back to the timed choice brings back the same number.
    options_.timedShow = ForNSeconds.Checked() ? 1 : 0;
    ShowTimeEdit.SetEnabled(options_.timedShow == 1);
    ShowTime.SetEnabled(options_.timedShow == 1);
    OptionsChanged();
}

void TControlPanel::ShowTimeChanging(TObject*, int newPosition, bool&) {
    // The position the arrows go to, so the popup stays as long as the box then shows.
    options_.showTimeSeconds = newPosition;
    OptionsChanged();
}

void TControlPanel::ClipboardChoiceClick(TObject* sender) {
    // The check box can go either way, so its state is read; for the three buttons the sender
    // alone tells the choice.
    if (sender == &OfferHtmlFormat) options_.offerHtmlFormat = OfferHtmlFormat.Checked();
    if (sender == &PlainTextHtml) options_.plainText = settings::PlainText::HtmlMarkup;
    if (sender == &PlainTextSource) options_.plainText = settings::PlainText::SourceText;
    if (sender == &PlainTextMarkdown) options_.plainText = settings::PlainText::MarkdownBlock;
    OptionsChanged();
}

void TControlPanel::HotKeyChange(TObject* sender) {
    if (sender == &ImageHotKey.Edit)
        options_.imageHotKey = ImageHotKey.Edit.HotKey();
    else
        options_.hotKey = ConvertHotKey.Edit.HotKey();
    OptionsChanged();
}

void TControlPanel::ImageAtOneXClick(TObject*) {
    // A click that finds the stored value already shown ends here, so the owner hears of real
    // changes only. The frame, dedent and line number handlers do the same.
    if (options_.imageAtOneX == ImageAtOneX.Checked()) return;
    options_.imageAtOneX = ImageAtOneX.Checked();
    OptionsChanged();
}

void TControlPanel::ImageFrameClick(TObject*) {
    if (options_.imageFrame == ImageFrame.Checked()) return;
    options_.imageFrame = ImageFrame.Checked();
    OptionsChanged();
}

void TControlPanel::ImagePaddingChanging(TObject*, int newPosition, bool&) {
    options_.imagePadding = newPosition;
    OptionsChanged();
}

void TControlPanel::DedentClick(TObject*) {
    if (options_.dedent == Dedent.Checked()) return;
    options_.dedent = Dedent.Checked();
    OptionsChanged();
}

void TControlPanel::FontChange(TObject*) {
    const int index = FontList.ItemIndex();
    if (index < 0) return;
    style_.look.fontName = FontList.Item(index);
    StyleChanged();
}

void TControlPanel::SizeChanging(TObject*, int newPosition, bool&) {
    // Counted in half-points: a position of 21 is 10.5 points. StyleChanged rewrites the size box
    // through ShowLook.
    style_.look.halfPoints = newPosition;
    StyleChanged();
}

void TControlPanel::TabWidthChanging(TObject*, int newPosition, bool&) {
    style_.look.tabWidth = newPosition;
    StyleChanged();
}

void TControlPanel::LineNumbersClick(TObject*) {
    if (style_.look.lineNumbers == LineNumbers.Checked()) return;
    style_.look.lineNumbers = LineNumbers.Checked();
    StyleChanged();
}

void TControlPanel::StartAtSignInClick(TObject*) {
    // SetChecked raises this click too; without the flag, showing the state would reach the owner
    // as a request to change it.
    if (showingStartAtSignIn_) return;
    // With no owner callback set, the answer is false and the box goes back to unchecked; testing
    // first also avoids calling an empty std::function, which throws.
    const bool inForce = OnStartAtSignInChange && OnStartAtSignInChange(StartAtSignIn.Checked());
    // Refused or not, the box shows what is now in force.
    if (inForce != StartAtSignIn.Checked()) {
        showingStartAtSignIn_ = true;
        // Clears the flag on every way out, an exception included; left set, it would make the
        // panel ignore the user's later clicks.
        const ScopeExit shown([this] { showingStartAtSignIn_ = false; });
        StartAtSignIn.SetChecked(inForce);
    }
}

void TControlPanel::ShowStartAtSignIn() {
    showingStartAtSignIn_ = true;
    const ScopeExit shown([this] { showingStartAtSignIn_ = false; });
    StartAtSignIn.SetChecked(OnReadStartAtSignIn && OnReadStartAtSignIn());
}

void TControlPanel::BackgroundClick(TObject*) {
    // The dialog reads and writes these sixteen custom colours through lpCustColors; being static,
    // they last from one opening to the next while the program runs.
    static COLORREF custom[16] = {};
    CHOOSECOLORA choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = Handle();
    choice.rgbResult = pageColor(style_.look);
    choice.lpCustColors = custom;
    // CC_RGBINIT makes the dialog start from rgbResult, here the present page colour. Cancelling
    // returns zero, and the style stays as it is.
    choice.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColorA(&choice)) SetBackground(static_cast<TColor>(choice.rgbResult));
}

void TControlPanel::SetBackground(std::optional<TColor> background) {
    style_.look.background = background;
    StyleChanged();
}

// Callers store their change in style_ first, since all that follows reads it. The owner is told
// last, when the controls and the sample already show the new style.
void TControlPanel::StyleChanged() {
    // Setting the controls to a style raises their clicks, which change nothing yet.
    if (!PanelReady) return;
    ShowLook();
    RefreshSample();
    if (OnStyleChange) OnStyleChange();
}

void TControlPanel::OptionsChanged() {
    if (PanelReady && OnOptionsChange) OnOptionsChange();
}

const tintwell::LanguageRow& TControlPanel::ShownLanguage() const {
    for (std::size_t i = 0; i < SourceButtons.size(); ++i)
        if (SourceButtons[i].Checked()) return tintwell::languages()[i];
    // Used while no button is checked, so the callers always get a valid row.
    return tintwell::languages().front();
}

std::string TControlPanel::ShownSampleMap() const {
    const std::string_view map = ShownLanguage().sample.map;
    if (!style_.look.lineNumbers) return std::string(map);
    // Each line's number takes the caret positions of its label.
    const LineNumberLabels labels(numberedLineCount(map, false));
    const std::string prefix(labels.size(), ' ');
    std::string shown;
    // Counts on each line, the last included, ending in CRLF, which is copied along because a
    // caret position counts both characters. With labels of 3, "kk\r\nn\r\n" becomes 3 spaces,
    // "kk\r\n", 3 spaces, "n\r\n": the n moves from index 4 to 10, and a caret just after it, at
    // 11, finds it there.
    for (std::size_t start = 0; start < map.size();) {
        const std::size_t end = map.find("\r\n", start);
        shown += prefix;
        shown += map.substr(start, end + 2 - start);
        start = end + 2;
    }
    return shown;
}

// Operations

void TControlPanel::ShowElementFormat(tintwell::Element element) {
    if (!PanelReady) return;
    // Set before the boxes below change, because their clicks store into the current element: in
    // the other order the new element's attributes would be written into the old one's format.
    CurrentElement = element;
    const ElementFormat& format = style_[element];
    // Every other panel loses the marker: a theme may have changed the colour it was on.
    const int marked = PanelIndexOfColor(format.color);
    for (std::size_t tag = 0; tag < ColorPanels.size(); ++tag) {
        if (TPanel* panel = ColorPanels[tag])
            panel->SetCaption(static_cast<int>(tag) == marked ? foregroundMarker : "");
    }
    // The clicks these raise find the state equal to the stored byte and change nothing.
    Bold.SetChecked(format.bold != 0);
    Italic.SetChecked(format.italic != 0);
    Underline.SetChecked(format.underline != 0);
}

int TControlPanel::PanelIndexOfColor(TColor color) const {
    // Compared after resolving, so a system colour finds the panel that looks the same; where
    // several do, the lowest Tag wins.
    const std::uint32_t wanted = ResolveColor(color);
    for (std::size_t tag = 0; tag < ColorPanels.size(); ++tag) {
        const TPanel* panel = ColorPanels[tag];
        if (panel && ResolveColor(panel->Color()) == wanted) return static_cast<int>(tag);
    }
    return -1;
}

void TControlPanel::RenderSample() {
    SampleLoaded = false;
    const tintwell::LanguageRow& shown = ShownLanguage();
    const GlobalHandle block =
        formatSample(OutputFormat::Rtf, shown.sample.text, shown.language, style_);
    // Passing true hands the block over: it is freed in the call and must not be used after it.
    LoadRtfIntoRichEdit(SourceWindow, block, true);
    // The whole box in the background, as the pasted block shows it, not only the text.
    const std::optional<TColor>& background = style_.look.background;
    // For this message a wParam of 1 selects the system's window colour and ignores lParam; 0
    // takes the colour from lParam.
    SendMessageA(SourceWindow.Handle(), EM_SETBKGNDCOLOR, background ? 0 : 1,
                 background ? ResolveColor(*background) : 0);
    SampleLoaded = true;
}

void TControlPanel::LoadRtfIntoRichEdit(TRichEdit& richEdit, GlobalHandle block, bool free) {
    // Holds nothing when the caller keeps the block. Otherwise it frees the block even if copying
    // the text throws.
    GlobalBlock owned(free ? block : nullptr);
    std::string bytes;
    {
        // The inner scope ends the lock before the block is freed below; the text has been copied
        // into bytes by then.
        const GlobalBlockLock lock(block);
        // Never past the block's end, should its NUL be missing.
        if (const char* text = lock.chars())
            bytes.assign(text, strnlen(text, globalmem::size(block)));
    }
    owned.reset();

    richEdit.SetMaxLength(static_cast<int>(bytes.size()));
    const bool wasPlainText = richEdit.PlainText;
    // Off for the load because the bytes are RTF; the control's own setting comes back afterwards,
    // also when loading throws.
    richEdit.PlainText = false;
    const ScopeExit restore([&richEdit, wasPlainText] { richEdit.PlainText = wasPlainText; });
    richEdit.LoadFromBytes(bytes);
}

void TControlPanel::RefreshSample() {
    // Read before rendering, which replaces the text and with it the caret.
    const int caret = SourceWindow.SelStart();
    RenderSample();
    // Moved back after the load, so the element under the caret becomes current as after
    // any other caret move.
    SourceWindow.SetSelStart(caret);
}

void TControlPanel::EnableFeedbackOptions() {
    const bool enabled = options_.feedback == FeedbackKind::ShowFormattedText;
    FormattedTextOptionsPnl.SetEnabled(enabled);
    // Disabling the parent panel alone would block input but leave its children drawn as if
    // usable, so each one is set as well.
    for (TControl* control : std::initializer_list<TControl*>{
             &ForNSeconds, &ShowTimeEdit, &ShowTime, &SecondsLbl, &UntilUserClosesIt})
        control->SetEnabled(enabled);
}

} // namespace tintwell

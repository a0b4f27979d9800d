#include "Ctrlpanel.h"

#include "core/Samples.h"
#include "forms/ScopeExit.h"
#include "forms/ScopedGdi.h"
#include "service/Convert.h"

#include <commdlg.h>
#include <cstring>
#include <initializer_list>
#include <richedit.h>
#include <set>

namespace tintwell {

using namespace forms;

namespace {

// Designed places at 120 pixels per inch.
constexpr int colorPanelSize = 30;
constexpr int colorPanelPitch = 32;
constexpr TBounds colorPanelBounds(int tag) {
    return {140 + colorPanelPitch * (tag % 4), 24 + colorPanelPitch * (tag / 4), colorPanelSize,
            colorPanelSize};
}

constexpr TColor colorPanelColors[16] = {
    clWindowText, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
    clSilver,     clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};

constexpr const char* foregroundMarker = "FG";

// The colour that reads on a panel of `color`: its complement.
TColor complementOf(TColor color) {
    return static_cast<TColor>((ResolveColor(color) ^ 0xFFFFFFu) & 0xFFFFFFu);
}

} // namespace

TControlPanel::TControlPanel() {
    auto& p = Params();
    p.ClassName = "TControlPanel";
    p.Caption = "Tintwell";
    // A tool-window frame with only a close box.
    p.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;
    p.Position = forms::TPosition::ScreenCenter;
    // The original controls keep their places on the left; the clipboard, hot key and look
    // controls take an area of their own on the right.
    p.ClientWidth = 684;
    p.ClientHeight = 453;
    p.FontFace = "Arial";
    p.FontHeight = 15;
}

void TControlPanel::CreateControls() {
    CreateOptionControls();
}

void TControlPanel::FormCreate() {
    CollectColorPanels();
    CurrentElement = tintwell::Element::Normal;
}

void TControlPanel::FormClose(forms::TCloseAction& action) {
    // The close box only hides the panel: the program stays resident until Exit.
    action = forms::TCloseAction::None;
    Hide();
}

void TControlPanel::Edit(const Style& style, const TrayOptions& options) {
    PanelReady = false;
    style_ = style;
    options_ = options;
    SetOptionControls();
    MarkPanelReady();
    if (Visible()) RefreshSample();
}

// The sample

tintwell::Element TControlPanel::ElementAtCaret(std::string_view map, int caret) {
    // At the very start, and past the map's end, there is no letter: Normal.
    if (caret <= 0 || static_cast<std::size_t>(caret) > map.size())
        return tintwell::Element::Normal;
    return elementOfLetter(map[static_cast<std::size_t>(caret) - 1])
        .value_or(tintwell::Element::Normal);
}

// Creating the panel

void TControlPanel::CreateClipboardAndLookControls() {
    constexpr int left = 424;
    constexpr int field = 516;
    ClipboardLbl.Create(*this, {left, 4, 100, 17}, "Clipboard");
    OfferHtmlFormat.Create(*this, {left, 24, 250, 17}, "Offer HT&ML Format");
    PlainTextPnl.Create(*this, {left, 44, 250, 40}, "");
    PlainTextPnl.SetBevelOuter(TBevelCut::None);
    PlainTextHtml.Create(PlainTextPnl, {0, 0, 250, 17}, "Plain text: HTML markup", true);
    PlainTextSource.Create(PlainTextPnl, {0, 20, 250, 17}, "Plain text: source te&xt");
    OfferHtmlFormat.OnClick = [this](TObject* s) { ClipboardChoiceClick(s); };
    for (TRadioButton* button : {&PlainTextHtml, &PlainTextSource})
        button->OnClick = [this](TObject* s) { ClipboardChoiceClick(s); };

    HotKeyLbl.Create(*this, {left, 96, 100, 17}, "Hot &key");
    HotKeyEdit.Create(*this, {left, 116, 170, 25});
    HotKeyEdit.OnChange = [this](TObject* s) { HotKeyChange(s); };
    HotKeyNone.Create(*this, {600, 116, 74, 25}, "None");
    HotKeyNone.OnClick = [this](TObject*) {
        HotKeyEdit.SetHotKey(settings::noHotKey);
        HotKeyChange(&HotKeyEdit);
    };
    HotKeyStatus.Create(*this, {left, 144, 250, 17}, "");

    ThemeLbl.Create(*this, {left, 176, 70, 17}, "T&heme");
    ThemeList.Create(*this, {field, 172, 158, 100});
    for (const char* theme : {"Classic", "Light", "Dark"})
        ThemeList.AddItem(theme);
    ThemeList.OnChange = [this](TObject* s) { ThemeChange(s); };
    FontLbl.Create(*this, {left, 206, 70, 17}, "F&ont");
    FontList.Create(*this, {field, 202, 158, 200});
    FillFontList();
    FontList.OnChange = [this](TObject* s) { FontChange(s); };
    SizeLbl.Create(*this, {left, 236, 70, 17}, "Si&ze");
    SizeEdit.Create(*this, {field, 232, 50, 25}, "10");
    SendMessageA(SizeEdit.Handle(), EM_SETREADONLY, TRUE, 0);
    SizeUpDown.Create(*this, {field + 50, 232, 17, 25}, SizeEdit, minHalfPoints, maxHalfPoints,
                      defaultLook.halfPoints, false);
    SizeUpDown.OnChanging = [this](TObject* s, int position, bool& allow) {
        SizeChanging(s, position, allow);
    };
    BackgroundLbl.Create(*this, {left, 266, 74, 17}, "Background");
    BackgroundSwatch.Create(*this, {field, 262, 78, 25}, "none");
    BackgroundSwatch.SetBevelInner(TBevelCut::Lowered);
    BackgroundSwatch.OnClick = [this](TObject* s) { BackgroundClick(s); };
    BackgroundNone.Create(*this, {600, 262, 74, 25}, "N&one");
    BackgroundNone.OnClick = [this](TObject*) { SetBackground(std::nullopt); };
    LineNumbers.Create(*this, {left, 296, 200, 17}, "&Line numbers");
    LineNumbers.OnClick = [this](TObject* s) { LineNumbersClick(s); };
    TabWidthLbl.Create(*this, {left, 326, 74, 17}, "Tab &width");
    TabWidthEdit.Create(*this, {field, 322, 40, 25}, "0");
    TabWidthUpDown.Create(*this, {field + 40, 322, 17, 25}, TabWidthEdit, 0, maxTabWidth,
                          defaultLook.tabWidth);
    TabWidthUpDown.OnChanging = [this](TObject* s, int position, bool& allow) {
        TabWidthChanging(s, position, allow);
    };
    TabWidthHint.Create(*this, {field + 64, 326, 110, 17}, "(0 keeps tabs)");

    ImageHotKeyLbl.Create(*this, {left, 356, 140, 17}, "Ima&ge hot key");
    ImageHotKeyEdit.Create(*this, {left, 376, 170, 25});
    ImageHotKeyEdit.OnChange = [this](TObject* s) { ImageHotKeyChange(s); };
    ImageHotKeyNone.Create(*this, {600, 376, 74, 25}, "None");
    ImageHotKeyNone.OnClick = [this](TObject*) {
        ImageHotKeyEdit.SetHotKey(settings::noHotKey);
        ImageHotKeyChange(&ImageHotKeyEdit);
    };
    ImageHotKeyStatus.Create(*this, {left, 404, 250, 17}, "");
    ImageAtOneX.Create(*this, {left, 426, 250, 17}, "Image at &1x the screen (not 2x)");
    ImageAtOneX.OnClick = [this](TObject* s) { ImageAtOneXClick(s); };
}

void TControlPanel::FillFontList() {
    std::set<std::string> names;
    const ScopedWindowDC screen(nullptr);
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(
        screen.get(), &wanted,
        [](const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM found) -> int {
            // Fixed pitch only; "@" names are the vertical forms of East Asian fonts.
            if ((font->lfPitchAndFamily & 0x3) == FIXED_PITCH && font->lfFaceName[0] != '@')
                reinterpret_cast<std::set<std::string>*>(found)->insert(font->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&names), 0);
    names.insert(defaultLook.fontName);
    FontList.Clear();
    for (const std::string& name : names)
        FontList.AddItem(name);
}

void TControlPanel::CreateOptionControls() {
    colorPanelFont_ = TFont(Params().FontFace, Scale(Params().FontHeight), true);
    sampleFont_ = TFont("Courier New", Scale(17));

    ElementLbl.Create(*this, {4, 4, 117, 17}, "&Element");
    Element.Create(*this, {4, 24, 121, 125}, 17);
    for (const std::string_view name : elementNames)
        Element.AddItem(name);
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
    CreateClipboardAndLookControls();
    // The timing group overlaps the feedback frame's corner: it lies above it, and comes
    // just before it in the tab order.
    SetWindowPos(FormattedTextOptionsPnl.Handle(), GetWindow(FeedbackBtnsPnl.Handle(), GW_HWNDPREV),
                 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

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
        if (panel->Tag < 0 || panel->Tag >= static_cast<int>(ColorPanels.size())) continue;
        panel->SetFontColor(complementOf(panel->Color()));
        panel->SetCaption("");
        ColorPanels[static_cast<std::size_t>(panel->Tag)] = panel;
    }
}

void TControlPanel::SetOptionControls() {
    // Setting a control raises its click, which stores what the control shows: keep the
    // values to show before the first one changes them.
    const TrayOptions options = options_;
    NoFeedback.SetChecked(options.feedback == FeedbackKind::NoFeedback);
    Beep.SetChecked(options.feedback == FeedbackKind::Beep);
    ShowFormattedText.SetChecked(options.feedback == FeedbackKind::ShowFormattedText);
    options_.feedback = options.feedback;
    ShowTime.SetPosition(options.showTimeSeconds);
    if (options.timedShow != 0)
        ForNSeconds.SetChecked(true);
    else
        UntilUserClosesIt.SetChecked(true);
    EnableFeedbackOptions();
    OfferHtmlFormat.SetChecked(options.offerHtmlFormat);
    if (options.plainText == settings::PlainText::SourceText)
        PlainTextSource.SetChecked(true);
    else
        PlainTextHtml.SetChecked(true);
    options_ = options;
    HotKeyEdit.SetHotKey(options.hotKey);
    ImageHotKeyEdit.SetHotKey(options.imageHotKey);
    ImageAtOneX.SetChecked(options.imageAtOneX);
    ShowLook();
}

void TControlPanel::ShowHotKeyState(bool registered) {
    HotKeyEdit.SetHotKey(options_.hotKey);
    HotKeyStatus.SetCaption(options_.hotKey == settings::noHotKey ? "No hot key"
                            : registered                          ? "Converts the clipboard"
                                         : "Used by another program: choose another");
}

void TControlPanel::ShowImageHotKeyState(bool registered) {
    ImageHotKeyEdit.SetHotKey(options_.imageHotKey);
    ImageHotKeyStatus.SetCaption(options_.imageHotKey == settings::noHotKey ? "No hot key"
                                 : registered ? "Copies the clipboard as an image"
                                              : "Used by another program: choose another");
}

void TControlPanel::ShowLook() {
    const Look& look = style_.look;
    ThemeList.SetItemIndex(static_cast<int>(options_.theme));
    // A stored font that is not installed stays chosen, and listed.
    if (FontList.IndexOf(look.fontName) < 0) FontList.AddItem(look.fontName);
    FontList.SetItemIndex(FontList.IndexOf(look.fontName));
    SizeUpDown.SetPosition(look.halfPoints);
    const int half = look.halfPoints;
    SizeEdit.SetText(std::to_string(half / 2) + (half % 2 ? ".5" : ""));
    if (look.background) {
        BackgroundSwatch.SetColor(*look.background);
        BackgroundSwatch.SetCaption("");
    } else {
        BackgroundSwatch.SetColor(clBtnFace);
        BackgroundSwatch.SetCaption("none");
    }
    LineNumbers.SetChecked(look.lineNumbers);
    TabWidthUpDown.SetPosition(look.tabWidth);
}

void TControlPanel::MarkPanelReady() {
    PanelReady = true;
    ShowElementFormat(tintwell::Element::Normal);
}

// Handlers

void TControlPanel::FormShow() {
    if (sampleLanguage_ == tintwell::Language::Delphi)
        DelphiSource.SetChecked(true);
    else
        CppSource.SetChecked(true);
    RenderSample();
    Element.SetItemIndex(0);
    ShowElementFormat(tintwell::Element::Normal);
}

void TControlPanel::ElementClick(TObject*) {
    const int index = Element.ItemIndex();
    if (index < 0 || index >= elementCount) return;
    ShowElementFormat(elementFromInt(index));
}

void TControlPanel::ColorPanelClick(TObject* sender) {
    auto* panel = dynamic_cast<TPanel*>(sender);
    if (!panel) return;
    ElementFormat& format = style_[CurrentElement];
    // Compared as stored: the window-text colour and black are different choices.
    if (format.color == panel->Color()) return;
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
    RenderSample();
}

void TControlPanel::SourceWindowSelectionChange(TObject*) {
    if (!SampleLoaded) return;
    ShowElementFormat(ElementAtCaret(ShownSampleMap(), SourceWindow.SelStart()));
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
    if (sender == &OfferHtmlFormat) options_.offerHtmlFormat = OfferHtmlFormat.Checked();
    if (sender == &PlainTextHtml) options_.plainText = settings::PlainText::HtmlMarkup;
    if (sender == &PlainTextSource) options_.plainText = settings::PlainText::SourceText;
    OptionsChanged();
}

void TControlPanel::HotKeyChange(TObject*) {
    options_.hotKey = HotKeyEdit.HotKey();
    OptionsChanged();
}

void TControlPanel::ImageHotKeyChange(TObject*) {
    options_.imageHotKey = ImageHotKeyEdit.HotKey();
    OptionsChanged();
}

void TControlPanel::ImageAtOneXClick(TObject*) {
    if (options_.imageAtOneX == ImageAtOneX.Checked()) return;
    options_.imageAtOneX = ImageAtOneX.Checked();
    OptionsChanged();
}

void TControlPanel::ThemeChange(TObject*) {
    const int index = ThemeList.ItemIndex();
    if (index < 0 || index > 2) return;
    options_.theme = static_cast<Theme>(index);
    // The theme sets the six formats and the background; the rest of the look stays.
    applyTheme(style_, options_.theme);
    ShowElementFormat(CurrentElement);
    OptionsChanged();
    StyleChanged();
}

void TControlPanel::FontChange(TObject*) {
    const int index = FontList.ItemIndex();
    if (index < 0) return;
    style_.look.fontName = FontList.Item(index);
    StyleChanged();
}

void TControlPanel::SizeChanging(TObject*, int newPosition, bool&) {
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

void TControlPanel::BackgroundClick(TObject*) {
    static COLORREF custom[16] = {};
    CHOOSECOLORA choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = Handle();
    choice.rgbResult = pageColor(style_.look);
    choice.lpCustColors = custom;
    choice.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColorA(&choice)) SetBackground(static_cast<TColor>(choice.rgbResult));
}

void TControlPanel::SetBackground(std::optional<TColor> background) {
    style_.look.background = background;
    StyleChanged();
}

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

std::string TControlPanel::ShownSampleMap() const {
    const std::string_view map = CppSource.Checked() ? cppSampleMap : delphiSampleMap;
    if (!style_.look.lineNumbers) return std::string(map);
    std::size_t lines = 0;
    for (std::size_t at = map.find("\r\n"); at != std::string_view::npos;
         at = map.find("\r\n", at + 2))
        ++lines;
    const std::string prefix(std::to_string(lines).size() + 1, ' ');
    std::string shown;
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
    if (element != CurrentElement) {
        if (const int marked = PanelIndexOfColor(style_[CurrentElement].color); marked >= 0)
            ColorPanels[static_cast<std::size_t>(marked)]->SetCaption("");
    }
    CurrentElement = element;
    const ElementFormat& format = style_[element];
    if (const int marked = PanelIndexOfColor(format.color); marked >= 0)
        ColorPanels[static_cast<std::size_t>(marked)]->SetCaption(foregroundMarker);
    // The clicks these raise find the state equal to the stored byte and change nothing.
    Bold.SetChecked(format.bold != 0);
    Italic.SetChecked(format.italic != 0);
    Underline.SetChecked(format.underline != 0);
}

int TControlPanel::PanelIndexOfColor(TColor color) const {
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
    const GlobalHandle block =
        formatSample(OutputFormat::Rtf, cpp ? cppSample : delphiSample,
                     cpp ? tintwell::Language::Cpp : tintwell::Language::Delphi, style_);
    LoadRtfIntoRichEdit(SourceWindow, block, true);
    // The whole box in the background, as the pasted block shows it, not only the text.
    const std::optional<TColor>& background = style_.look.background;
    SendMessageA(SourceWindow.Handle(), EM_SETBKGNDCOLOR, background ? 0 : 1,
                 background ? ResolveColor(*background) : 0);
    SampleLoaded = true;
}

void TControlPanel::LoadRtfIntoRichEdit(TRichEdit& richEdit, GlobalHandle block, bool free) {
    GlobalBlock owned(free ? block : nullptr);
    std::string bytes;
    {
        const GlobalBlockLock lock(block);
        // Never past the block's end, should its NUL be missing.
        if (const char* text = lock.chars())
            bytes.assign(text, strnlen(text, globalmem::size(block)));
    }
    owned.reset();

    richEdit.SetMaxLength(static_cast<int>(bytes.size()));
    const bool wasPlainText = richEdit.PlainText;
    richEdit.PlainText = false;
    const ScopeExit restore([&richEdit, wasPlainText] { richEdit.PlainText = wasPlainText; });
    richEdit.LoadFromBytes(bytes);
}

void TControlPanel::RefreshSample() {
    const int caret = SourceWindow.SelStart();
    RenderSample();
    // Moved back after the load, so the element under the caret becomes current as after
    // any other caret move.
    SourceWindow.SetSelStart(caret);
}

void TControlPanel::EnableFeedbackOptions() {
    const bool enabled = options_.feedback == FeedbackKind::ShowFormattedText;
    FormattedTextOptionsPnl.SetEnabled(enabled);
    for (TControl* control : std::initializer_list<TControl*>{
             &ForNSeconds, &ShowTimeEdit, &ShowTime, &SecondsLbl, &UntilUserClosesIt})
        control->SetEnabled(enabled);
}

} // namespace tintwell

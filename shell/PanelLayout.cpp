/*
 * Builds the controls of the options panel and gives each its place, caption, limits and event
 * handler. CreateOptionControls runs the steps: the element block stands at fixed places, the
 * sample and feedback rows follow below it in one TRowLayout, and the right area fills a second
 * one from the top. Each step takes its rows from the layout handed to it, so the order of the
 * calls is the order on screen. Both columns report their bottom, and the longer one sets the
 * form's height. Handlers are lambdas that hold the panel's `this` and pass on to its methods.
 */
#include "PanelLayout.h"

#include "Ctrlpanel.h"
#include "forms/ScopedGdi.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>

namespace tintwell {

using namespace forms;

namespace {

// The layout, in device-independent pixels. The rows of a column come from TRowLayout, so
// that a row added moves the ones below it.
constexpr int margin = 4;
// A label, a check box or a radio button, and the distance to the next one.
constexpr int line = 16;
constexpr int linePitch = 18;
constexpr int lineGap = linePitch - line;
// An edit, a drop-down list, a push button or a hot-key box.
constexpr int field = 22;
constexpr int fieldPitch = 26;
constexpr int sectionGap = 10;
// Between controls side by side.
constexpr int gap = 4;
// A label beside a field stands level with the field's text.
constexpr int labelDrop = 3;
// A number's edit, and the up-down beside it.
constexpr int numberWidth = 34;
constexpr int sizeWidth = 40;
constexpr int upDownWidth = 14;

// The original controls on the left: the element list, the colour grid and the attribute
// boxes side by side, then the sample's buttons, the sample, and the feedback below it.
constexpr int elementWidth = 97;
constexpr int elementListHeight = 100;
constexpr int elementItemHeight = 14;
constexpr int colorLeft = 112;
constexpr int swatch = 24;
constexpr int swatchPitch = 26;
constexpr int attributesLeft = 227;
constexpr int attributesWidth = 96;
// 4 + 16 = 20: the element list and the colour grid both start here, directly below their labels.
constexpr int topBlock = margin + line;
constexpr int sourceButtonWidth = 110;
constexpr int sourceButtonPitch = 128;
constexpr int sampleWidth = 321;
constexpr int sampleHeight = 135;
constexpr int feedbackWidth = 140;
// 4 + 140 + 8 = 152. With a width of 170 the timing controls end at 322, just inside the sample's
// right edge at 325; widening either group has to keep to that.
constexpr int timingLeft = margin + feedbackWidth + 2 * gap;
constexpr int timingWidth = 170;
constexpr int forWidth = 40;

// The area on the right: the clipboard, the hot keys, the look and the start at sign-in.
constexpr int areaLeft = 339;
constexpr int areaWidth = 220;
constexpr int labelWidth = 72;
constexpr int fieldLeft = areaLeft + labelWidth + gap;
// Whatever the label column leaves of the area: fields start at 339 + 72 + 4 = 415, so 559 - 415 =
// 144 remain. A wider label narrows every full-width field.
constexpr int fieldWidth = areaLeft + areaWidth - fieldLeft;
// The height of a drop-down list's opened list.
constexpr int themeListHeight = 80;
constexpr int fontListHeight = 180;
// "None" beside the hot key and the background.
constexpr int sideButtonWidth = 64;
constexpr int sideButtonLeft = areaLeft + areaWidth - sideButtonWidth;

// Four panels to a row, counted from 0 at the top left. Tag 6 is column 2, row 1: left 112 + 52 =
// 164, top 20 + 26 = 46. Tag 15 is the last one, and its bottom, 122, decides where the sample's
// rows begin.
constexpr TBounds colorPanelBounds(int tag) {
    return {colorLeft + swatchPitch * (tag % 4), topBlock + swatchPitch * (tag / 4), swatch,
            swatch};
}

// The label of a field row, and a field in it `offset` from the field column.
constexpr TBounds labelOf(const TBounds& row) {
    // A field is 22 high and a label 16, so a drop of 3 centres the label: in a row at 100 it
    // reaches from 103 to 119.
    return {row.Left, row.Top + labelDrop, labelWidth, line};
}
// The left edge comes from fieldLeft and not from the row, so this suits the right area only. An
// offset equal to the width of the control before it makes the two touch: an edit of 34 ends at
// 449, where its up-down starts.
constexpr TBounds fieldOf(const TBounds& row, int width, int offset = 0) {
    return {fieldLeft + offset, row.Top, width, field};
}

// A colour's index here is the Tag of its panel, so the order is also the order on screen: clTeal,
// index 6, is third in the second row.
constexpr TColor colorPanelColors[16] = {
    clWindowText, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
    clSilver,     clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};

// The next row of a label, a check box or a radio button.
TBounds lineRow(TRowLayout& rows) {
    return rows.Next(line, lineGap);
}

// The next row of a field with its label before it: the label made, the row given back.
TBounds labelledRow(TForm& form, TRowLayout& rows, TLabel& label, std::string_view caption) {
    // Height and gap add up to fieldPitch, 22 + 4 = 26. The row is returned so that the caller can
    // place one or more fields in it with fieldOf.
    const TBounds row = rows.Next(field, fieldPitch - field);
    label.Create(form, labelOf(row), caption);
    return row;
}

// A panel without a border that holds a group of radio buttons.
void createGroup(TForm& form, TPanel& group, const TBounds& bounds) {
    // Radio buttons exclude one another among the children of one parent. Each set needs a panel
    // of its own, or a choice in one set would clear the choice in another. Children are placed
    // relative to the panel, not to the form.
    group.Create(form, bounds, "");
    group.SetBevelOuter(TBevelCut::None);
}

} // namespace

// Takes three rows: caption, key with its button, status. The key's row is followed by the small
// lineGap instead of the usual field gap, which keeps the status close to the key it speaks of.
// The key box gets 495 - 4 - 339 = 152. The status stays empty until Show fills it.
void THotKeyRow::Create(TForm& form, TRowLayout& rows, std::string_view caption) {
    Label.Create(form, lineRow(rows), caption);
    const TBounds keys = rows.Next(field, lineGap);
    Edit.Create(form, {keys.Left, keys.Top, sideButtonLeft - gap - keys.Left, field});
    None.Create(form, {sideButtonLeft, keys.Top, sideButtonWidth, field}, "None");
    Status.Create(form, lineRow(rows), "");
}

// The test for no key comes first, because an empty row is not registered either and would
// otherwise be reported as used elsewhere. `does` appears only for a key that is set and
// registered.
void THotKeyRow::Show(settings::HotKeyCode code, bool registered, std::string_view does) {
    Edit.SetHotKey(code);
    Status.SetCaption(code == settings::noHotKey ? "No hot key"
                      : registered               ? std::string(does)
                                                 : "Used elsewhere: choose another");
}

// The left of the panel

void TControlPanel::CreateOptionControls() {
    CreateElementControls();
    // Starts at 122 + 4 = 126, below the last row of colour panels. The element list ends at 120,
    // so it is cleared too; a taller list would have to be reckoned with here.
    TRowLayout rows(margin, colorPanelBounds(15).Bottom() + margin, sampleWidth);
    CreateSampleControls(rows);
    const int leftBottom = CreateFeedbackControls(rows);
    const int rightBottom = CreateClipboardAndLookControls();
    // Has to come last, since the height depends on both columns. The width is fixed: 339 + 220 +
    // 4 = 563.
    SetDesignedClientSize(areaLeft + areaWidth + margin,
                          std::max(leftBottom, rightBottom) + margin);
}

void TControlPanel::CreateElementControls() {
    ElementLbl.Create(*this, {margin, margin, elementWidth, line}, "&Element");
    Element.Create(*this, {margin, topBlock, elementWidth, elementListHeight}, elementItemHeight);
    for (const std::string_view name : elementNames)
        Element.AddItem(name);
    Element.OnClick = [this](TObject* s) { ElementClick(s); };

    ColorLbl.Create(*this, {colorLeft, margin, attributesLeft - colorLeft - 2 * gap, line},
                    "Color");
    // The order ties the names to the tags: Panel1 gets Tag 0 and Panel16 gets Tag 15. Swapping
    // two entries swaps their places and colours.
    TPanel* colorPanels[16] = {&Panel1,  &Panel2,  &Panel3,  &Panel4,  &Panel5,  &Panel6,
                               &Panel7,  &Panel8,  &Panel9,  &Panel10, &Panel11, &Panel12,
                               &Panel13, &Panel14, &Panel15, &Panel16};
    for (int tag = 0; tag < 16; ++tag) {
        TPanel& panel = *colorPanels[tag];
        panel.Create(*this, colorPanelBounds(tag), foregroundMarker);
        // All sixteen panels share one click handler, and the Tag tells it which of them was
        // clicked.
        panel.Tag = tag;
        panel.SetColor(colorPanelColors[tag]);
        panel.SetBevelInner(TBevelCut::Lowered);
        panel.SetFont({Params().Font.Face, Params().Font.Height, true});
        panel.OnClick = [this](TObject* s) { ColorPanelClick(s); };
    }

    TextAttributesLbl.Create(*this, {attributesLeft, margin, attributesWidth, line},
                             "&Text Attributes");
    // The boxes use the pitch of the colour grid, 16 + 10 = 26, and start at 38, 64 and 90, each 8
    // short of the next row of panels.
    TRowLayout attributes(attributesLeft, topBlock + linePitch, attributesWidth);
    Bold.Create(*this, attributes.Next(line, swatchPitch - line), "&Bold");
    Bold.OnClick = [this](TObject* s) { BoldClick(s); };
    Italic.Create(*this, attributes.Next(line, swatchPitch - line), "&Italic");
    Italic.OnClick = [this](TObject* s) { ItalicClick(s); };
    Underline.Create(*this, attributes.Next(line, swatchPitch - line), "&Underline");
    Underline.OnClick = [this](TObject* s) { UnderlineClick(s); };
}

void TControlPanel::CreateSampleControls(TRowLayout& rows) {
    // 16 + 4 = 20 high; the buttons inside start at 2, which leaves the same 2 above and below
    // them.
    createGroup(*this, SrcBtnPnl, rows.Next(line + 2 * lineGap, lineGap));
    for (std::size_t i = 0; i < SourceButtons.size(); ++i) {
        TRadioButton& button = SourceButtons[i];
        const int left = static_cast<int>(i) * sourceButtonPitch;
        // The button at index i stands for the language at index i, so languages() needs at least
        // as many entries as there are buttons. The first one starts out checked.
        button.Create(SrcBtnPnl, {left, lineGap, sourceButtonWidth, line},
                      tintwell::languages()[i].sampleCaption, i == 0);
        button.OnClick = [this](TObject* s) { SampleSourceSelect(s); };
    }

    SourceWindow.Create(*this, rows.Next(sampleHeight, 3 * lineGap), false, false);
    SourceWindow.SetFont({"Courier New", 14});
    SourceWindow.SetReadOnly(true);
    SourceWindow.OnSelectionChange = [this](TObject* s) { SourceWindowSelectionChange(s); };
}

int TControlPanel::CreateFeedbackControls(TRowLayout& rows) {
    // The timing controls stand beside "Show Formatted Text", which they belong to.
    const TBounds feedback = rows.Next(2 * linePitch + line, 0);
    createGroup(*this, FeedbackBtnsPnl,
                {feedback.Left, feedback.Top, feedbackWidth, feedback.Height});
    TRowLayout buttons(0, 0, feedbackWidth);
    NoFeedback.Create(FeedbackBtnsPnl, lineRow(buttons), "&No Feedback");
    Beep.Create(FeedbackBtnsPnl, lineRow(buttons), "&Beep");
    ShowFormattedText.Create(FeedbackBtnsPnl, lineRow(buttons), "&Show Formatted Text");
    for (TRadioButton* button : {&NoFeedback, &Beep, &ShowFormattedText})
        button->OnClick = [this](TObject* s) { FeedbackClick(s); };

    // The panel starts 33 below the feedback buttons' top; "For", dropped by 3 inside it, then
    // stands at 36, level with the third button, "Show Formatted Text".
    const TBounds timing{timingLeft, feedback.Top + 2 * linePitch - labelDrop, timingWidth,
                         field + lineGap + line};
    createGroup(*this, FormattedTextOptionsPnl, timing);
    constexpr int secondsEdit = forWidth + lineGap;
    constexpr int secondsUpDown = secondsEdit + numberWidth;
    // Laid out from left to right inside the panel: "For" at 0, edit at 42, up-down at 76, this
    // label at 94 with the remaining 76.
    constexpr int secondsLabel = secondsUpDown + upDownWidth + gap;
    ForNSeconds.Create(FormattedTextOptionsPnl, {0, labelDrop, forWidth, line}, "&For", true);
    // Edit and up-down both start from the settings' default, so they agree from the beginning.
    const int seconds = settings::Options{}.showTimeSeconds;
    ShowTimeEdit.Create(FormattedTextOptionsPnl, {secondsEdit, 0, numberWidth, field},
                        std::to_string(seconds));
    ShowTime.Create(FormattedTextOptionsPnl, {secondsUpDown, 0, upDownWidth, field}, ShowTimeEdit,
                    minShowTimeSeconds, maxShowTimeSeconds, seconds);
    // `allow` is a reference: the handler can turn a new position down before it takes effect.
    ShowTime.OnChanging = [this](TObject* s, int position, bool& allow) {
        ShowTimeChanging(s, position, allow);
    };
    SecondsLbl.Create(FormattedTextOptionsPnl,
                      {secondsLabel, labelDrop, timingWidth - secondsLabel, line}, "second(s)");
    UntilUserClosesIt.Create(FormattedTextOptionsPnl, {0, field + lineGap, timingWidth, line},
                             "&Until You Click Close");
    for (TRadioButton* button : {&ForNSeconds, &UntilUserClosesIt})
        button->OnClick = [this](TObject* s) { SetShowTimeWidgets(s); };
    // One call on the panel puts both choices and the seconds out of reach together.
    FormattedTextOptionsPnl.SetEnabled(false);
    // The timing panel ends 73 below the feedback's top, but `rows` has only moved on by the 52 of
    // the buttons. Its own bottom is therefore the true end of the left column.
    return timing.Bottom();
}

// The area on the right

int TControlPanel::CreateClipboardAndLookControls() {
    TRowLayout rows(areaLeft, margin, areaWidth);
    CreateClipboardControls(rows);
    rows.Skip(sectionGap);
    CreateHotKeyControls(rows);
    rows.Skip(sectionGap);
    CreateLookControls(rows);
    rows.Skip(sectionGap);
    StartAtSignIn.Create(*this, lineRow(rows), "Start when I si&gn in");
    StartAtSignIn.OnClick = [this](TObject* s) { StartAtSignInClick(s); };
    // The place where a further row would start, which serves as the column's bottom.
    return rows.Top();
}

void TControlPanel::CreateClipboardControls(TRowLayout& rows) {
    ClipboardLbl.Create(*this, lineRow(rows), "Clipboard");
    OfferHtmlFormat.Create(*this, lineRow(rows), "Offer HT&ML Format");
    // 2 * 18 + 16 = 52 holds three buttons at 0, 18 and 36.
    createGroup(*this, PlainTextPnl, rows.Next(2 * linePitch + line, lineGap));
    PlainTextHtml.Create(PlainTextPnl, {0, 0, areaWidth, line}, "Plain text: HTML markup", true);
    PlainTextSource.Create(PlainTextPnl, {0, linePitch, areaWidth, line},
                           "Plain text: source te&xt");
    PlainTextMarkdown.Create(PlainTextPnl, {0, 2 * linePitch, areaWidth, line},
                             "Plain text: Ma&rkdown code block");
    OfferHtmlFormat.OnClick = [this](TObject* s) { ClipboardChoiceClick(s); };
    Dedent.Create(*this, lineRow(rows), "Remove the shared in&dent");
    Dedent.OnClick = [this](TObject* s) { DedentClick(s); };
    for (TRadioButton* button : {&PlainTextHtml, &PlainTextSource, &PlainTextMarkdown})
        button->OnClick = [this](TObject* s) { ClipboardChoiceClick(s); };
}

void TControlPanel::CreateHotKeyControls(TRowLayout& rows) {
    ConvertHotKey.Create(*this, rows, "Hot &key");
    ImageHotKey.Create(*this, rows, "Im&age hot key");
    for (THotKeyRow* hotKey : {&ConvertHotKey, &ImageHotKey}) {
        hotKey->Edit.OnChange = [this](TObject* s) { HotKeyChange(s); };
        // `hotKey` is captured by value: the loop variable is gone when the click comes, while the
        // row it points to is a member of the panel.
        hotKey->None.OnClick = [this, hotKey](TObject*) {
            hotKey->Edit.SetHotKey(settings::noHotKey);
            // The key box is passed as the sender, not the button, so that clearing a key takes
            // the same path as entering one.
            HotKeyChange(&hotKey->Edit);
        };
    }
    ImageAtOneX.Create(*this, lineRow(rows), "Image at &1x the screen (not 2x)");
    ImageAtOneX.OnClick = [this](TObject* s) { ImageAtOneXClick(s); };
    CreateImageFrameRows(rows);
}

void TControlPanel::CreateImageFrameRows(TRowLayout& rows) {
    ImageFrame.Create(*this, lineRow(rows), "Image in a window f&rame");
    ImageFrame.OnClick = [this](TObject* s) { ImageFrameClick(s); };
    const TBounds row = labelledRow(*this, rows, ImagePaddingLbl, "&Padding");
    const int padding = settings::Options{}.imagePadding;
    ImagePaddingEdit.Create(*this, fieldOf(row, numberWidth), std::to_string(padding));
    ImagePaddingUpDown.Create(*this, fieldOf(row, upDownWidth, numberWidth), ImagePaddingEdit, 0,
                              maxImagePadding, padding);
    ImagePaddingUpDown.OnChanging = [this](TObject* s, int position, bool& allow) {
        ImagePaddingChanging(s, position, allow);
    };
}

void TControlPanel::CreateLookControls(TRowLayout& rows) {
    TBounds row = labelledRow(*this, rows, ThemeLbl, "T&heme");
    ThemeList.Create(*this, fieldOf(row, fieldWidth), themeListHeight);
    // This first fill is needed: ShowThemeChoice refills the list only when the imported names
    // differ from those listed, so with no imports the built-in themes would never appear.
    FillThemeList();
    ThemeList.OnChange = [this](TObject* s) { ThemeChange(s); };
    CreateThemeFileRows(rows);
    row = labelledRow(*this, rows, FontLbl, "F&ont");
    FontList.Create(*this, fieldOf(row, fieldWidth), fontListHeight);
    FillFontList();
    FontList.OnChange = [this](TObject* s) { FontChange(s); };
    row = labelledRow(*this, rows, SizeLbl, "Si&ze");
    SizeEdit.Create(*this, fieldOf(row, sizeWidth), "10");
    // The size can't be typed; the user changes it through the up-down, which counts in
    // half-points, so 20 stands for 10 points.
    SendMessageA(SizeEdit.Handle(), EM_SETREADONLY, TRUE, 0);
    SizeUpDown.Create(*this, fieldOf(row, upDownWidth, sizeWidth), SizeEdit, minHalfPoints,
                      maxHalfPoints, defaultLook.halfPoints, false);
    SizeUpDown.OnChanging = [this](TObject* s, int position, bool& allow) {
        SizeChanging(s, position, allow);
    };
    // The swatch reaches from 415 to 479 and the button from 495 to 559, so both fit in one row.
    row = labelledRow(*this, rows, BackgroundLbl, "Background");
    BackgroundSwatch.Create(*this, fieldOf(row, sideButtonWidth), "none");
    BackgroundSwatch.SetBevelInner(TBevelCut::Lowered);
    BackgroundSwatch.OnClick = [this](TObject* s) { BackgroundClick(s); };
    BackgroundNone.Create(*this, {sideButtonLeft, row.Top, sideButtonWidth, field}, "N&one");
    BackgroundNone.OnClick = [this](TObject*) { SetBackground(std::nullopt); };
    LineNumbers.Create(*this, lineRow(rows), "&Line numbers");
    LineNumbers.OnClick = [this](TObject* s) { LineNumbersClick(s); };
    CreateTabWidthRow(rows);
}

void TControlPanel::CreateThemeFileRows(TRowLayout& rows) {
    const TBounds row = rows.Next(field, fieldPitch - field);
    // Two buttons and the gap fill the field column: (144 - 4) / 2 = 70, the second at offset 74.
    constexpr int buttonWidth = (fieldWidth - gap) / 2;
    // Every letter of "Import" is another control's mnemonic already.
    ImportTheme.Create(*this, fieldOf(row, buttonWidth), "Import...");
    ImportTheme.OnClick = [this](TObject* s) { ImportThemeClick(s); };
    RemoveTheme.Create(*this, fieldOf(row, buttonWidth, buttonWidth + gap), "Remo&ve");
    RemoveTheme.OnClick = [this](TObject* s) { RemoveThemeClick(s); };
    // Built-in themes can't be removed. ShowThemeChoice enables the button when the chosen item is
    // an imported theme.
    RemoveTheme.SetEnabled(false);
    // The warning's row is taken even while it is hidden, so showing it moves nothing below.
    ContrastWarning.Create(*this, lineRow(rows), "");
    ContrastWarning.SetVisible(false);
}

void TControlPanel::CreateTabWidthRow(TRowLayout& rows) {
    const TBounds row = labelledRow(*this, rows, TabWidthLbl, "Tab &width");
    TabWidthEdit.Create(*this, fieldOf(row, numberWidth), "0");
    TabWidthUpDown.Create(*this, fieldOf(row, upDownWidth, numberWidth), TabWidthEdit, 0,
                          maxTabWidth, defaultLook.tabWidth);
    TabWidthUpDown.OnChanging = [this](TObject* s, int position, bool& allow) {
        TabWidthChanging(s, position, allow);
    };
    // 415 + 34 + 14 + 4 = 467, which leaves the hint 559 - 467 = 92.
    const int hintLeft = fieldLeft + numberWidth + upDownWidth + gap;
    TabWidthHint.Create(*this,
                        {hintLeft, row.Top + labelDrop, areaLeft + areaWidth - hintLeft, line},
                        "(0 keeps tabs)");
}

void TControlPanel::FillFontList() {
    // A set, because the enumeration reports a font once for each character set it supports; it
    // also puts the names in order.
    std::set<std::string> names;
    const ScopedWindowDC screen(nullptr);
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // The callback captures nothing, as it must convert to a plain function pointer, and reaches
    // `names` through the LPARAM. That is sound because the enumeration ends before the call
    // returns.
    EnumFontFamiliesExA(
        screen.get(), &wanted,
        [](const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM found) -> int {
            // Fixed pitch only; "@" names are the vertical forms of East Asian fonts.
            if ((font->lfPitchAndFamily & 0x3) == FIXED_PITCH && font->lfFaceName[0] != '@')
                reinterpret_cast<std::set<std::string>*>(found)->insert(font->lfFaceName);
            // Nonzero asks for the next font; 0 would end the enumeration.
            return 1;
        },
        reinterpret_cast<LPARAM>(&names), 0);
    // The default font is offered even when it is not among the fonts found; if it is, the set
    // keeps one entry.
    names.insert(defaultLook.fontName);
    FontList.Clear();
    for (const std::string& name : names)
        FontList.AddItem(name);
}

} // namespace tintwell

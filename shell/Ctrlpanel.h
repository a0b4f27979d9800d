// The options panel: a small window in which the user edits the style of the documents (each
// element's colour and attributes, the theme and the look) and the options (the feedback and
// its timing, the clipboard's formats, the hot keys, the pictures' scale, the start at
// sign-in), with a live sample. It edits copies and tells its owner of every change; it is hidden,
// never destroyed, by its close box.
#pragma once

#include "PanelLayout.h"
#include "core/Element.h"
#include "core/GlobalMemory.h"
#include "core/Language.h"
#include "core/Style.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Layout.h"
#include "forms/Panel.h"
#include "forms/RichEdit.h"
#include "lexers/Languages.h"
#include "settings/Settings.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tintwell {

class TControlPanel : public forms::TForm {
public:
    TControlPanel();

    // Takes copies of the style and the options to edit, and shows them.
    void Edit(const Style& style, const settings::Options& options);
    const Style& EditedStyle() const { return style_; }
    const settings::Options& EditedOptions() const { return options_; }
    // The sample the next show starts with.
    void SetSampleLanguage(Language language) { sampleLanguage_ = language; }
    // The line beside each hot key: whether the owner could register it.
    void ShowHotKeyState(bool registered);
    void ShowImageHotKeyState(bool registered);
    // The start at sign-in's check box as the owner says it stands, without taking that for
    // the user's click; the panel asks each time it opens.
    void ShowStartAtSignIn();

    // After each change the user makes, with EditedStyle() or EditedOptions() changed.
    std::function<void()> OnStyleChange;
    std::function<void()> OnOptionsChange;
    // The start at sign-in lives with the owner: asked for each time the panel opens, and
    // told of the user's choice, after which it answers with the state now in force.
    std::function<bool()> OnReadStartAtSignIn;
    std::function<bool(bool on)> OnStartAtSignInChange;

    // ---- Options panel: controls, in their tab order --------------------------------------
    forms::TLabel ElementLbl;
    forms::TListBox Element;
    forms::TLabel ColorLbl;
    forms::TPanel Panel1, Panel2, Panel3, Panel4, Panel5, Panel6, Panel7, Panel8;
    forms::TPanel Panel9, Panel10, Panel11, Panel12, Panel13, Panel14, Panel15, Panel16;
    forms::TLabel TextAttributesLbl;
    forms::TCheckBox Bold;
    forms::TCheckBox Italic;
    forms::TCheckBox Underline;
    forms::TPanel SrcBtnPnl;
    // One sample button per row of the language table, in its order; the first two by their
    // names.
    std::array<forms::TRadioButton, languageCount> SourceButtons;
    forms::TRadioButton& CppSource = SourceButtons[0];
    forms::TRadioButton& DelphiSource = SourceButtons[1];
    forms::TRichEdit SourceWindow;
    forms::TPanel FeedbackBtnsPnl;
    forms::TRadioButton NoFeedback;
    forms::TRadioButton Beep;
    forms::TRadioButton ShowFormattedText;
    forms::TPanel FormattedTextOptionsPnl;
    forms::TRadioButton ForNSeconds;
    forms::TEdit ShowTimeEdit;
    forms::TUpDown ShowTime;
    forms::TLabel SecondsLbl;
    forms::TRadioButton UntilUserClosesIt;
    // The area beside them: the clipboard, the hot key and the look.
    forms::TLabel ClipboardLbl;
    forms::TCheckBox OfferHtmlFormat;
    forms::TPanel PlainTextPnl;
    forms::TRadioButton PlainTextHtml;
    forms::TRadioButton PlainTextSource;
    forms::TRadioButton PlainTextMarkdown;
    THotKeyRow ConvertHotKey;
    THotKeyRow ImageHotKey; // Copy As Image's
    forms::TLabel ThemeLbl;
    // Every built-in theme, then the imported ones.
    forms::TComboBox ThemeList;
    forms::TButton ImportTheme;
    // Enabled while an imported theme is chosen.
    forms::TButton RemoveTheme;
    // Shown while normal text is hard to read on its page, whatever made it so.
    forms::TLabel ContrastWarning;
    forms::TLabel FontLbl;
    forms::TComboBox FontList;
    forms::TLabel SizeLbl;
    forms::TEdit SizeEdit;
    forms::TUpDown SizeUpDown;
    forms::TLabel BackgroundLbl;
    forms::TPanel BackgroundSwatch;
    forms::TButton BackgroundNone;
    forms::TCheckBox LineNumbers;
    forms::TLabel TabWidthLbl;
    forms::TEdit TabWidthEdit;
    forms::TUpDown TabWidthUpDown;
    forms::TLabel TabWidthHint;
    forms::TCheckBox ImageAtOneX;
    forms::TCheckBox ImageFrame;
    forms::TLabel ImagePaddingLbl;
    forms::TEdit ImagePaddingEdit;
    forms::TUpDown ImagePaddingUpDown;
    forms::TCheckBox Dedent;
    forms::TCheckBox StartAtSignIn;

    // ---- State ------------------------------------------------------------------------------
    // The colour panels by Tag; filled at start.
    std::array<forms::TPanel*, 16> ColorPanels{};
    // The element whose format the panel shows and edits; Normal at start and on every show.
    tintwell::Element CurrentElement = tintwell::Element::Normal;
    // False until the panel has taken the loaded settings: setting the controls raises their
    // clicks, which must not show a format yet.
    bool PanelReady = false;
    // False while the sample is (re)loaded, so the caret moves of loading are not taken
    // for the user's.
    bool SampleLoaded = false;

    // ---- Handlers ---------------------------------------------------------------------------
    void ElementClick(forms::TObject* sender);
    void ColorPanelClick(forms::TObject* sender);
    void BoldClick(forms::TObject* sender);
    void ItalicClick(forms::TObject* sender);
    void UnderlineClick(forms::TObject* sender);
    void SampleSourceSelect(forms::TObject* sender);
    void SourceWindowSelectionChange(forms::TObject* sender);
    void FeedbackClick(forms::TObject* sender);
    void SetShowTimeWidgets(forms::TObject* sender);
    void ShowTimeChanging(forms::TObject* sender, int newPosition, bool& allowChange);
    void ClipboardChoiceClick(forms::TObject* sender);
    void HotKeyChange(forms::TObject* sender);
    void ThemeChange(forms::TObject* sender);
    // Asks for a theme file, adds its theme (or the one the user picks of several) and
    // chooses it; a file that cannot be read is named with the reason, and nothing changes.
    void ImportThemeClick(forms::TObject* sender);
    // Takes the chosen imported theme out of the list; the formats stay as they are.
    void RemoveThemeClick(forms::TObject* sender);
    void FontChange(forms::TObject* sender);
    void SizeChanging(forms::TObject* sender, int newPosition, bool& allowChange);
    void TabWidthChanging(forms::TObject* sender, int newPosition, bool& allowChange);
    void LineNumbersClick(forms::TObject* sender);
    void StartAtSignInClick(forms::TObject* sender);
    void ImageAtOneXClick(forms::TObject* sender);
    void ImageFrameClick(forms::TObject* sender);
    void ImagePaddingChanging(forms::TObject* sender, int newPosition, bool& allowChange);
    void DedentClick(forms::TObject* sender);
    // The swatch's click asks for a colour; "None" takes the background away.
    void BackgroundClick(forms::TObject* sender);
    void SetBackground(std::optional<TColor> background);

    // ---- The element format and the sample --------------------------------------------------
    void ShowElementFormat(tintwell::Element element);
    // The Tag of the first colour panel whose colour resolves as `color` does, or -1.
    int PanelIndexOfColor(TColor color) const;
    void RenderSample();
    // RenderSample with the caret kept where it was.
    void RefreshSample();
    void EnableFeedbackOptions();
    // The look's controls as the edited style and theme say.
    void ShowLook();
    // The style changed: the owner hears of it, the sample shows it at once.
    void StyleChanged();
    // An option changed: the owner hears of it.
    void OptionsChanged();
    // The letter map of the sample shown: with line numbers, each line starts with the
    // number's width and a space of no element.
    std::string ShownSampleMap() const;
    // The language of the checked sample button.
    const LanguageRow& ShownLanguage() const;
    // Loads a global block's NUL-terminated RTF into a rich edit; frees the block when
    // `free` is set, on every way out.
    static void LoadRtfIntoRichEdit(forms::TRichEdit& richEdit, GlobalHandle block, bool free);
    // The element of the character left of a caret at `caret` (in character positions, a
    // line end counting two); Normal where there is none.
    static tintwell::Element ElementAtCaret(std::string_view map, int caret);

protected:
    void CreateControls() override;
    void FormCreate() override;
    void FormShow() override;
    void FormClose(forms::TCloseAction& action) override;

private:
    // ---- Building and filling it (the layout is PanelLayout.cpp's) ------------------------
    void CreateOptionControls();
    void CreateElementControls();
    void CreateSampleControls(forms::TRowLayout& rows);
    // Returns where the feedback's controls end.
    int CreateFeedbackControls(forms::TRowLayout& rows);
    // Returns where the area's rows end.
    int CreateClipboardAndLookControls();
    void CreateClipboardControls(forms::TRowLayout& rows);
    void CreateHotKeyControls(forms::TRowLayout& rows);
    void CreateLookControls(forms::TRowLayout& rows);
    // Import and Remove below the theme list, and the contrast warning.
    void CreateThemeFileRows(forms::TRowLayout& rows);
    void CreateTabWidthRow(forms::TRowLayout& rows);
    void CreateImageFrameRows(forms::TRowLayout& rows);
    // Finds the sixteen colour panels among the panels by their marker caption.
    void CollectColorPanels();
    // Sets the controls to the edited style and options.
    void SetOptionControls();
    // From here on the controls' clicks show formats.
    void MarkPanelReady();

    // Fills the theme list with the built-in themes, in the table's order, then the imported
    // ones (PanelThemes.cpp, with the theme list's other parts).
    void FillThemeList();
    // The theme list's item of the chosen theme: a built-in one's index in the table, or one
    // after them for an imported one; -1 for an imported name that the list lacks.
    int ChosenThemeItem() const;
    // The theme list as the options hold it (filled anew when the imported themes changed),
    // Remove's state, and the contrast warning as the formats stand.
    void ShowThemeChoice();
    void ShowContrastWarning();
    // The theme of a file, the user asked which where it holds several; none, the user told
    // why, when it cannot be read, and none when the user chooses none.
    std::optional<ImportedTheme> ReadThemeFile(const std::filesystem::path& file);
    // Which of a file's themes to take, from a menu below the Import button; empty for none.
    std::string AskThemeChoice(const std::vector<std::string>& names);
    // Applies an imported theme's formats and page, and makes it the chosen one.
    void ChooseImportedTheme(const ImportedTheme& theme);
    // Fills the font list with the fixed-pitch fonts installed.
    void FillFontList();

    Style style_;
    settings::Options options_;
    Language sampleLanguage_ = Language::Cpp;
    // Set while the program sets the start at sign-in's check box.
    bool showingStartAtSignIn_ = false;
    // The names of the imported themes the theme list holds after the built-in ones.
    std::vector<std::string> listedImports_;
};

} // namespace tintwell

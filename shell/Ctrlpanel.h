// The main form: owner of the notification-area icon and its menu, of the clipboard exchange
// with other programs and of the settings store, and at the same time the options panel.
#pragma once

#include "TrayIcon.h"
#include "core/Element.h"
#include "core/GlobalMemory.h"
#include "core/Language.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Icon.h"
#include "forms/Menu.h"
#include "service/Convert.h"
#include "settings/TypedSettings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace tintwell {

inline constexpr const char* TrayTip = "Tintwell - Ridade ve VOZA && RTF";

class TControlPanel : public forms::TForm {
public:
    TControlPanel();
    ~TControlPanel() override;

    // ---- The icon and its menu --------------------------------------------------------
    // The menu items, in menu order.
    forms::TPopupMenu TrayMenu;
    forms::TMenuItem& ConvertMnu;
    forms::TMenuItem& N1;
    forms::TMenuItem& CppMenu;
    forms::TMenuItem& DelphiMnu;
    forms::TMenuItem& AutomaticMnu;
    forms::TMenuItem& N2;
    forms::TMenuItem& OptionsMnu;
    forms::TMenuItem& AboutMnu;
    forms::TMenuItem& N3;
    forms::TMenuItem& ExitMnu;

    // Shown in the notification area while a conversion runs.
    forms::TIcon BusyIcon;
    // Set by Exit: closing the panel then ends the program instead of hiding it.
    bool ExitRequested = false;

    void ConvertMnuClick(forms::TObject* sender);
    void CppMenuClick(forms::TObject* sender);
    void DelphiMnuClick(forms::TObject* sender);
    void AutomaticMnuClick(forms::TObject* sender);
    void OptionsMnuClick(forms::TObject* sender);
    void AboutMnuClick(forms::TObject* sender);
    void ExitMnuClick(forms::TObject* sender);
    void SetTrayIcon(HICON icon);

    // ---- Conversion and the clipboard ---------------------------------------------------
    // The numbers that "Rich Text Format" and "HTML Format" have for every program of this
    // session.
    UINT RtfClipboardFormat = 0;
    UINT HtmlClipboardFormat = 0;
    // The last explicit choice of language: the language of the next conversion unless
    // Automatic is on, and what Automatic falls back on where the text does not tell.
    // (Inside this class the type is tintwell::Language, as the member hides its name.)
    tintwell::Language Language = tintwell::Language::Cpp;

    // An explicit choice: Automatic goes off.
    void SetLanguage(tintwell::Language language);
    // The language a conversion of `text` uses.
    tintwell::Language LanguageFor(std::string_view text) const;

    // ---- The hot key ------------------------------------------------------------------
    // Registers Typed.hotKey (none: nothing) in place of the one registered before; false
    // when another program holds the combination.
    bool RegisterConversionHotKey();
    // The combination as people write it, "Ctrl+Alt+Shift+C".
    static std::string HotKeyName(settings::HotKeyCode code);

    // ---- Settings -----------------------------------------------------------------------
    // The settings kept beside the 55-byte value.
    settings::TypedSettings Typed;

    void LoadSettings();
    // Writes the settings back unless they were never loaded (see settingsInForce_).
    void SaveSettings();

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
    forms::TRadioButton CppSource;
    forms::TRadioButton DelphiSource;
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
    forms::TLabel HotKeyLbl;
    forms::THotKey HotKeyEdit;
    forms::TButton HotKeyNone;
    forms::TLabel HotKeyStatus;
    forms::TLabel ThemeLbl;
    forms::TComboBox ThemeList;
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

    // ---- Options panel: state -------------------------------------------------------------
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

    // ---- Options panel: handlers ----------------------------------------------------------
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
    void FontChange(forms::TObject* sender);
    void SizeChanging(forms::TObject* sender, int newPosition, bool& allowChange);
    void TabWidthChanging(forms::TObject* sender, int newPosition, bool& allowChange);
    void LineNumbersClick(forms::TObject* sender);
    // The swatch's click asks for a colour; "None" takes the background away.
    void BackgroundClick(forms::TObject* sender);
    void SetBackground(std::optional<TColor> background);

    // ---- Options panel: the element format and the sample ---------------------------------
    void ShowElementFormat(tintwell::Element element);
    // The Tag of the first colour panel whose colour resolves as `color` does, or -1.
    int PanelIndexOfColor(TColor color) const;
    void RenderSample();
    // RenderSample with the caret kept where it was.
    void RefreshSample();
    void EnableFeedbackOptions();
    // The hot key's control and the line beside it that says whether it could be had.
    void ShowHotKeyState();
    // The look's controls as Typed.look and Typed.theme say.
    void ShowLook();
    // A look setting changed: it applies to the next render, the sample's at once.
    void LookChanged();
    // The letter map of the sample shown: with line numbers, each line starts with the
    // number's width and a space of no element.
    std::string ShownSampleMap() const;
    // Loads a global block's NUL-terminated RTF into a rich edit; frees the block when
    // `free` is set, on every way out.
    static void LoadRtfIntoRichEdit(forms::TRichEdit& richEdit, GlobalHandle block, bool free);
    // The element of the character left of a caret at `caret` (in character positions, a
    // line end counting two); Normal where there is none.
    static tintwell::Element ElementAtCaret(std::string_view map, int caret);

protected:
    void Dispatch(forms::TMessage& message) override;
    void CreateControls() override;
    void FormCreate() override;
    void FormDestroy() override;
    void FormShow() override;
    void FormClose(forms::TCloseAction& action) override;

private:
    // ---- The icon and its menu --------------------------------------------------------
    void WMTrayCallback(forms::TMessage& message);
    void OpenTrayMenu();
    // Converts as the icon's double-click does.
    void ConvertAsDoubleClick();
    // The language items' checks, and Automatic's caption with the last language it chose.
    void ShowLanguageChoice();

    TrayIcon trayIcon_;
    // The notification-area picture of the application icon.
    forms::TIcon trayPicture_;
    // Sent to every top-level window when the taskbar is (re-)created.
    UINT taskbarCreatedMessage_ = 0;
    // The language Automatic chose for the latest conversion; none before the first.
    std::optional<tintwell::Language> automaticChoice_;
    bool hotKeyRegistered_ = false;

    // ---- Conversion and the clipboard ---------------------------------------------------
    void WMRenderFormat(forms::TMessage& message);
    void WMRenderAllFormats(forms::TMessage& message);
    void WMDestroyClipboard(forms::TMessage& message);
    // Converts the clipboard's text and offers the formats; false when the clipboard could
    // not be opened, in which case nothing changed.
    bool ConvertClipboard();
    void GiveFeedback();
    // The formats a conversion offers with the current settings.
    std::vector<UINT> FormatsToOffer() const;
    void RenderInto(UINT format);

    // The tokens of the latest conversion, rendered when a program asks for a format.
    ConversionService conversion_;
    // The text of the latest conversion, for as long as its tokens are kept: converting
    // again while we still own the clipboard starts from it, not from our own HTML.
    std::optional<std::string> convertedSource_;
    // True during our own EmptyClipboard, whose WM_DESTROYCLIPBOARD must not release the
    // tokens the conversion has just made.
    bool emptyingOwnClipboard_ = false;
    // What the latest conversion offered, fixed at its time: a setting changed later applies
    // to the next conversion, not to formats already on offer.
    std::vector<UINT> offeredFormats_;
    settings::PlainText offeredPlainText_ = settings::PlainText::HtmlMarkup;

    // ---- Settings -----------------------------------------------------------------------
    // Set once the stored settings were read (or found missing or unusable, so that the
    // defaults replace them). Until then nothing is written at exit: a start that failed
    // early must not put the defaults over what the user saved.
    bool settingsInForce_ = false;

    // ---- Options panel: building and filling it (CtrlpanelOptions.cpp) ---------------------
    void CreateOptionControls();
    void CreateClipboardAndLookControls();
    // Finds the sixteen colour panels among the panels by their marker caption.
    void CollectColorPanels();
    // Sets the option controls to the loaded settings.
    void SetOptionControls();
    // From here on the controls' clicks show formats.
    void MarkPanelReady();

    // Fills the font list with the fixed-pitch fonts installed.
    void FillFontList();

    // The colour panels' bold face, and the sample's.
    forms::TFont colorPanelFont_;
    forms::TFont sampleFont_;
};

// The one main form of the program.
extern TControlPanel* ControlPanel;

} // namespace tintwell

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

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

namespace tintwell {

inline constexpr const char* SettingsKey = "Software\\Quarrystone\\Tintwell";
inline constexpr const char* SettingsValueName = "Settings";
inline constexpr const char* TrayTip = "Tintwell - Ridade ve VOZA && RTF";

class TControlPanel : public forms::TForm {
public:
    TControlPanel();
    ~TControlPanel() override;

    // The icon's menu, in menu order.
    forms::TPopupMenu TrayMenu;
    forms::TMenuItem& ConvertMnu;
    forms::TMenuItem& N1;
    forms::TMenuItem& CppMenu;
    forms::TMenuItem& DelphiMnu;
    forms::TMenuItem& N2;
    forms::TMenuItem& OptionsMnu;
    forms::TMenuItem& AboutMnu;
    forms::TMenuItem& N3;
    forms::TMenuItem& ExitMnu;

    // Shown in the notification area while a conversion runs.
    forms::TIcon BusyIcon;
    // The number that "Rich Text Format" has for every program of this session.
    UINT RtfClipboardFormat = 0;
    // The Language of the next conversion. (Inside this class the type is
    // tintwell::Language, as the member hides its name.)
    tintwell::Language Language = tintwell::Language::Cpp;
    // Set by Exit: closing the panel then ends the program instead of hiding it.
    bool ExitRequested = false;

    void ConvertMnuClick(forms::TObject* sender);
    void CppMenuClick(forms::TObject* sender);
    void DelphiMnuClick(forms::TObject* sender);
    void OptionsMnuClick(forms::TObject* sender);
    void AboutMnuClick(forms::TObject* sender);
    void ExitMnuClick(forms::TObject* sender);

    void SetLanguage(tintwell::Language language);
    void SetTrayIcon(HICON icon);
    void LoadSettings();
    void SaveSettings();

protected:
    void Dispatch(forms::TMessage& message) override;
    void CreateControls() override;
    void FormCreate() override;
    void FormDestroy() override;
    void FormClose(forms::TCloseAction& action) override;

private:
    void WMRenderFormat(forms::TMessage& message);
    void WMRenderAllFormats(forms::TMessage& message);
    void WMDestroyClipboard(forms::TMessage& message);
    void WMTrayCallback(forms::TMessage& message);
    void OpenTrayMenu();
    // Steps 4 to 8 of a conversion; false when the clipboard could not be opened, in which
    // case nothing changed.
    bool ConvertClipboard();
    void GiveFeedback();
    void RenderInto(UINT format);

    TrayIcon trayIcon_;
    // The tokens of the latest conversion, rendered when a program asks for a format.
    ConversionService conversion_;
    // The notification-area picture of the application icon.
    forms::TIcon trayPicture_;
    // Sent to every top-level window when the taskbar is (re-)created.
    UINT taskbarCreatedMessage_ = 0;
    // The text of the latest conversion, for as long as its tokens are kept: converting
    // again while we still own the clipboard starts from it, not from our own HTML.
    std::optional<std::string> convertedSource_;
    // True during our own EmptyClipboard, whose WM_DESTROYCLIPBOARD must not release the
    // tokens the conversion has just made.
    bool emptyingOwnClipboard_ = false;

    // ------------------------------------------------------------------------------------
    // Options panel: its controls, fields and handlers. The steps below are called from
    // CreateControls, FormCreate and the form's show; CtrlpanelOptions.cpp has their bodies.
    // ------------------------------------------------------------------------------------
    // Creates the panel's controls on the form (before FormCreate).
    void CreateOptionControls();
    // FormCreate step 2: collects the sixteen colour panels.
    void CollectColorPanels();
    // FormCreate step 3: Normal becomes the current element.
    void ResetCurrentElement();
    // FormCreate step 5: the option controls take the loaded settings.
    void SetOptionControls();
    // FormCreate step 9: the panel is ready and shows Normal's format.
    void MarkPanelReady();

protected:
    void FormShow() override;

public:
    // The controls, in their tab order.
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

    // The colour panels by Tag; filled at start.
    std::array<forms::TPanel*, 16> ColorPanels{};
    // The element whose format the panel shows and edits; Normal at start and on every show.
    tintwell::Element CurrentElement = tintwell::Element::Normal;
    // False until the end of FormCreate: setting the controls there raises their clicks,
    // which must not show a format yet.
    bool PanelReady = false;
    // False while the sample is (re)loaded, so the caret moves of loading are not taken
    // for the user's.
    bool SampleLoaded = false;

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

    void ShowElementFormat(tintwell::Element element);
    // The Tag of the first colour panel whose colour resolves as `color` does, or -1.
    int PanelIndexOfColor(TColor color) const;
    void RenderSample();
    // Loads a global block's NUL-terminated RTF into a rich edit; frees the block when
    // `free` is set, on every way out.
    static void LoadRtfIntoRichEdit(forms::TRichEdit& richEdit, GlobalHandle block, bool free);
    // RenderSample with the caret kept where it was.
    void RefreshSample();
    void EnableFeedbackOptions();

    // The two samples and their letter maps (a letter code per character, line ends as
    // carriage return and line feed), made on first use.
    static const std::string& CppSample();
    static const std::string& DelphiSample();
    static const std::string& CppSampleMap();
    static const std::string& DelphiSampleMap();
    // The element of the character left of a caret at `caret` (in character positions, a
    // line end counting two); Normal where there is none.
    static tintwell::Element ElementAtCaret(std::string_view map, int caret);

private:
    // The colour panels' bold face, and the sample's.
    forms::TFont colorPanelFont_;
    forms::TFont sampleFont_;

    // ------------------------------------------------------------------------------------
    // End of the options panel.
    // ------------------------------------------------------------------------------------
};

// The one main form of the program.
extern TControlPanel* ControlPanel;

} // namespace tintwell

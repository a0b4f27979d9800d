// The main form: owner of the notification-area icon and its menu, of the clipboard exchange
// with other programs and of the settings store, and at the same time the options panel.
#pragma once

#include "TrayIcon.h"
#include "core/Language.h"
#include "forms/Form.h"
#include "forms/Icon.h"
#include "forms/Menu.h"

#include <optional>
#include <string>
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

private:
    // (members of the options panel follow here)

    // ------------------------------------------------------------------------------------
    // End of the options panel.
    // ------------------------------------------------------------------------------------
};

// The one main form of the program.
extern TControlPanel* ControlPanel;

} // namespace tintwell

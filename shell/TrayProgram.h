// The resident program: its settings, its icon and the icon's menu with the commands, the hot
// keys, the clipboard exchange, the start at sign-in, the options panel and the popup. Made at
// start, after the application object; its end removes the icon, saves the settings and renders
// what the clipboard still has on offer. Each change of a setting is saved as it is made, and
// the settings again when the session ends, so that neither a crash nor a sign-out loses one.
#pragma once

#include "ClipboardExchange.h"
#include "Ctrlpanel.h"
#include "ExitRequest.h"
#include "HotKey.h"
#include "Popupform.h"
#include "TrayIcon.h"
#include "forms/Icon.h"
#include "forms/Menu.h"
#include "settings/RunAtSignIn.h"
#include "settings/Settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

inline constexpr const char* TrayTip = "Tintwell - Ridade ve VOZA && RTF";

class TrayProgram {
public:
    // Loads the settings, adds the icon, registers the hot keys and makes the forms, hidden.
    TrayProgram();
    TrayProgram(const TrayProgram&) = delete;
    TrayProgram& operator=(const TrayProgram&) = delete;
    // Removes the icon and saves the settings.
    ~TrayProgram();

    // ---- The commands, in menu order ----------------------------------------------------
    forms::TPopupMenu TrayMenu;
    forms::TMenuItem& ConvertMnu;
    forms::TMenuItem& CopyAsImageMnu;
    forms::TMenuItem& N1;
    // One item per row of the language table, in its order; the first two by their names.
    std::vector<forms::TMenuItem*> LanguageMenus;
    forms::TMenuItem& CppMenu;
    forms::TMenuItem& DelphiMnu;
    forms::TMenuItem& AutomaticMnu;
    forms::TMenuItem& N2;
    forms::TMenuItem& StartAtSignInMnu;
    forms::TMenuItem& OptionsMnu;
    forms::TMenuItem& AboutMnu;
    forms::TMenuItem& N3;
    forms::TMenuItem& ExitMnu;

    void ConvertMnuClick(forms::TObject* sender);
    void CopyAsImageMnuClick(forms::TObject* sender);
    void AutomaticMnuClick(forms::TObject* sender);
    void StartAtSignInMnuClick(forms::TObject* sender);
    void OptionsMnuClick(forms::TObject* sender);
    void AboutMnuClick(forms::TObject* sender);
    void ExitMnuClick(forms::TObject* sender);

    // An explicit choice of language: Automatic goes off.
    void SetLanguage(Language language);
    // The language a conversion of `text` uses.
    Language LanguageFor(std::string_view text) const;

    const settings::Settings& Settings() const { return settings_; }
    // Options from elsewhere than the panel, which then shows them.
    void SetOptions(const settings::Options& options);
    TControlPanel& Panel() { return *panel_; }
    TPopup& Popup() { return *popup_; }

private:
    // The language table's items, added to the menu.
    std::vector<forms::TMenuItem*> AddLanguageItems();
    void LoadSettings();
    // Says once that the stored settings could not be used and are kept.
    void ReportUnusableSettings(const std::vector<std::string>& names);
    // `when` goes to the event log.
    void SaveSettings(const char* when);
    // Saves the settings when they differ from `before`: the user changed one.
    void SettingsChanged(const settings::Settings& before);
    // Converts as the icon's double-click does.
    void ConvertAsDoubleClick();
    // Converts the clipboard's text and offers the formats of one kind.
    void ConvertClipboard(OutputKind kind);
    void OpenTrayMenu();
    void SetTrayIcon(HICON icon);
    // The language items' checks, and Automatic's caption with the last language it chose.
    void ShowLanguageChoice();
    void GiveFeedback(OutputKind kind);
    // The formats of a kind that a conversion offers with the current options.
    std::vector<ClipboardOffer> ClipboardOffers(OutputKind kind) const;
    // Pixels of a picture per pixel of a 96 DPI screen: twice the screen's own, or with the
    // option its own.
    double PictureScale() const;
    // Registers the hot keys of the options; says so once for each that another program holds.
    void RegisterHotKeys();
    void ShowHotKeyStates();
    void PanelStyleChanged();
    void PanelOptionsChanged();
    // Takes the options; registers a hot key again when it changed.
    void TakeOptions(const settings::Options& options);
    // Turns the start at sign-in on or off, or says why it cannot; returns what is now in
    // force, which the menu and the panel then show.
    bool SetStartAtSignIn(bool on);

    settings::Settings settings_;
    // Set once the stored settings were read (or found missing or unusable, so that the
    // defaults replace them). Until then nothing is written at exit: a start that failed
    // early must not put the defaults over what the user saved.
    bool settingsInForce_ = false;
    // Set when a stored value could not be used: it stays as it is, in case it is another
    // version's or can be mended, until the user changes a setting and so chooses new ones.
    bool keepStored_ = false;
    // The language Automatic chose for the latest conversion; none before the first.
    std::optional<Language> automaticChoice_;
    // Kept in the registry's Run key, not with the settings: other programs may change it.
    settings::RunAtSignIn startAtSignIn_;

    // The application icon's notification-area picture, and the one shown while converting.
    forms::TIcon trayPicture_;
    forms::TIcon busyPicture_;
    TrayIcon trayIcon_;
    HotKey conversionHotKey_;
    HotKey imageHotKey_;
    ExitRequest exitRequest_;
    ClipboardExchange clipboard_;
    forms::TFormPtr<TControlPanel> panel_;
    forms::TFormPtr<TPopup> popup_;
};

} // namespace tintwell

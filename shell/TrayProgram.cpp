#include "TrayProgram.h"

#include "Aboutform.h"
#include "forms/Application.h"
#include "forms/Dpi.h"
#include "forms/EventLog.h"
#include "forms/ScopeExit.h"
#include "forms/Screen.h"
#include "lexers/Languages.h"
#include "picture/Picture.h"
#include "service/Convert.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <string>
#include <variant>

namespace tintwell {

using forms::logEvent;
using forms::ScopeExit;

namespace {

std::string languageName(Language language) {
    return std::string(rowOf(language).displayName);
}

// The notification area's icon size of a resource, or the system's application icon.
forms::TIcon smallIcon(const char* resource) {
    // A resource that cannot be loaded gives an empty icon, which selects the system's. The move
    // is needed because a conditional expression would copy the local icon.
    forms::TIcon icon = forms::TIcon::FromResource(resource, GetSystemMetrics(SM_CXSMICON));
    return icon ? std::move(icon) : forms::TIcon::SystemApplication();
}

// Nothing changed, so no success feedback: the error beep, and why where the user can help.
void reportRefusal(ClipboardExchange::Refusal refusal, TrayIcon& trayIcon) {
    MessageBeep(MB_ICONHAND);
    if (refusal == ClipboardExchange::Refusal::ClipboardBusy) {
        logEvent("error beep: the clipboard is in use by another program");
        return;
    }
    // A picture or files copied by mistake, most likely: they stay on the clipboard.
    logEvent("error beep: the clipboard holds no text");
    const std::string text = "The clipboard holds no text.";
    trayIcon.ShowBalloon("Tintwell", text);
    logEvent("balloon: " + text);
}

} // namespace

TrayProgram::TrayProgram()
    : ConvertMnu(TrayMenu.Add("Convert To HTML", [this](auto* s) { ConvertMnuClick(s); })),
      CopyAsImageMnu(TrayMenu.Add("Copy As &Image", [this](auto* s) { CopyAsImageMnuClick(s); })),
      N1(TrayMenu.Add("-")),
      LanguageMenus(AddLanguageItems()), CppMenu(*LanguageMenus.at(0)),
      DelphiMnu(*LanguageMenus.at(1)),
      AutomaticMnu(TrayMenu.Add("A&utomatic", [this](auto* s) { AutomaticMnuClick(s); })),
      N2(TrayMenu.Add("-")),
      StartAtSignInMnu(
          TrayMenu.Add("&Start When I Sign In", [this](auto* s) { StartAtSignInMnuClick(s); })),
      OptionsMnu(TrayMenu.Add("&Options ...", [this](auto* s) { OptionsMnuClick(s); })),
      AboutMnu(TrayMenu.Add("&About ...", [this](auto* s) { AboutMnuClick(s); })),
      N3(TrayMenu.Add("-")), ExitMnu(TrayMenu.Add("E&xit", [this](auto* s) { ExitMnuClick(s); })),
      startAtSignIn_(settings::RunAtSignIn::RunningProgramPath()),
      trayPicture_(smallIcon("MAINICON")), busyPicture_(smallIcon("TRAYBUSYICON")),
      clipboard_(settings_.style) {
    ConvertMnu.SetDefault(true);
    for (forms::TMenuItem* item : LanguageMenus)
        item->SetRadioItem(true);
    AutomaticMnu.SetRadioItem(true);
    CppMenu.SetChecked(true);

    // The panel first: a start that cannot make it changes nothing, not even the icon.
    panel_ = forms::makeForm<TControlPanel>();
    panel_->OnStyleChange = [this] { PanelStyleChanged(); };
    panel_->OnOptionsChange = [this] { PanelOptionsChanged(); };
    panel_->OnReadStartAtSignIn = [this] { return startAtSignIn_.IsOn(); };
    panel_->OnStartAtSignInChange = [this](bool on) { return SetStartAtSignIn(on); };
    trayIcon_.OnDoubleClick = [this] { ConvertAsDoubleClick(); };
    trayIcon_.OnMenuRequest = [this] { OpenTrayMenu(); };
    conversionHotKey_.OnPressed = [this] { ConvertAsDoubleClick(); };
    imageHotKey_.OnPressed = [this] { CopyAsImageMnuClick(nullptr); };
    exitRequest_.OnRequest = [this] { ExitMnuClick(nullptr); };
    forms::Application().OnEndSession = [this] { SaveSettings("at the session's end"); };

    trayIcon_.Add(trayPicture_.Handle(), TrayTip);
    LoadSettings();
    panel_->Edit(settings_.style, settings_.options);
    RegisterHotKeys();
    popup_ = forms::makeForm<TPopup>();
}

TrayProgram::~TrayProgram() {
    forms::Application().OnEndSession = nullptr;
    conversionHotKey_.Unregister();
    imageHotKey_.Unregister();
    trayIcon_.Remove();
    SaveSettings("at exit");
}

void TrayProgram::LoadSettings() {
    const settings::StoredSettings stored = settings::ReadStoredSettings();
    // A missing value leaves the defaults, and so does an unusable one, which stays stored.
    settings_ = stored.settings;
    settingsInForce_ = true;
    if (!stored.unusable.empty())
        ReportUnusableSettings(stored.unusable);
    else
        logEvent(stored.mainValueRead ? "settings loaded" : "no stored settings, defaults");
    panel_->SetSampleLanguage(settings_.language);
    ShowLanguageChoice();
}

void TrayProgram::ReportUnusableSettings(const std::vector<std::string>& names) {
    keepStored_ = true;
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    logEvent("unusable stored settings kept: " + list);
    const std::string text = "The saved settings could not be read. Tintwell starts with the "
                             "defaults and leaves the saved ones as they are until you change "
                             "an option.";
    trayIcon_.ShowBalloon("Tintwell", text);
    logEvent("balloon: " + text);
}

void TrayProgram::SaveSettings(const char* when) {
    // A start that failed before loading knows nothing of the stored value: keep it.
    if (!settingsInForce_) {
        logEvent("settings never loaded, the stored ones kept");
        return;
    }
    if (keepStored_) {
        logEvent(std::string("nothing changed, the unusable stored settings kept ") + when);
        return;
    }
    const bool saved = settings::WriteStoredSettings(settings_);
    logEvent(std::string(saved ? "settings saved " : "settings not saved ") + when);
}

void TrayProgram::SettingsChanged(const settings::Settings& before) {
    if (settings_ == before) return;
    keepStored_ = false;
    SaveSettings("after a change");
}

void TrayProgram::RegisterHotKeys() {
    const settings::Options& options = settings_.options;
    for (const auto& [hotKey, code] :
         {std::pair<HotKey*, settings::HotKeyCode>{&conversionHotKey_, options.hotKey},
          {&imageHotKey_, options.imageHotKey}}) {
        // Never silently nothing: a combination that another program holds is said once.
        if (hotKey->Register(code)) continue;
        const std::string text = "The hot key " + HotKey::Name(code) +
                                 " is used by another program. Choose another one in Options.";
        trayIcon_.ShowBalloon("Tintwell", text);
        logEvent("balloon: " + text);
    }
    ShowHotKeyStates();
}

// Shows what was really registered, not what was chosen, so a refused combination can be told
// apart in the panel.
void TrayProgram::ShowHotKeyStates() {
    panel_->ShowHotKeyState(conversionHotKey_.Registered());
    panel_->ShowImageHotKeyState(imageHotKey_.Registered());
}

void TrayProgram::PanelStyleChanged() {
    const settings::Settings before = settings_;
    // Applies to what is rendered from now on, formats already on offer included.
    settings_.style = panel_->EditedStyle();
    SettingsChanged(before);
}

void TrayProgram::PanelOptionsChanged() {
    const settings::Settings before = settings_;
    TakeOptions(panel_->EditedOptions());
    SettingsChanged(before);
}

void TrayProgram::SetOptions(const settings::Options& options) {
    TakeOptions(options);
    panel_->Edit(settings_.style, settings_.options);
    ShowHotKeyStates();
}

void TrayProgram::TakeOptions(const settings::Options& options) {
    const settings::Options before = settings_.options;
    settings_.options = options;
    if (options.hotKey == before.hotKey && options.imageHotKey == before.imageHotKey) return;
    if (options.hotKey != before.hotKey) conversionHotKey_.Register(options.hotKey);
    if (options.imageHotKey != before.imageHotKey) imageHotKey_.Register(options.imageHotKey);
    ShowHotKeyStates();
}

void TrayProgram::ConvertAsDoubleClick() {
    SetForegroundWindow(trayIcon_.Handle());
    if (forms::TMenuItem* item = forms::DefaultMenuItem(TrayMenu)) item->Click(nullptr);
}

void TrayProgram::OpenTrayMenu() {
    // Foreground first, or the menu would not close when the user clicks elsewhere; the
    // WM_NULL afterwards makes the next click on the icon open it again at once.
    HWND owner = trayIcon_.Handle();
    SetForegroundWindow(owner);
    POINT at{};
    GetCursorPos(&at);
    // Runs when the function is left, so after Popup has returned, and also when something throws.
    const ScopeExit postNull([owner] { PostMessageA(owner, WM_NULL, 0, 0); });
    // Another program may have changed it since the menu was last open.
    StartAtSignInMnu.SetChecked(startAtSignIn_.IsOn());
    logEvent("menu: " + TrayMenu.Describe());
    TrayMenu.Popup(at.x, at.y, owner);
}

void TrayProgram::SetTrayIcon(HICON icon) {
    trayIcon_.SetIcon(icon);
    logEvent(icon == busyPicture_.Handle() ? "tray icon busy" : "tray icon idle");
}

void TrayProgram::ConvertMnuClick(forms::TObject*) {
    ConvertClipboard(OutputKind::Text);
}

void TrayProgram::CopyAsImageMnuClick(forms::TObject*) {
    ConvertClipboard(OutputKind::Picture);
}

void TrayProgram::ConvertClipboard(OutputKind kind) {
    if (popup_) popup_->Hide();
    forms::TWaitCursor wait;
    SetTrayIcon(busyPicture_.Handle());
    const ScopeExit restoreIcon([this] { SetTrayIcon(trayPicture_.Handle()); });
    ClipboardExchange::Outcome outcome;
    try {
        outcome = clipboard_.Convert([this](std::string_view text) { return LanguageFor(text); },
                                     ClipboardOffers(kind), PictureScale());
    } catch (const picture::PictureTooLarge& tooLarge) {
        // Nothing changed: the clipboard keeps what it had.
        const std::string text =
            std::string("The code is too large for a picture: ") + tooLarge.what() + ".";
        trayIcon_.ShowBalloon("Tintwell", text);
        logEvent("balloon: " + text);
        return;
    }
    if (const auto* refusal = std::get_if<ClipboardExchange::Refusal>(&outcome)) {
        reportRefusal(*refusal, trayIcon_);
        return;
    }
    const auto& conversion = std::get<ClipboardExchange::Conversion>(outcome);
    if (settings_.automaticLanguage) {
        automaticChoice_ = conversion.language;
        ShowLanguageChoice();
    }
    logEvent("converted " + std::to_string(conversion.tokens) + " tokens as " +
             languageName(conversion.language) +
             (settings_.automaticLanguage ? " (automatic)" : "") +
             (conversion.again ? " (again from the kept source)" : "") +
             (kind == OutputKind::Picture ? " for a picture" : ""));
    GiveFeedback(kind);
}

std::vector<ClipboardOffer> TrayProgram::ClipboardOffers(OutputKind kind) const {
    const settings::Options& options = settings_.options;
    std::vector<ClipboardOffer> offers;
    for (const OutputFormatInfo& info : outputFormats()) {
        if (!info.clipboard.exists() || info.kind != kind) continue;
        if (info.format == OutputFormat::ClipboardHtml && !options.offerHtmlFormat) continue;
        const UINT format = clipboardFormatOf(info.clipboard);
        if (format == CF_TEXT && options.plainText == settings::PlainText::SourceText) {
            // The source as it was, and its own characters, which the code page may lack.
            offers.push_back({CF_TEXT, ClipboardOffer::Carries::SourceInCodePage});
            offers.push_back({CF_UNICODETEXT, ClipboardOffer::Carries::SourceAsUnicode});
        } else {
            offers.push_back({format, ClipboardOffer::Carries::Document, info.format});
        }
    }
    return offers;
}

// At 144 DPI the screen's scale is 144 / 96.0 = 1.5, so a picture gets 3.0, or 1.5 with
// imageAtOneX, before the limits apply.
double TrayProgram::PictureScale() const {
    const double screen = forms::ScreenDpi() / 96.0;
    const double scale = (settings_.options.imageAtOneX ? 1.0 : 2.0) * screen;
    return std::clamp(scale, picture::smallestScale, picture::largestScale);
}

void TrayProgram::GiveFeedback(OutputKind kind) {
    const settings::Options& options = settings_.options;
    const int seconds = options.timedShow != 0 ? options.showTimeSeconds : -1;
    switch (options.feedback) {
    case FeedbackKind::Beep:
        MessageBeep(MB_ICONINFORMATION);
        logEvent("beep");
        break;
    case FeedbackKind::ShowFormattedText:
        if (kind == OutputKind::Picture) {
            logEvent("show picture");
            popup_->ShowPictureFor(seconds, PictureScale());
        } else {
            logEvent("show formatted text");
            popup_->ShowFor(seconds);
        }
        break;
    case FeedbackKind::NoFeedback:
        break;
    }
}

std::vector<forms::TMenuItem*> TrayProgram::AddLanguageItems() {
    std::vector<forms::TMenuItem*> items;
    for (const LanguageRow& row : languages()) {
        const Language language = row.language;
        items.push_back(&TrayMenu.Add(std::string(row.menuCaption),
                                      [this, language](auto*) { SetLanguage(language); }));
    }
    return items;
}

void TrayProgram::AutomaticMnuClick(forms::TObject*) {
    const settings::Settings before = settings_;
    settings_.automaticLanguage = true;
    ShowLanguageChoice();
    SettingsChanged(before);
}

void TrayProgram::StartAtSignInMnuClick(forms::TObject*) {
    // Toggles the state as it is now, not the check mark, which may be out of date.
    SetStartAtSignIn(!startAtSignIn_.IsOn());
    if (panel_->Visible()) panel_->ShowStartAtSignIn();
}

bool TrayProgram::SetStartAtSignIn(bool on) {
    try {
        if (on)
            startAtSignIn_.TurnOn();
        else
            startAtSignIn_.TurnOff();
        logEvent(on ? "start at sign-in on" : "start at sign-in off");
    } catch (const std::exception& e) {
        // The error is shown and goes no further, so the state below is read back and reported
        // after a failure too.
        forms::Application().ShowException(e);
    }
    // If TurnOn failed and the start is still off, the menu item is unchecked and the caller gets
    // false.
    const bool inForce = startAtSignIn_.IsOn();
    StartAtSignInMnu.SetChecked(inForce);
    return inForce;
}

void TrayProgram::OptionsMnuClick(forms::TObject*) {
    panel_->Show();
}

void TrayProgram::AboutMnuClick(forms::TObject*) {
    auto about = forms::makeForm<TAbout>();
    about->ShowModal();
}

// Serves the menu's Exit and another copy's exit request alike.
void TrayProgram::ExitMnuClick(forms::TObject*) {
    forms::Application().Terminate();
}

void TrayProgram::SetLanguage(Language language) {
    const settings::Settings before = settings_;
    settings_.language = language;
    settings_.automaticLanguage = false;
    panel_->SetSampleLanguage(language);
    ShowLanguageChoice();
    SettingsChanged(before);
}

Language TrayProgram::LanguageFor(std::string_view text) const {
    // A clipboard's text has no file name; the last explicit choice is the guess's fallback.
    LanguageChoice choice{.given = std::nullopt, .byFileName = false};
    if (!settings_.automaticLanguage) choice.given = settings_.language;
    return chooseLanguage(choice, {}, text, settings_.language);
}

void TrayProgram::ShowLanguageChoice() {
    const bool automatic = settings_.automaticLanguage;
    for (std::size_t i = 0; i < LanguageMenus.size(); ++i)
        LanguageMenus[i]->SetChecked(!automatic && settings_.language == languages()[i].language);
    AutomaticMnu.SetChecked(automatic);
    AutomaticMnu.SetCaption(automaticChoice_ ? std::string("A&utomatic (") +
                                                   languageName(*automaticChoice_) + ")"
                                             : std::string("A&utomatic"));
}

} // namespace tintwell

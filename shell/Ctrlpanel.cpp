#include "Ctrlpanel.h"

#include "Aboutform.h"
#include "ClipboardSession.h"
#include "Popupform.h"
#include "Settings.h"
#include "SingleInstance.h"
#include "forms/Application.h"
#include "forms/EventLog.h"
#include "forms/ScopeExit.h"
#include "forms/Screen.h"
#include "lexers/LanguageGuess.h"
#include "service/Convert.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace tintwell {

using forms::logEvent;
using forms::ScopeExit;

TControlPanel* ControlPanel = nullptr;

namespace {

// The one hot key this window registers.
constexpr int conversionHotKeyId = 1;

const char* languageName(tintwell::Language language) {
    return language == tintwell::Language::Delphi ? "Delphi" : "C++";
}

} // namespace

TControlPanel::TControlPanel()
    : ConvertMnu(TrayMenu.Add("Convert To HTML", [this](auto* s) { ConvertMnuClick(s); })),
      N1(TrayMenu.Add("-")),
      CppMenu(TrayMenu.Add("&C++ Source", [this](auto* s) { CppMenuClick(s); })),
      DelphiMnu(TrayMenu.Add("&Delphi Source", [this](auto* s) { DelphiMnuClick(s); })),
      AutomaticMnu(TrayMenu.Add("A&utomatic", [this](auto* s) { AutomaticMnuClick(s); })),
      N2(TrayMenu.Add("-")),
      OptionsMnu(TrayMenu.Add("&Options ...", [this](auto* s) { OptionsMnuClick(s); })),
      AboutMnu(TrayMenu.Add("&About ...", [this](auto* s) { AboutMnuClick(s); })),
      N3(TrayMenu.Add("-")), ExitMnu(TrayMenu.Add("E&xit", [this](auto* s) { ExitMnuClick(s); })) {
    ConvertMnu.SetDefault(true);
    for (forms::TMenuItem* item : {&CppMenu, &DelphiMnu, &AutomaticMnu})
        item->SetRadioItem(true);
    CppMenu.SetChecked(true);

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

TControlPanel::~TControlPanel() {
    if (ControlPanel == this) ControlPanel = nullptr;
}

void TControlPanel::CreateControls() {
    BusyIcon = forms::TIcon::FromResource("TRAYBUSYICON", GetSystemMetrics(SM_CXSMICON));
    trayPicture_ = forms::TIcon::FromResource("MAINICON", GetSystemMetrics(SM_CXSMICON));
    if (!trayPicture_) trayPicture_ = forms::TIcon::SystemApplication();
    if (!BusyIcon) BusyIcon = forms::TIcon::SystemApplication();
    CreateOptionControls();
}

void TControlPanel::FormCreate() {
    taskbarCreatedMessage_ = RegisterWindowMessageA("TaskbarCreated");
    const bool added = trayIcon_.Add(Handle(), trayPicture_.Handle(), TrayTip);
    logEvent(added ? "tray icon added" : "tray icon not added");
    CollectColorPanels();
    CurrentElement = tintwell::Element::Normal;
    SetLanguage(tintwell::Language::Cpp);
    LoadSettings();
    SetOptionControls();
    // Never silently nothing: a combination that another program holds is said once.
    if (!RegisterConversionHotKey()) {
        const std::string text = "The hot key " + HotKeyName(Typed.hotKey) +
                                 " is used by another program. Choose another one in Options.";
        trayIcon_.ShowBalloon("Tintwell", text);
        logEvent("balloon: " + text);
    }
    forms::Application().ShowMainForm = false;
    ExitRequested = false;
    RtfClipboardFormat = RegisterClipboardFormatA("Rich Text Format");
    HtmlClipboardFormat = RegisterClipboardFormatA("HTML Format");
    MarkPanelReady();
}

void TControlPanel::FormDestroy() {
    if (hotKeyRegistered_) UnregisterHotKey(Handle(), conversionHotKeyId);
    trayIcon_.Remove();
    logEvent("tray icon removed");
    SaveSettings();
}

void TControlPanel::FormClose(forms::TCloseAction& action) {
    // The close box only hides the panel: the program stays resident until Exit.
    if (!ExitRequested) {
        action = forms::TCloseAction::None;
        Hide();
    }
}

void TControlPanel::Dispatch(forms::TMessage& m) {
    if (taskbarCreatedMessage_ != 0 && m.Msg == taskbarCreatedMessage_) {
        logEvent(trayIcon_.Restore() ? "tray icon restored" : "tray icon not restored");
        m.Result = 0;
        return;
    }
    // "Tintwell.exe /exit" (an installer, say) ends the program as the menu's Exit does.
    static const UINT exitRequestMessage = RegisterWindowMessageA(ExitRequestMessageName);
    if (exitRequestMessage != 0 && m.Msg == exitRequestMessage) {
        logEvent("asked to exit");
        ExitMnuClick(nullptr);
        m.Result = ExitRequestAnswer;
        return;
    }
    switch (m.Msg) {
    case WM_RENDERFORMAT:
        WMRenderFormat(m);
        return;
    case WM_RENDERALLFORMATS:
        WMRenderAllFormats(m);
        return;
    case WM_DESTROYCLIPBOARD:
        WMDestroyClipboard(m);
        return;
    case TrayCallbackMessage:
        WMTrayCallback(m);
        return;
    case WM_HOTKEY:
        if (m.WParam == conversionHotKeyId) {
            logEvent("hot key pressed");
            ConvertAsDoubleClick();
        }
        m.Result = 0;
        return;
    default:
        TForm::Dispatch(m);
    }
}

void TControlPanel::WMTrayCallback(forms::TMessage& m) {
    m.Result = 0;
    switch (static_cast<UINT>(m.LParam)) {
    case WM_LBUTTONDBLCLK:
        ConvertAsDoubleClick();
        break;
    case WM_RBUTTONUP:
        OpenTrayMenu();
        break;
    default:
        break;
    }
}

void TControlPanel::ConvertAsDoubleClick() {
    SetForegroundWindow(Handle());
    if (forms::TMenuItem* item = forms::DefaultMenuItem(TrayMenu)) item->Click(nullptr);
}

void TControlPanel::OpenTrayMenu() {
    // Foreground first, or the menu would not close when the user clicks elsewhere; the
    // WM_NULL afterwards makes the next click on the icon open it again at once.
    SetForegroundWindow(Handle());
    POINT at{};
    GetCursorPos(&at);
    ScopeExit postNull([this] { PostMessageA(Handle(), WM_NULL, 0, 0); });
    logEvent("menu: " + TrayMenu.Describe());
    TrayMenu.Popup(at.x, at.y, Handle());
}

void TControlPanel::ConvertMnuClick(forms::TObject*) {
    if (Popup) Popup->Hide();
    forms::TWaitCursor wait;
    SetTrayIcon(BusyIcon.Handle());
    ScopeExit restoreIcon([this] { SetTrayIcon(trayPicture_.Handle()); });
    if (!ConvertClipboard()) {
        // The clipboard stayed busy: no success feedback, nothing changed.
        MessageBeep(MB_ICONHAND);
        logEvent("error beep: the clipboard is in use by another program");
        return;
    }
    GiveFeedback();
}

bool TControlPanel::ConvertClipboard() {
    ClipboardSession clipboard(Handle());
    if (!clipboard.IsOpen()) return false;
    // While we own the clipboard its text is our own HTML: convert its source again.
    const bool ownText = GetClipboardOwner() == Handle() && convertedSource_.has_value();
    std::string source = ownText ? *convertedSource_ : clipboard.Text();
    const tintwell::Language language = LanguageFor(source);
    conversion_.convertText(std::string_view(source), language);
    convertedSource_ = std::move(source);
    if (Typed.automaticLanguage) {
        automaticChoice_ = language;
        ShowLanguageChoice();
    }
    {
        emptyingOwnClipboard_ = true;
        ScopeExit done([this] { emptyingOwnClipboard_ = false; });
        EmptyClipboard();
    }
    offeredFormats_ = FormatsToOffer();
    offeredPlainText_ = Typed.plainText;
    for (UINT format : offeredFormats_)
        ClipboardSession::Announce(format);
    clipboard.Close();
    logEvent("converted " + std::to_string(conversion_.keptTokens().count()) + " tokens as " +
             languageName(language) + (Typed.automaticLanguage ? " (automatic)" : "") +
             (ownText ? " (again from the kept source)" : ""));
    return true;
}

void TControlPanel::GiveFeedback() {
    switch (Feedback) {
    case FeedbackKind::Beep:
        MessageBeep(MB_ICONINFORMATION);
        logEvent("beep");
        break;
    case FeedbackKind::ShowFormattedText:
        logEvent("show formatted text");
        if (Popup) Popup->ShowFor(TimedShow != 0 ? ShowTimeSeconds : -1);
        break;
    case FeedbackKind::NoFeedback:
        break;
    }
}

std::vector<UINT> TControlPanel::FormatsToOffer() const {
    std::vector<UINT> formats{CF_TEXT};
    // The source's own characters, which the code page's text may not hold.
    if (Typed.plainText == settings::PlainText::SourceText) formats.push_back(CF_UNICODETEXT);
    formats.push_back(RtfClipboardFormat);
    if (Typed.offerHtmlFormat) formats.push_back(HtmlClipboardFormat);
    return formats;
}

void TControlPanel::RenderInto(UINT format) {
    const char* name = "HTML";
    GlobalBlock block;
    if (format == RtfClipboardFormat) {
        name = "RTF";
        block.reset(conversion_.renderKept(OutputFormat::Rtf));
    } else if (format == HtmlClipboardFormat) {
        name = "HTML Format";
        block.reset(conversion_.renderKept(OutputFormat::ClipboardHtml));
    } else if (format == CF_UNICODETEXT) {
        name = "Unicode source text";
        block = UnicodeTextBlock(convertedSource_.value_or(std::string()));
    } else if (offeredPlainText_ == settings::PlainText::SourceText) {
        name = "source text";
        block = CodePageTextBlock(convertedSource_.value_or(std::string()));
    } else {
        block.reset(conversion_.renderKept(OutputFormat::Html));
    }
    const bool taken = ClipboardSession::HandOver(format, block);
    logEvent(std::string(taken ? "rendered " : "could not hand over ") + name);
}

void TControlPanel::WMRenderFormat(forms::TMessage& m) {
    // The system holds the clipboard open for us here.
    const auto format = static_cast<UINT>(m.WParam);
    if (std::ranges::find(offeredFormats_, format) != offeredFormats_.end()) RenderInto(format);
    m.Result = 0;
}

void TControlPanel::WMRenderAllFormats(forms::TMessage& m) {
    m.Result = 0;
    // We are going: open the clipboard ourselves, and only while it is still ours.
    ClipboardSession clipboard(Handle());
    if (!clipboard.IsOpen() || GetClipboardOwner() != Handle()) return;
    for (UINT format : offeredFormats_)
        RenderInto(format);
}

void TControlPanel::WMDestroyClipboard(forms::TMessage& m) {
    m.Result = 0;
    if (emptyingOwnClipboard_) return;
    conversion_.releaseKept();
    convertedSource_.reset();
    logEvent("released the kept tokens");
}

void TControlPanel::CppMenuClick(forms::TObject*) {
    SetLanguage(tintwell::Language::Cpp);
}

void TControlPanel::DelphiMnuClick(forms::TObject*) {
    SetLanguage(tintwell::Language::Delphi);
}

void TControlPanel::AutomaticMnuClick(forms::TObject*) {
    Typed.automaticLanguage = true;
    ShowLanguageChoice();
}

void TControlPanel::OptionsMnuClick(forms::TObject*) {
    Show();
}

void TControlPanel::AboutMnuClick(forms::TObject*) {
    auto about = forms::makeForm<TAbout>();
    about->ShowModal();
}

void TControlPanel::ExitMnuClick(forms::TObject*) {
    ExitRequested = true;
    Close();
}

void TControlPanel::SetLanguage(tintwell::Language language) {
    Language = language;
    Typed.automaticLanguage = false;
    ShowLanguageChoice();
}

tintwell::Language TControlPanel::LanguageFor(std::string_view text) const {
    return Typed.automaticLanguage ? guessLanguage(text, Language) : Language;
}

void TControlPanel::ShowLanguageChoice() {
    const bool automatic = Typed.automaticLanguage;
    CppMenu.SetChecked(!automatic && Language == tintwell::Language::Cpp);
    DelphiMnu.SetChecked(!automatic && Language == tintwell::Language::Delphi);
    AutomaticMnu.SetChecked(automatic);
    AutomaticMnu.SetCaption(automaticChoice_ ? std::string("A&utomatic (") +
                                                   languageName(*automaticChoice_) + ")"
                                             : std::string("A&utomatic"));
}

bool TControlPanel::RegisterConversionHotKey() {
    if (hotKeyRegistered_) UnregisterHotKey(Handle(), conversionHotKeyId);
    hotKeyRegistered_ = false;
    const settings::HotKeyCode code = Typed.hotKey;
    if (code != settings::noHotKey) {
        const auto flags = static_cast<std::uint8_t>(code >> 8);
        UINT modifiers = 0;
        if (flags & settings::hotKeyShift) modifiers |= MOD_SHIFT;
        if (flags & settings::hotKeyControl) modifiers |= MOD_CONTROL;
        if (flags & settings::hotKeyAlt) modifiers |= MOD_ALT;
        hotKeyRegistered_ =
            RegisterHotKey(Handle(), conversionHotKeyId, modifiers, code & 0xFF) != FALSE;
        logEvent((hotKeyRegistered_ ? "hot key registered: " : "hot key taken: ") +
                 HotKeyName(code));
    }
    ShowHotKeyState();
    return hotKeyRegistered_ || code == settings::noHotKey;
}

std::string TControlPanel::HotKeyName(settings::HotKeyCode code) {
    if (code == settings::noHotKey) return "None";
    const auto flags = static_cast<std::uint8_t>(code >> 8);
    std::string name;
    if (flags & settings::hotKeyControl) name += "Ctrl+";
    if (flags & settings::hotKeyAlt) name += "Alt+";
    if (flags & settings::hotKeyShift) name += "Shift+";
    const UINT key = code & 0xFF;
    char keyName[32] = {};
    const LONG scan = static_cast<LONG>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    if (GetKeyNameTextA(scan | ((flags & settings::hotKeyExtended) ? 1 << 24 : 0), keyName,
                        sizeof keyName) > 0)
        return name + keyName;
    return name + (key < 0x80 ? std::string(1, static_cast<char>(key)) : "?");
}

void TControlPanel::SetTrayIcon(HICON icon) {
    trayIcon_.SetIcon(icon);
    logEvent(icon == BusyIcon.Handle() ? "tray icon busy" : "tray icon idle");
}

void TControlPanel::LoadSettings() {
    const settings::StoredSettings stored = settings::ReadStoredSettings();
    // A missing or unusable value leaves the defaults, which then count as loaded.
    if (stored.main) {
        applySettings(*stored.main);
        Language = stored.main->language;
    }
    Typed = stored.typed;
    CurrentLook = stored.typed.look;
    settingsInForce_ = true;
    logEvent(stored.main ? "settings loaded" : "no usable settings, defaults kept");
    ShowLanguageChoice();
}

void TControlPanel::SaveSettings() {
    // A start that failed before loading knows nothing of the stored value: keep it.
    if (!settingsInForce_) {
        logEvent("settings never loaded, the stored ones kept");
        return;
    }
    const bool saved = settings::WriteStoredSettings(currentSettings(Language), Typed);
    logEvent(saved ? "settings saved" : "settings not saved");
}

} // namespace tintwell

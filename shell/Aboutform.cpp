#include "Aboutform.h"

#include "forms/Application.h"
#include "forms/Layout.h"

#include <vector>

namespace tintwell {

using namespace forms;

namespace {

constexpr const char* contactLine = "Quarrystone, tintwell@quarrystone.example";
constexpr const char* defaultRights = "Copyright (C) Quarrystone. All rights reserved.";
// The built-in themes' colours are others' work, shipped under their licences.
constexpr const char* noticesLine = "Theme notices: THIRD-PARTY-NOTICES.txt";

// The layout, in device-independent pixels: the icon on the left, the lines of text beside
// it, the button centred below.
constexpr int margin = 13;
constexpr int iconSize = 32;
constexpr int textLeft = margin + iconSize + margin;
constexpr int textWidth = 266;
constexpr int line = 16;
constexpr int lineGap = 8;
// Between the name and version and the lines about the maker.
constexpr int paragraphGap = 18;
constexpr int clientWidth = textLeft + textWidth + margin;
constexpr int buttonWidth = 64;
constexpr int buttonHeight = 22;

// One string of the version resource's first language, or empty.
std::string versionString(const std::vector<char>& resource, const char* name) {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT size = 0;
    auto* block = const_cast<char*>(resource.data());
    if (!VerQueryValueA(block, "\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &size) ||
        size < sizeof(Translation))
        return {};
    char path[64];
    wsprintfA(path, "\\StringFileInfo\\%04x%04x\\%s", translations->language,
              translations->codePage, name);
    char* value = nullptr;
    if (!VerQueryValueA(block, path, reinterpret_cast<void**>(&value), &size) || !value) return {};
    return std::string(value, strnlen(value, size));
}

} // namespace

TVersionText ReadVersionText() {
    TVersionText text{"Tintwell", "", defaultRights};
    char path[MAX_PATH] = {};
    if (!GetModuleFileNameA(nullptr, path, MAX_PATH)) return text;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0) return text;
    std::vector<char> resource(size);
    if (!GetFileVersionInfoA(path, 0, size, resource.data())) return text;
    if (auto name = versionString(resource, "ProductName"); !name.empty()) text.ProductName = name;
    if (auto version = versionString(resource, "ProductVersion"); !version.empty())
        text.Version = "Version " + version;
    if (auto rights = versionString(resource, "LegalCopyright"); !rights.empty())
        text.Rights = rights;
    return text;
}

TAbout::TAbout() {
    auto& p = Params();
    p.ClassName = "TAbout";
    p.Caption = "About Tintwell";
    // Fixed size: no sizing frame, no minimise or maximise box.
    p.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    p.ExStyle = WS_EX_DLGMODALFRAME;
    p.Position = TPosition::ScreenCenter;
    p.Font = {"Arial", 12};
    // The client height follows from the layout.
    p.ClientWidth = clientWidth;
}

void TAbout::CreateControls() {
    const TVersionText text = ReadVersionText();
    ProgramIcon.Create(*this, {margin, margin, iconSize, iconSize});
    ShowProgramIcon();
    TRowLayout rows(textLeft, margin, textWidth);
    ProductName.Create(*this, rows.Next(line, lineGap), text.ProductName);
    Version.Create(*this, rows.Next(line, paragraphGap), text.Version);
    Contact.Create(*this, rows.Next(line, lineGap), contactLine);
    Rights.Create(*this, rows.Next(line, lineGap), text.Rights);
    Notices.Create(*this, rows.Next(line, lineGap), noticesLine);
    // IDOK: Enter, and the dialog keys' default button, reach it.
    const TBounds button{(clientWidth - buttonWidth) / 2, rows.Top(), buttonWidth, buttonHeight};
    OkButton.Create(*this, button, "OK", true, IDOK);
    OkButton.ModalResult = mrOk;
    SetDesignedClientSize(clientWidth, button.Bottom() + margin);
}

void TAbout::ShowProgramIcon() {
    // The program's icon drawn for the size it is shown at, or the application's.
    TIcon icon = TIcon::FromResource("MAINICON", Scale(iconSize));
    if (icon)
        ProgramIcon.SetIcon(std::move(icon));
    else
        ProgramIcon.ShowIcon(Application().Icon().Handle());
}

void TAbout::DpiChanged() {
    ShowProgramIcon();
}

void TAbout::Dispatch(TMessage& message) {
    // Escape arrives as IDCANCEL from the dialog keys, without a button behind it.
    if (message.Msg == WM_COMMAND && LOWORD(message.WParam) == IDCANCEL) {
        Close();
        message.Result = 0;
        return;
    }
    TForm::Dispatch(message);
}

} // namespace tintwell

#include "Aboutform.h"

#include "forms/Application.h"

#include <vector>

namespace tintwell {

using namespace forms;

namespace {

constexpr const char* contactLine = "Quarrystone, tintwell@quarrystone.example";
constexpr const char* defaultRights = "Copyright (C) Quarrystone. All rights reserved.";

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
    p.ClientWidth = 420;
    p.ClientHeight = 160;
}

void TAbout::CreateControls() {
    const TVersionText text = ReadVersionText();
    ProgramIcon.Create(*this, {16, 16, 40, 40});
    ProgramIcon.ShowIcon(Application().Icon().Handle());
    ProductName.Create(*this, {72, 16, 332, 20}, text.ProductName);
    Version.Create(*this, {72, 40, 332, 20}, text.Version);
    Contact.Create(*this, {72, 72, 332, 20}, contactLine);
    Rights.Create(*this, {72, 96, 332, 20}, text.Rights);
    // IDOK: Enter, and the dialog keys' default button, reach it.
    OkButton.Create(*this, {170, 124, 80, 28}, "OK", true, IDOK);
    OkButton.ModalResult = mrOk;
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

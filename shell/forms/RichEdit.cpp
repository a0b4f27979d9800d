#include "RichEdit.h"

#include "core/Unicode.h"

#include <algorithm>
#include <commctrl.h>
#include <richedit.h>
#include <stdexcept>

namespace tintwell::forms {

// Each rich edit kind lives in a library of its own. It stays loaded for the life of the
// process: its window class must outlive every rich edit, also one a failed test leaves.
void TRichEdit::LoadLibraryOf(TRichEditKind kind) {
    static const HMODULE version1 = LoadLibraryA("riched32.dll");
    static const HMODULE unicode = LoadLibraryA("riched20.dll");
    const bool wanted = kind == TRichEditKind::Version1 ? version1 != nullptr : unicode != nullptr;
    if (!wanted)
        throw std::runtime_error(
            std::string("Cannot load the rich edit library ") +
            (kind == TRichEditKind::Version1 ? "riched32.dll" : "riched20.dll"));
}

void TRichEdit::Create(const TParent& parent, const TBounds& bounds, bool horizontalScroll,
                       bool verticalScroll, TRichEditKind kind) {
    LoadLibraryOf(kind);
    DWORD style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
    if (horizontalScroll) style |= WS_HSCROLL | ES_AUTOHSCROLL;
    if (verticalScroll) style |= WS_VSCROLL;
    // A window of the Unicode class is a Unicode window whichever function creates it.
    CreateChild(parent, kind == TRichEditKind::Version1 ? RICHEDIT_CLASS10A : "RichEdit20W", "",
                style, WS_EX_CLIENTEDGE, bounds);
    SendMessageA(Handle(), EM_SETEVENTMASK, 0, ENM_SELCHANGE | ENM_REQUESTRESIZE);
    ShowZoom();
}

bool TRichEdit::ReadOnly() const {
    return Handle() && (GetWindowLongPtrA(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

void TRichEdit::SetReadOnly(bool readOnly) {
    if (Handle()) SendMessageA(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void TRichEdit::SetMaxLength(int length) {
    if (Handle()) SendMessageA(Handle(), EM_EXLIMITTEXT, 0, static_cast<LPARAM>(length));
}

int TRichEdit::SelStart() const {
    CHARRANGE range{};
    if (Handle()) SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range.cpMin;
}

void TRichEdit::SetSelStart(int position) {
    CHARRANGE range{position, position};
    if (Handle()) SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void TRichEdit::ScrollCaret() {
    if (Handle()) SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
}

void TRichEdit::ScaleToDpi() {
    TControl::ScaleToDpi();
    ShowZoom();
}

void TRichEdit::ShowZoom() {
    // The content's sizes are in points, which the control draws at the screen's pixels
    // per inch: zoom by as much as the form's monitor differs from the screen.
    const int screen = ScreenDpi();
    const int dpi = Form()->Dpi();
    SendMessageA(Handle(), EM_SETZOOM, dpi == screen ? 0 : static_cast<WPARAM>(dpi),
                 dpi == screen ? 0 : static_cast<LPARAM>(screen));
}

void TRichEdit::Clear() {
    if (Handle()) SetWindowTextA(Handle(), "");
}

void TRichEdit::PasteFromClipboard() {
    if (Handle()) SendMessageA(Handle(), WM_PASTE, 0, 0);
}

namespace {

struct StreamSource {
    std::string_view bytes;
    std::size_t read = 0;
};

DWORD CALLBACK readStreamSource(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto& source = *reinterpret_cast<StreamSource*>(cookie);
    const std::size_t count =
        std::min(source.bytes.size() - source.read, static_cast<std::size_t>(std::max(wanted, 0L)));
    std::copy_n(source.bytes.data() + source.read, count, buffer);
    source.read += count;
    *given = static_cast<LONG>(count);
    return 0;
}

} // namespace

void TRichEdit::LoadFromBytes(std::string_view bytes) {
    if (!Handle()) return;
    StreamSource source{bytes};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &readStreamSource};
    SendMessageA(Handle(), EM_STREAMIN, PlainText ? SF_TEXT : SF_RTF,
                 reinterpret_cast<LPARAM>(&stream));
    if (stream.dwError != 0) throw std::runtime_error("The rich edit could not read its text");
}

std::string TRichEdit::Text() const {
    if (!Handle()) return {};
    // Read as Unicode: the Unicode kind may hold characters no code page has.
    const int length = GetWindowTextLengthW(Handle());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(Handle(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

bool TRichEdit::OnNotify(const NMHDR& header, LRESULT& result) {
    switch (header.code) {
    case EN_SELCHANGE:
        if (OnSelectionChange) OnSelectionChange(this);
        result = 0;
        return true;
    case EN_REQUESTRESIZE:
        if (OnResizeRequest) OnResizeRequest(this, reinterpret_cast<const REQRESIZE&>(header).rc);
        result = 0;
        return true;
    default:
        return false;
    }
}

} // namespace tintwell::forms

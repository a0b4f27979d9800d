/*
 * Wraps the standard Windows controls in objects that live on a form. CreateChild makes the
 * window, registers it with the form and subclasses it, so that the object learns when the window
 * is destroyed. Notifications sent to the parent come back through HandleNotification, which hands
 * them to the OnCommand or OnNotify of the control, and these raise the program's events. Bounds
 * and heights are kept in design units and scaled at each use, so ScaleToDpi can lay out again
 * from the same numbers without adding up rounding errors.
 */
#include "Controls.h"

#include "Application.h"
#include "Panel.h"
#include "ScopedGdi.h"
#include "WindowClass.h"

#include <algorithm>
#include <commctrl.h>
#include <stdexcept>

namespace tintwell::forms {

namespace {

// CreateWindowEx takes the id of a child window in its menu parameter.
HMENU asMenu(UINT id) {
    return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
}

std::string windowText(HWND window) {
    if (!window) return {};
    // One more than the length, for the null that GetWindowText writes. For "Exit" the buffer has
    // 5 characters, 4 are reported as copied, and the text is cut to 4. The copied count decides,
    // because the length asked for beforehand may be larger than the text.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

// Check boxes and push buttons share the class "Button" with radio buttons, so the class alone
// does not tell. The button type is a number in the low style bits, not a set of flags: it is
// masked out and compared as a whole.
bool isRadioButton(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "Button") != 0) return false;
    const auto type = GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

} // namespace

// Children of a panel are positioned inside the panel's window but register with, and scale by,
// the form it stands on.
TParent::TParent(TPanel& panel) : Form(panel.Form()), Window(panel.Handle()) {
    if (!Form || !Window) throw std::logic_error("A panel must be created before its children");
}

// TControl

TControl::~TControl() {
    // Usually the form's window took ours with it already, and WindowGone cleared the
    // handle: a handle still set is our own live window.
    if (handle_) DestroyWindow(handle_);
}

// Unregisters while the handle is still known, then clears it; with the handle null the destructor
// does not destroy the window a second time.
void TControl::WindowGone() {
    if (form_ && handle_) form_->UnregisterChild(handle_);
    handle_ = nullptr;
}

// `data` is the control object given to SetWindowSubclass. The procedure only watches for
// WM_NCDESTROY, the last message a window gets, whether the parent took the window along or the
// destructor destroyed it; each message still goes on to the control's own procedure.
LRESULT CALLBACK TControl::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR data) {
    if (msg == WM_NCDESTROY) {
        // The handle may be given to another window from now on: forget it.
        reinterpret_cast<TControl*>(data)->WindowGone();
        // A subclass has to be removed before its window is gone.
        RemoveWindowSubclass(window, &TControl::SubclassProc, id);
    }
    return DefSubclassProc(window, msg, wParam, lParam);
}

void TControl::CreateChild(const TParent& parent, const char* windowClass, std::string_view text,
                           DWORD style, DWORD exStyle, const TBounds& bounds, UINT id,
                           void* createParam) {
    // A second window would replace the handle of the first, which nobody would then unregister or
    // destroy.
    if (handle_) throw std::logic_error("A control is created once");
    if (!parent.Form || !parent.Window) throw std::logic_error("A control needs a parent window");
    TForm& form = *parent.Form;
    // An id of 0 asks for a fresh one; a caller passes its own where the number matters.
    id_ = id ? id : TForm::NewControlId();
    bounds_ = bounds;
    const std::string caption(text);
    handle_ =
        CreateWindowExA(exStyle, windowClass, caption.c_str(),
                        style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, form.Scale(bounds.Left),
                        form.Scale(bounds.Top), form.Scale(bounds.Width), form.Scale(bounds.Height),
                        parent.Window, asMenu(id_), Application().HInstance(), createParam);
    if (!handle_)
        throw std::runtime_error(std::string("Cannot create a control of the class ") +
                                 windowClass);
    // Set only once the window exists, and before the steps below: ShowFont does nothing without
    // the form, and WindowGone needs it to unregister.
    form_ = &form;
    form_->RegisterChild(handle_, this);
    SetWindowSubclass(handle_, &TControl::SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    ShowFont();
}

// Leaves the z-order alone, because the dialog keys move through the controls in that order.
void TControl::Place() {
    if (!handle_ || !form_) return;
    SetWindowPos(handle_, nullptr, form_->Scale(bounds_.Left), form_->Scale(bounds_.Top),
                 form_->Scale(bounds_.Width), form_->Scale(bounds_.Height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The control's own font if SetFont gave one, otherwise the form's. WM_SETFONT does not pass
// ownership: the control goes on using the handle, so the font must outlive that use.
void TControl::ShowFont() {
    if (!handle_ || !form_) return;
    const HFONT font = font_ ? form_->Font(*font_) : form_->FontHandle();
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TControl::SetBounds(const TBounds& bounds) {
    bounds_ = bounds;
    Place();
}

void TControl::ScaleToDpi() {
    Place();
    ShowFont();
}

bool TControl::Enabled() const {
    return handle_ && IsWindowEnabled(handle_);
}

void TControl::SetEnabled(bool enabled) {
    if (handle_) EnableWindow(handle_, enabled ? TRUE : FALSE);
}

// Reads the control's own style bit. IsWindowVisible would also answer false while the form is
// hidden.
bool TControl::Visible() const {
    return handle_ && (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Shows the window without activating it.
void TControl::SetVisible(bool visible) {
    if (handle_) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

std::string TControl::Caption() const {
    return windowText(handle_);
}

void TControl::SetCaption(std::string_view caption) {
    if (!handle_) return;
    const std::string text(caption);
    SetWindowTextA(handle_, text.c_str());
}

// The design is remembered, so a font set before the window exists is applied by CreateChild, and
// ScaleToDpi asks for it again.
void TControl::SetFont(const TFontDesign& font) {
    font_ = font;
    ShowFont();
}

void TControl::SetFocus() {
    if (handle_) ::SetFocus(handle_);
}

// Returns false for what the control does not take, such as the colour messages. For WM_COMMAND
// the notification code is in the high word and the result is 0; for WM_NOTIFY the handler sets
// the result itself.
bool TControl::HandleNotification(TMessage& message) {
    switch (message.Msg) {
    case WM_COMMAND:
        if (!OnCommand(HIWORD(message.WParam))) return false;
        message.Result = 0;
        return true;
    case WM_NOTIFY:
        return message.LParam &&
               OnNotify(*reinterpret_cast<const NMHDR*>(message.LParam), message.Result);
    default:
        return false;
    }
}

// TLabel

void TLabel::Create(const TParent& parent, const TBounds& bounds, std::string_view caption) {
    CreateChild(parent, "STATIC", caption, SS_LEFT, 0, bounds);
    GrowToCaption();
}

// The base class first puts back the designed size with the new font; only then can the caption be
// measured against it.
void TLabel::ScaleToDpi() {
    TControl::ScaleToDpi();
    GrowToCaption();
}

// Widens or heightens the label when its caption needs more room than designed, and never shrinks
// it. A caption measured at 81 pixels needs 83 with the allowance below: a client width of 75
// becomes 83, one of 90 stays.
void TLabel::GrowToCaption() {
    std::string caption = Caption();
    RECT text{0, 0, 0, 0};
    {
        const ScopedWindowDC dc(Handle());
        if (!dc) return;
        // A window's device context starts with the system font, so the label's own font must be
        // selected or the measure would be for other glyphs.
        const ScopedSelectObject font(
            dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageA(Handle(), WM_GETFONT, 0, 0)));
        // DT_CALCRECT draws nothing and only extends the rectangle to the size of the text.
        DrawTextA(dc.get(), caption.data(), static_cast<int>(caption.size()), &text,
                  DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    }

    // Room for the last glyph's overhang, which the measured advance leaves out.
    text.right += 2;
    RECT now{};
    GetClientRect(Handle(), &now);
    if (text.right <= now.right && text.bottom <= now.bottom) return;
    // The label has no border, so its client size serves as its window size.
    SetWindowPos(Handle(), nullptr, 0, 0, std::max(now.right, text.right),
                 std::max(now.bottom, text.bottom), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// TButton

void TButton::Create(const TParent& parent, const TBounds& bounds, std::string_view caption,
                     bool isDefault, UINT id) {
    const DWORD style = WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    CreateChild(parent, "BUTTON", caption, style, 0, bounds, id);
}

// The form gets the modal result before the handler runs.
void TButton::Click() {
    if (ModalResult != mrNone && Form()) Form()->SetModalResult(ModalResult);
    if (OnClick) OnClick(this);
}

// Other codes are reported as not taken.
bool TButton::OnCommand(WORD code) {
    if (code != BN_CLICKED) return false;
    Click();
    return true;
}

// TCheckBox

void TCheckBox::Create(const TParent& parent, const TBounds& bounds, std::string_view caption) {
    // Not an automatic check box: the state changes here, so that the program's changes
    // and the user's raise the same click.
    CreateChild(parent, "BUTTON", caption, WS_TABSTOP | BS_CHECKBOX, 0, bounds);
}

bool TCheckBox::Checked() const {
    return Handle() && SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Setting the present state again does nothing, so a handler may set the same value without
// calling itself endlessly. The state changes before the event, so the handler reads the new one.
void TCheckBox::SetChecked(bool checked) {
    if (!Handle() || Checked() == checked) return;
    SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (OnClick) OnClick(this);
}

// BS_CHECKBOX does not toggle by itself; the click is turned into a change here.
bool TCheckBox::OnCommand(WORD code) {
    if (code != BN_CLICKED) return false;
    SetChecked(!Checked());
    return true;
}

// TRadioButton

void TRadioButton::Create(const TParent& parent, const TBounds& bounds, std::string_view caption,
                          bool checked) {
    // The first radio button of a parent starts its group for the dialog keys.
    const bool first = GetWindow(parent.Window, GW_CHILD) == nullptr;
    // `first` had to be found before this call, since afterwards the new button is itself a child
    // of the parent.
    CreateChild(parent, "BUTTON", caption, WS_TABSTOP | BS_RADIOBUTTON | (first ? WS_GROUP : 0), 0,
                bounds);
    // Sent directly, not through SetChecked: no click is raised and no sibling is cleared, so only
    // one button of a parent may be created checked.
    if (checked) SendMessageA(Handle(), BM_SETCHECK, BST_CHECKED, 0);
}

bool TRadioButton::Checked() const {
    return Handle() && SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Checks this button, then clears the other radio buttons of the same parent, and raises one
// click, on this button. With A checked, checking B clears A and calls only B's handler; checking
// B again does nothing. Unchecking raises no click.
void TRadioButton::SetChecked(bool checked) {
    if (!Handle() || Checked() == checked) return;
    SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (!checked) return;
    // The group is formed by the parent window, not by WS_GROUP: two independent sets of radio
    // buttons need a panel each.
    for (HWND sibling = GetWindow(ParentWindow(), GW_CHILD); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling != Handle() && isRadioButton(sibling))
            SendMessageA(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    if (OnClick) OnClick(this);
}

bool TRadioButton::OnCommand(WORD code) {
    if (code != BN_CLICKED) return false;
    SetChecked(true);
    return true;
}

// TListBox

void TListBox::Create(const TParent& parent, const TBounds& bounds, int itemHeight) {
    // LBS_NOTIFY makes the list box send the selection changes that OnCommand waits for.
    // LBS_NOINTEGRALHEIGHT keeps the designed height, which would otherwise shrink to whole rows.
    CreateChild(parent, "LISTBOX", "", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                WS_EX_CLIENTEDGE, bounds);
    itemHeight_ = itemHeight;
    ShowItemHeight();
}

// A height of 0 or less leaves the rows at the height Windows chose.
void TListBox::ShowItemHeight() {
    if (itemHeight_ > 0)
        SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, MAKELPARAM(Form()->Scale(itemHeight_), 0));
}

void TListBox::ScaleToDpi() {
    TControl::ScaleToDpi();
    ShowItemHeight();
}

// The list is not created with LBS_SORT, so items keep the order in which they were added, and so
// do their indexes.
void TListBox::AddItem(std::string_view text) {
    const std::string item(text);
    SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int TListBox::Count() const {
    return Handle() ? static_cast<int>(SendMessageA(Handle(), LB_GETCOUNT, 0, 0)) : 0;
}

// An index outside the list gives an empty string. The length leaves out the null that LB_GETTEXT
// writes, hence the extra character that is cut off again.
std::string TListBox::Item(int index) const {
    if (index < 0 || index >= Count()) return {};
    const auto length = SendMessageA(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(Handle(), LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int TListBox::ItemIndex() const {
    if (!Handle()) return -1;
    const auto index = SendMessageA(Handle(), LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

// An index of -1 clears the selection. LB_SETCURSEL sends no LBN_SELCHANGE, so OnClick follows
// only the user's choice, unlike the check box.
void TListBox::SetItemIndex(int index) {
    if (Handle()) SendMessageA(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TListBox::OnCommand(WORD code) {
    if (code != LBN_SELCHANGE) return false;
    if (OnClick) OnClick(this);
    return true;
}

// TEdit

void TEdit::Create(const TParent& parent, const TBounds& bounds, std::string_view text) {
    // ES_AUTOHSCROLL lets the text grow beyond the width of the field.
    CreateChild(parent, "EDIT", text, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, bounds);
}

// TUpDown

void TUpDown::Create(const TParent& parent, const TBounds& bounds, TEdit& associate, int min,
                     int max, int position, bool showsPosition) {
    // Placed where designed, beside the edit: no alignment style, which would move it.
    const DWORD shows = showsPosition ? UDS_SETBUDDYINT : 0;
    // With UDS_SETBUDDYINT the control writes its position into the edit; UDS_ARROWKEYS lets the
    // up and down keys step it.
    CreateChild(parent, UPDOWN_CLASSA, "", shows | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, bounds);
    // The edit must have been created already, as its window handle is passed here.
    SendMessageA(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(associate.Handle()), 0);
    // Some systems size the arrows to a width of their own when they get their buddy.
    SetBounds(bounds);
    // The range comes before the position, because SetPosition clamps to the range it reads back
    // from the control. With 1 to 72, a position of 100 becomes 72. `min` must not exceed `max`,
    // as std::clamp requires.
    SendMessageA(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
    SetPosition(position);
}

// The message fills in the ends through pointers; null is passed for the end not wanted. Without a
// window the 0 stays.
int TUpDown::Min() const {
    int min = 0;
    if (Handle()) SendMessageA(Handle(), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&min), 0);
    return min;
}

int TUpDown::Max() const {
    int max = 0;
    if (Handle()) SendMessageA(Handle(), UDM_GETRANGE32, 0, reinterpret_cast<LPARAM>(&max));
    return max;
}

int TUpDown::Position() const {
    return Handle() ? static_cast<int>(SendMessageA(Handle(), UDM_GETPOS32, 0, 0)) : 0;
}

// UDM_SETPOS32 sends no UDN_DELTAPOS, so a change made by the program does not call OnChanging.
void TUpDown::SetPosition(int position) {
    if (!Handle()) return;
    position = std::clamp(position, Min(), Max());
    SendMessageA(Handle(), UDM_SETPOS32, 0, static_cast<LPARAM>(position));
}

// UDN_DELTAPOS arrives before the position changes, so the handler can still refuse: a result of 1
// keeps the old position, 0 lets the step happen. At position 10 with a maximum of 10, a step of 1
// is reported as 10, not 11.
bool TUpDown::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code != static_cast<UINT>(UDN_DELTAPOS)) return false;
    // NMUPDOWN begins with the NMHDR, so the cast holds for this code, and only after the check
    // above.
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    // At an end the arrows stay where they are, as the control itself does without wrap.
    const int newPosition = std::clamp(change.iPos + change.iDelta, Min(), Max());
    bool allowChange = true;
    if (OnChanging) OnChanging(this, newPosition, allowChange);
    result = allowChange ? 0 : 1;
    return true;
}

// TComboBox

void TComboBox::Create(const TParent& parent, const TBounds& bounds, int listHeight) {
    // The window of a drop-down list is as high as the list it opens.
    CreateChild(parent, "COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                {bounds.Left, bounds.Top, bounds.Width, bounds.Height + listHeight});
    // Kept apart, as the stored bounds include the list: a field of 21 with a list of 100 gives
    // bounds 121 high.
    fieldHeight_ = bounds.Height;
    ShowFieldHeight();
}

// Size and font come first, because the frame is measured from the window as they leave it.
void TComboBox::ScaleToDpi() {
    TControl::ScaleToDpi();
    ShowFieldHeight();
}

void TComboBox::ShowFieldHeight() {
    // The closed window is the selection's height and a frame around it.
    RECT closed{};
    GetWindowRect(Handle(), &closed);
    const auto selection =
        static_cast<int>(SendMessageA(Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    // The frame is in screen pixels already, so only the designed height is scaled. If the closed
    // window is 23 high and its selection 17, the frame is 6; for a field of 21 pixels the
    // selection is set to 15. The item index -1 stands for the selection field, not for a row of
    // the list.
    const int frame = closed.bottom - closed.top - selection;
    SendMessageA(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 Form()->Scale(fieldHeight_) - frame);
}

void TComboBox::AddItem(std::string_view text) {
    const std::string item(text);
    SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void TComboBox::Clear() {
    SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
}

int TComboBox::Count() const {
    return static_cast<int>(SendMessageA(Handle(), CB_GETCOUNT, 0, 0));
}

std::string TComboBox::Item(int index) const {
    const LRESULT length = SendMessageA(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // CB_ERR means that there is no such item.
    if (length == CB_ERR) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Finds the first item that matches exactly, including case. The -1 for no match, given to
// SetItemIndex, clears the selection.
int TComboBox::IndexOf(std::string_view text) const {
    for (int i = 0; i < Count(); ++i)
        if (Item(i) == text) return i;
    return -1;
}

// CB_ERR, the answer when nothing is selected, is -1 too.
int TComboBox::ItemIndex() const {
    return static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0));
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so OnChange is not called for a choice made by the program.
void TComboBox::SetItemIndex(int index) {
    SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TComboBox::OnCommand(WORD code) {
    if (code != CBN_SELCHANGE) return false;
    if (OnChange) OnChange(this);
    return true;
}

// THotKey

void THotKey::Create(const TParent& parent, const TBounds& bounds) {
    CreateChild(parent, HOTKEY_CLASSA, "", WS_TABSTOP, WS_EX_CLIENTEDGE, bounds);
}

// The low byte is the virtual key and the high byte holds the HOTKEYF modifier flags: Ctrl+Alt+A
// is 0x0641, from 2 for Ctrl plus 4 for Alt and 0x41 for A. The value is 0 when no key is set.
std::uint16_t THotKey::HotKey() const {
    return static_cast<std::uint16_t>(SendMessageA(Handle(), HKM_GETHOTKEY, 0, 0) & 0xFFFF);
}

void THotKey::SetHotKey(std::uint16_t code) {
    SendMessageA(Handle(), HKM_SETHOTKEY, code, 0);
}

// The hot key control reports a change with the same code as an edit control.
bool THotKey::OnCommand(WORD code) {
    if (code != EN_CHANGE) return false;
    if (OnChange) OnChange(this);
    return true;
}

} // namespace tintwell::forms

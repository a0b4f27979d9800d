/*
 * Keeps a list of item objects and a Win32 popup menu in step. Add gives an item its command id
 * and appends it to both; from then on each setter stores its value first and then calls Refresh,
 * which writes the item's state to the native menu under that id. Popup goes the other way: it
 * turns the id the system returns back into an item and runs its click handler.
 */
#include "Menu.h"

#include <stdexcept>

namespace tintwell::forms {

namespace {

// Menu commands of this process; 0 means "no choice" for TrackPopupMenu.
UINT nextCommand() {
    // The counter is shared by all menus, so an id is not used again when a menu is destroyed and
    // another is built.
    static UINT next = 0x100;
    return next++;
}

} // namespace

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    menu_.Refresh(*this);
}

void TMenuItem::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    menu_.Refresh(*this);
}

void TMenuItem::SetRadioItem(bool radio) {
    radio_ = radio;
    menu_.Refresh(*this);
}

void TMenuItem::SetDefault(bool isDefault) {
    default_ = isDefault;
    menu_.Refresh(*this);
}

void TMenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    menu_.Refresh(*this);
}

void TMenuItem::Click(TObject* sender) {
    if (OnClick) OnClick(sender);
}

TPopupMenu::TPopupMenu() : handle_(CreatePopupMenu()) {
    if (!handle_) throw std::runtime_error("Cannot create a menu");
}

TPopupMenu::~TPopupMenu() {
    DestroyMenu(handle_);
}

TMenuItem& TPopupMenu::Add(std::string caption, TNotifyEvent onClick) {
    // The constructor is private to TPopupMenu, which make_unique could not call.
    auto item = std::unique_ptr<TMenuItem>(new TMenuItem(*this, std::move(caption), nextCommand()));
    item->OnClick = std::move(onClick);
    if (item->IsSeparator())
        AppendMenuA(handle_, MF_SEPARATOR, item->command_, nullptr);
    else
        AppendMenuA(handle_, MF_STRING, item->command_, item->caption_.c_str());
    items_.push_back(std::move(item));
    // The reference stays good while later items are added: the vector may move its pointers, but
    // not the items they own.
    return *items_.back();
}

void TPopupMenu::Refresh(const TMenuItem& item) {
    // A separator is left out here because writing MFT_STRING would turn its line into a text
    // item.
    if (!item.IsSeparator()) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_FTYPE;
        info.fType = MFT_STRING | (item.radio_ ? MFT_RADIOCHECK : 0);
        info.dwTypeData = const_cast<char*>(item.caption_.c_str());
        SetMenuItemInfoA(handle_, item.command_, FALSE, &info);
    }
    CheckMenuItem(handle_, item.command_,
                  MF_BYCOMMAND | (item.checked_ ? MF_CHECKED : MF_UNCHECKED));
    EnableMenuItem(handle_, item.command_, MF_BYCOMMAND | (item.enabled_ ? MF_ENABLED : MF_GRAYED));
    // The menu has one default item at most; the first item flagged Default wins.
    const TMenuItem* def = DefaultMenuItem(*this);
    // The default is worked out from all items, not just the changed one. If items A and B are
    // both flagged, A is bold; clearing A's flag makes B bold, and clearing B's too passes -1,
    // which leaves the menu without a default.
    SetMenuDefaultItem(handle_, def ? def->command_ : static_cast<UINT>(-1), FALSE);
}

TMenuItem* TPopupMenu::FindCommand(UINT command) const {
    for (const auto& item : items_)
        if (item->command_ == command) return item.get();
    return nullptr;
}

void TPopupMenu::Popup(int x, int y, HWND owner) {
    // TPM_RETURNCMD makes the call return the chosen id, and TPM_NONOTIFY keeps menu notifications
    // from the owner, so the click is handled here alone.
    const UINT flags = TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY;
    const BOOL command = TrackPopupMenu(handle_, flags, x, y, 0, owner, nullptr);
    if (TMenuItem* item = command ? FindCommand(static_cast<UINT>(command)) : nullptr)
        item->Click(item);
}

std::string TPopupMenu::Describe() const {
    std::string line;
    for (const auto& item : items_) {
        // For example, a default item Open, a separator and a checked item Sound give "Open
        // (default) | - | Sound *".
        if (!line.empty()) line += " | ";
        line += item->caption_;
        if (item->checked_) line += " *";
        if (item->default_) line += " (default)";
    }
    return line;
}

TMenuItem* DefaultMenuItem(const TPopupMenu& menu) {
    for (const auto& item : menu.Items())
        if (item->Default()) return item.get();
    return nullptr;
}

} // namespace tintwell::forms

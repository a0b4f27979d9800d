// A popup menu and its items, kept in step with a Win32 menu handle so that what the items
// say (caption, check mark, default item in bold) is what the menu shows.
#pragma once

#include "Object.h"

#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace tintwell::forms {

class TPopupMenu;

class TMenuItem : public TObject {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // A radio item shows its check mark as a dot, as one choice among its neighbours.
    void SetRadioItem(bool radio);
    bool IsSeparator() const { return caption_ == "-"; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    UINT Command() const { return command_; }

    TNotifyEvent OnClick;
    // Runs OnClick with the given sender (null: called by the program, not by the menu).
    void Click(TObject* sender = nullptr);

private:
    friend class TPopupMenu;
    TMenuItem(TPopupMenu& menu, std::string caption, UINT command)
        : menu_(menu), caption_(std::move(caption)), command_(command) {}

    TPopupMenu& menu_;
    std::string caption_;
    UINT command_;
    bool checked_ = false;
    bool radio_ = false;
    bool default_ = false;
    bool enabled_ = true;
};

class TPopupMenu : public TObject {
public:
    TPopupMenu();
    ~TPopupMenu() override;

    // Appends an item; the caption "-" makes a separator.
    TMenuItem& Add(std::string caption, TNotifyEvent onClick = {});
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
    HMENU Handle() const { return handle_; }

    // Opens the menu at a screen position for `owner` and returns when it closes; the
    // chosen item's click handler has run by then (with the item as sender).
    void Popup(int x, int y, HWND owner);

    // The items in menu order as one line: their captions, " *" after a
    // checked one and "(default)" after the default one; " | " between items.
    std::string Describe() const;

private:
    friend class TMenuItem;
    void Refresh(const TMenuItem& item);
    TMenuItem* FindCommand(UINT command) const;

    HMENU handle_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

// The first item, in menu order, whose Default flag is set; null if none is.
TMenuItem* DefaultMenuItem(const TPopupMenu& menu);

} // namespace tintwell::forms

// The controls that the forms put on their windows: thin wrappers around the system's child
// windows that raise their events from the notifications the form routes back to them.
//
// A control is a member of its form and gets its window in the form's CreateControls, with
// its place and size given in device-independent pixels; the control scales them to the
// form's pixels per inch, and again whenever those change. Container panels pass their
// children's notifications on to the form, so a control in a panel behaves as one on the
// form.
#pragma once

#include "ChildControl.h"
#include "Form.h"
#include "Object.h"
#include "core/Color.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

namespace tintwell::forms {

// Place and size in device-independent pixels, relative to the parent's client area.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    int Bottom() const { return Top + Height; }
};

class TPanel;

// The window a control is created in: the form itself or a panel on it.
struct TParent {
    TParent(TForm& form) : Form(&form), Window(form.Handle()) {}
    TParent(TPanel& panel);

    TForm* Form;
    HWND Window;
};

// A control that owns one child window.
class TControl : public TObject, public TChildControl {
public:
    TControl() = default;
    ~TControl() override;

    HWND Handle() const { return handle_; }
    TForm* Form() const { return form_; }
    // The window a child of this control is created in (panels only have children).
    HWND ParentWindow() const { return handle_ ? GetParent(handle_) : nullptr; }

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    // Another font than the form's, made by the form for its pixels per inch.
    void SetFont(const TFontDesign& font);
    void SetFocus();
    // Moves and sizes the control to bounds as designed.
    void SetBounds(const TBounds& bounds);

    bool HandleNotification(TMessage& message) override;
    void ScaleToDpi() override;

    // Free for the form's own use, as the designer's Tag.
    int Tag = 0;

protected:
    // Creates the child window (visible), scaled by the parent's form, with the form's
    // font. `id` 0 takes a fresh one; `createParam` reaches a window class of our own.
    void CreateChild(const TParent& parent, const char* windowClass, std::string_view text,
                     DWORD style, DWORD exStyle, const TBounds& bounds, UINT id = 0,
                     void* createParam = nullptr);

    // The notification codes of WM_COMMAND, and the WM_NOTIFY records, that this control
    // sent to its parent. True when taken.
    virtual bool OnCommand(WORD code) {
        (void)code;
        return false;
    }
    virtual bool OnNotify(const NMHDR& header, LRESULT& result) {
        (void)header;
        (void)result;
        return false;
    }

private:
    // Sees the control's window go, whoever destroys it.
    static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    void WindowGone();
    void Place();
    void ShowFont();

    TForm* form_ = nullptr;
    HWND handle_ = nullptr;
    UINT id_ = 0;
    TBounds bounds_;
    // Empty: the form's font.
    std::optional<TFontDesign> font_;
};

// Static text; an "&" marks the mnemonic that moves the focus to the next control. The label
// grows to show its whole caption on one line, as fonts of other screens may need.
class TLabel : public TControl {
public:
    void Create(const TParent& parent, const TBounds& bounds, std::string_view caption);
    void ScaleToDpi() override;

private:
    void GrowToCaption();
};

class TButton : public TControl {
public:
    // `id` lets the dialog keys reach the button (IDOK for Enter, IDCANCEL for Escape).
    void Create(const TParent& parent, const TBounds& bounds, std::string_view caption,
                bool isDefault = false, UINT id = 0);
    void Click();

    TNotifyEvent OnClick;
    // When not mrNone, a click sets the form's modal result to it.
    int ModalResult = mrNone;

protected:
    bool OnCommand(WORD code) override;
};

// A check box whose state, whether the user or the program changes it, raises OnClick.
class TCheckBox : public TControl {
public:
    void Create(const TParent& parent, const TBounds& bounds, std::string_view caption);
    bool Checked() const;
    void SetChecked(bool checked);

    TNotifyEvent OnClick;

protected:
    bool OnCommand(WORD code) override;
};

// A radio button: checking it (by the user or the program) unchecks the other radio buttons
// in the same parent and raises OnClick; unchecking raises nothing.
class TRadioButton : public TControl {
public:
    void Create(const TParent& parent, const TBounds& bounds, std::string_view caption,
                bool checked = false);
    bool Checked() const;
    void SetChecked(bool checked);

    TNotifyEvent OnClick;

protected:
    bool OnCommand(WORD code) override;
};

// A single-selection list. Selecting by program raises nothing; the user's choice raises
// OnClick.
class TListBox : public TControl {
public:
    void Create(const TParent& parent, const TBounds& bounds, int itemHeight = 0);
    void AddItem(std::string_view text);
    int Count() const;
    std::string Item(int index) const;
    // -1 when nothing is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    void ScaleToDpi() override;

    TNotifyEvent OnClick;

protected:
    bool OnCommand(WORD code) override;

private:
    void ShowItemHeight();

    // In device-independent pixels; 0 leaves the font's.
    int itemHeight_ = 0;
};

class TEdit : public TControl {
public:
    void Create(const TParent& parent, const TBounds& bounds, std::string_view text);
    std::string Text() const { return Caption(); }
    void SetText(std::string_view text) { SetCaption(text); }
};

// Arrows that step a number shown in an attached edit, between Min and Max, without
// wrapping around.
class TUpDown : public TControl {
public:
    // `showsPosition`: the edit shows the position as a number; without it the owner writes
    // the edit's text.
    void Create(const TParent& parent, const TBounds& bounds, TEdit& associate, int min, int max,
                int position, bool showsPosition = true);
    int Min() const;
    int Max() const;
    int Position() const;
    // Clamped to Min..Max; shown in the attached edit. Raises nothing.
    void SetPosition(int position);

    // The user asks for a step: `newPosition` is where the arrows go (already within Min
    // and Max); clearing `allowChange` keeps the old position.
    std::function<void(TObject* sender, int newPosition, bool& allowChange)> OnChanging;

protected:
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
};

// A drop-down list to pick one item from. Selecting by program raises nothing; the user's
// choice raises OnChange.
class TComboBox : public TControl {
public:
    // `bounds` are those of the closed field, which shows just that high; the opened list
    // adds `listHeight` below it.
    void Create(const TParent& parent, const TBounds& bounds, int listHeight);
    void AddItem(std::string_view text);
    void Clear();
    int Count() const;
    std::string Item(int index) const;
    // The index of the item with exactly this text, or -1.
    int IndexOf(std::string_view text) const;
    int ItemIndex() const;
    void SetItemIndex(int index);
    void ScaleToDpi() override;

    TNotifyEvent OnChange;

protected:
    bool OnCommand(WORD code) override;

private:
    // The field's own height follows its font unless it is told one.
    void ShowFieldHeight();

    int fieldHeight_ = 0;
};

// The system's hot-key control: the user presses a key combination and it shows it. The
// code is the control's: the virtual key in the low byte, its modifier flags in the high.
class THotKey : public TControl {
public:
    void Create(const TParent& parent, const TBounds& bounds);
    std::uint16_t HotKey() const;
    // 0 shows "None". Raises nothing.
    void SetHotKey(std::uint16_t code);

    TNotifyEvent OnChange;

protected:
    bool OnCommand(WORD code) override;
};

} // namespace tintwell::forms

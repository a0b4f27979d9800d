// The system's rich edit control: text with formats, loaded from RTF or plain bytes.
#pragma once

#include "Controls.h"

#include <functional>
#include <string>
#include <string_view>
#include <windows.h>

namespace tintwell::forms {

// Version1: every line end counts as two character positions (carriage return and line
// feed), as the sample maps of the options panel count them; it shows only the characters of
// the system's code page. Unicode shows every character; a line end counts one position.
enum class TRichEditKind { Version1, Unicode };

class TRichEdit : public TControl {
public:
    void Create(const TParent& parent, const TBounds& bounds, bool horizontalScroll,
                bool verticalScroll, TRichEditKind kind = TRichEditKind::Version1);

    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // Whether loading takes the bytes as plain text or as RTF.
    bool PlainText = false;
    void SetMaxLength(int length);

    int SelStart() const;
    // Puts the caret at `position` with nothing selected.
    void SetSelStart(int position);
    void ScrollCaret();
    void ScaleToDpi() override;

    void Clear();
    void PasteFromClipboard();
    // Replaces the whole content with `bytes`, read as RTF unless PlainText is set.
    void LoadFromBytes(std::string_view bytes);
    // The plain text as UTF-8, with line ends as CR LF.
    std::string Text() const;

    TNotifyEvent OnSelectionChange;
    // The content needs this rectangle (client coordinates) to be shown whole.
    std::function<void(TObject* sender, const RECT& rect)> OnResizeRequest;

protected:
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    // Loads the library of `kind`'s window class; throws when it cannot.
    static void LoadLibraryOf(TRichEditKind kind);
    void ShowZoom();
};

} // namespace tintwell::forms

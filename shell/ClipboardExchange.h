// The tray program's side of the clipboard: converts the clipboard's text, keeps the result
// for as long as the program owns the clipboard, offers formats without data, and renders each
// when a program asks for it (or all of them when the program ends), with the style in force
// at that moment. A hidden window of its own is the clipboard's owner. A conversion offers
// text formats or picture formats, never both: a program that asks for text must not get a
// picture.
#pragma once

#include "core/Language.h"
#include "core/Style.h"
#include "forms/OwnWindow.h"
#include "service/Convert.h"

#include <functional>
#include <string_view>
#include <variant>
#include <vector>
#include <windows.h>

namespace tintwell {

// One clipboard format a conversion offers, and what it carries.
struct ClipboardOffer {
    enum class Carries {
        Document,
        SourceAsUnicode,
        SourceInCodePage,
        // The source in a Markdown code block of its language.
        MarkdownAsUnicode,
        MarkdownInCodePage
    };

    UINT format;
    Carries carries = Carries::Document;
    // The document, for Carries::Document.
    OutputFormat document = OutputFormat::Html;
};

// The clipboard format's number for this session: a predefined one, or registered by name.
UINT clipboardFormatOf(const ClipboardFormat& format);

class ClipboardExchange final : public forms::TMessageWindow {
public:
    // Renders with `style`, which the caller keeps alive and may change between renders.
    explicit ClipboardExchange(const Style& style);
    ~ClipboardExchange() override;

    struct Conversion {
        Language language;
        std::size_t tokens;
        // The text was our own conversion's source, converted again.
        bool again;
    };
    // Why a conversion did not start; the clipboard and what was kept stay as they were.
    enum class Refusal {
        // Another program kept the clipboard open.
        ClipboardBusy,
        // Neither text nor our own conversion is on it: a picture, files or nothing.
        NoText,
    };
    using Outcome = std::variant<Refusal, Conversion>;
    // Converts the clipboard's text (or, while the clipboard holds our own conversion, its
    // source) in the language `languageFor` picks, and offers `offers` in that order. A text
    // format on offer counts as text, even an empty one. Pictures are drawn at
    // `pictureScale`; where they are on offer and the picture would be too large, throws
    // picture::PictureTooLarge, and the clipboard and what was kept stay as they were.
    // Pictures are drawn in `frame` (whose size counts in the limits). With `dedent`, the
    // indent the text's lines share is removed before it is converted.
    Outcome Convert(const std::function<Language(std::string_view)>& languageFor,
                    std::vector<ClipboardOffer> offers, double pictureScale,
                    const picture::PictureFrame& frame = picture::noFrame, bool dedent = false);

private:
    LRESULT HandleMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void RenderInto(const ClipboardOffer& offer);
    // The document of an offer; empty where a picture cannot be made (which is logged).
    GlobalBlock RenderDocument(OutputFormat format) const;
    void RenderAll();
    void Release();

    const Style& style_;
    // The tokens of the latest conversion and the text they cover, rendered when a program
    // asks for a format.
    ConversionService conversion_;
    // Something is kept (an empty text is a conversion too).
    bool keeping_ = false;
    // True during our own EmptyClipboard, whose WM_DESTROYCLIPBOARD must not release what
    // the conversion has just made.
    bool emptyingOwnClipboard_ = false;
    // What the latest conversion offered, fixed at its time: a setting changed later applies
    // to the next conversion, not to formats already on offer.
    std::vector<ClipboardOffer> offered_;
    // The scale the latest conversion's pictures are drawn at.
    double pictureScale_ = 1.0;
    picture::PictureFrame frame_;
};

} // namespace tintwell

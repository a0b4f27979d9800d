#include "ClipboardExchange.h"

#include "ClipboardSession.h"
#include "core/Dedent.h"
#include "forms/EventLog.h"
#include "forms/ScopeExit.h"
#include "writers/MarkdownBlock.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace tintwell {

using forms::logEvent;

UINT clipboardFormatOf(const ClipboardFormat& format) {
    if (format.predefined != 0) return format.predefined;
    const std::string name(format.registeredName);
    return RegisterClipboardFormatA(name.c_str());
}

ClipboardExchange::ClipboardExchange(const Style& style)
    : TMessageWindow("TintwellClipboard"), style_(style) {}

ClipboardExchange::~ClipboardExchange() {
    // The window's end renders what is still on offer: while the whole object is here.
    DestroyOwnWindow();
}

namespace {

bool offersPicture(const std::vector<ClipboardOffer>& offers) {
    return std::ranges::any_of(offers, [](const ClipboardOffer& offer) {
        return offer.carries == ClipboardOffer::Carries::Document &&
               infoOf(offer.document).isPicture();
    });
}

} // namespace

ClipboardExchange::Outcome
ClipboardExchange::Convert(const std::function<Language(std::string_view)>& languageFor,
                           std::vector<ClipboardOffer> offers, double pictureScale,
                           const picture::PictureFrame& frame, bool dedent) {
    ClipboardSession clipboard(Handle());
    if (!clipboard.IsOpen()) return Refusal::ClipboardBusy;
    // While we own the clipboard its text is our own document: convert its source again.
    const bool again = GetClipboardOwner() == Handle() && keeping_;
    // Anything else would be emptied for a document of nothing: leave it to its owner.
    if (!again && !clipboard.HasText()) return Refusal::NoText;
    std::string source = again ? std::string(conversion_.keptText()) : clipboard.Text();
    if (dedent) source = removeSharedIndent(source, style_.look.tabWidth);
    // A text too large for a picture is refused before it is lexed.
    if (offersPicture(offers)) checkPictureOf(source, style_, pictureScale);
    const Language language = languageFor(source);
    ConversionService next;
    next.convertText(std::move(source), language);
    // Measured before anything changes: a picture too large leaves all as it was.
    if (offersPicture(offers)) pictureSize(next.keptTokens(), style_, pictureScale, frame);
    conversion_ = std::move(next);
    pictureScale_ = pictureScale;
    frame_ = frame;
    keeping_ = true;
    {
        emptyingOwnClipboard_ = true;
        const forms::ScopeExit done([this] { emptyingOwnClipboard_ = false; });
        EmptyClipboard();
    }
    offered_ = std::move(offers);
    for (const ClipboardOffer& offer : offered_)
        ClipboardSession::Announce(offer.format);
    clipboard.Close();
    return Conversion{language, conversion_.keptTokens().count(), again};
}

void ClipboardExchange::RenderInto(const ClipboardOffer& offer) {
    std::string_view name;
    GlobalBlock block;
    switch (offer.carries) {
    case ClipboardOffer::Carries::Document:
        name = infoOf(offer.document).label;
        block = RenderDocument(offer.document);
        break;
    case ClipboardOffer::Carries::SourceAsUnicode:
        name = "Unicode source text";
        block = UnicodeTextBlock(conversion_.keptText());
        break;
    case ClipboardOffer::Carries::SourceInCodePage:
        name = "source text";
        block = CodePageTextBlock(conversion_.keptText());
        break;
    case ClipboardOffer::Carries::MarkdownAsUnicode:
        name = "Unicode Markdown code block";
        block =
            UnicodeTextBlock(markdownCodeBlock(conversion_.keptText(), conversion_.keptLanguage()));
        break;
    case ClipboardOffer::Carries::MarkdownInCodePage:
        name = "Markdown code block";
        block = CodePageTextBlock(
            markdownCodeBlock(conversion_.keptText(), conversion_.keptLanguage()));
        break;
    }
    const bool taken = ClipboardSession::HandOver(offer.format, block);
    logEvent(std::string(taken ? "rendered " : "could not hand over ") + std::string(name));
}

GlobalBlock ClipboardExchange::RenderDocument(OutputFormat format) const {
    try {
        return GlobalBlock(
            conversion_.renderKept(format, style_, {.scale = pictureScale_, .frame = frame_}));
    } catch (const std::runtime_error& e) {
        if (!infoOf(format).isPicture()) throw;
        // The style may have changed since the conversion measured the picture: nothing is
        // handed over, and the program goes on.
        logEvent(std::string("no picture: ") + e.what());
        return GlobalBlock();
    }
}

void ClipboardExchange::RenderAll() {
    // We are going: open the clipboard ourselves, and only while it is still ours.
    ClipboardSession clipboard(Handle());
    if (!clipboard.IsOpen() || GetClipboardOwner() != Handle()) return;
    for (const ClipboardOffer& offer : offered_)
        RenderInto(offer);
}

void ClipboardExchange::Release() {
    if (emptyingOwnClipboard_) return;
    conversion_.releaseKept();
    keeping_ = false;
    logEvent("released the kept tokens");
}

LRESULT ClipboardExchange::HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_RENDERFORMAT: {
        // The system holds the clipboard open for us here.
        const auto format = static_cast<UINT>(wParam);
        const auto offer = std::ranges::find(offered_, format, &ClipboardOffer::format);
        if (offer != offered_.end()) RenderInto(*offer);
        return 0;
    }
    case WM_RENDERALLFORMATS:
        RenderAll();
        return 0;
    case WM_DESTROYCLIPBOARD:
        Release();
        return 0;
    default:
        return Default(msg, wParam, lParam);
    }
}

} // namespace tintwell

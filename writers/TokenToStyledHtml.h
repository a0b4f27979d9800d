// The styled HTML writer: one <pre style> block with inline styles only (mail clients drop
// style elements and classes), every colour explicit, the text UTF-8 with line ends made LF.
// Two shapes of it:
//  - Page: one <span style> per run of an element that looks different from Normal, inside a
//    <pre> with white-space:pre; for a page shown as it is.
//  - Pasted: the shape the editors people paste into keep the most of (measured by the
//    paste suite, tests/paste). A <code class="language-..."> inside the <pre> (editors
//    with code blocks make one in that language), no inline white-space (one editor ignores
//    it and loses the indentation after a blank line), each line ended by a <br> (editors
//    that merge a <pre>'s lines keep those), an empty line's <br> after a raw line end that
//    only LibreOffice's HTML import reads (it drops a <br> on an empty line, and the other
//    editors drop or add a line for a raw one), every run in a <span>
//    (OneNote keeps runs of spaces only there), a coloured run inside <font color> too and
//    bold and italic as <b> and <i> as well (editors that delete style attributes keep
//    those), and tabs as &#9; (Writer's import keeps it a tab, a literal one it expands).
#pragma once

#include "TokenToOutput.h"
#include "core/Language.h"

namespace tintwell {

class TokenToStyledHtml final : public TokenToOutput {
public:
    enum class Shape : std::uint8_t { Page, Pasted };

    explicit TokenToStyledHtml(const Style& style, Shape shape = Shape::Page,
                               Language language = Language::Cpp);

private:
    ElementMarkup elementMarkup(Element element, const ElementFormat& format) const override;
    ElementMarkup lineNumberMarkup() const override;
    ElementMarkup highlightMarkup() const override;
    std::string header() const override;
    std::string trailer() const override;
    std::string_view escapeOf(unsigned char byte) const override;
    void appendCharacter(Output& out, char32_t character) const override;
    std::string_view lineEndOf(char) const override { return pasted() ? "<br>" : "\n"; }
    std::string_view emptyLineEndOf(char byte) const override;
    std::string_view pairEndOf(char) const override { return {}; }

    bool pasted() const { return shape_ == Shape::Pasted; }
    // A run's markup of the pasted shape, from the declarations of its span.
    ElementMarkup pastedMarkup(const ElementFormat& f, std::string declarations) const;

    Shape shape_;
    Language language_;
};

// A font name as a CSS string inside a double-quoted style attribute, quotes included.
std::string cssFontName(std::string_view name);

// The name code blocks know the language by: "cpp" or "delphi", as in the class
// language-cpp and a Markdown fence's info.
std::string_view codeLanguageName(Language language);

} // namespace tintwell

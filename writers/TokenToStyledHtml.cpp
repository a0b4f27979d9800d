#include "TokenToStyledHtml.h"

#include "TokenToHtml.h"
#include "Utilities.h"
#include "core/Unicode.h"

namespace tintwell {
namespace {

std::string cssColor(std::uint32_t bgr) {
    return "color:#" + htmlRgb(bgr);
}

bool looksAlike(const ElementFormat& a, const ElementFormat& b) {
    return ResolveColor(a.color) == ResolveColor(b.color) && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline;
}

// The declarations of the attributes where a format differs from the one it sits in, each
// starting with ';'.
std::string attributeStyle(const ElementFormat& f, const ElementFormat& base) {
    std::string style;
    auto add = [&style](std::string_view declaration) {
        style += ';';
        style += declaration;
    };
    if (f.bold != base.bold) add(f.bold ? "font-weight:bold" : "font-weight:normal");
    if (f.italic != base.italic) add(f.italic ? "font-style:italic" : "font-style:normal");
    if (f.underline != base.underline)
        add(f.underline ? "text-decoration:underline" : "text-decoration:none");
    return style;
}

std::string pointSize(int halfPoints) {
    std::string size = NumberToText(halfPoints / 2, 1, 10);
    if (halfPoints % 2 != 0) size += ".5";
    return size + "pt";
}

} // namespace

TokenToStyledHtml::TokenToStyledHtml(const Style& style, Shape shape, Language language)
    : TokenToOutput({.mergeRuns = true, .rewritesLineEnds = true}, style), shape_(shape),
      language_(language) {}

ElementMarkup TokenToStyledHtml::elementMarkup(Element element, const ElementFormat& f) const {
    // Normal's look is the block's own; an element that looks the same needs no style.
    const ElementFormat& normal = style()[Element::Normal];
    if (element == Element::Normal || looksAlike(f, normal))
        return pasted() ? ElementMarkup{"<span>", "</span>"} : ElementMarkup{};
    // Only what differs from the block, which carries Normal's look.
    std::string declarations;
    if (ResolveColor(f.color) != ResolveColor(normal.color))
        declarations = cssColor(ResolveColor(f.color));
    declarations += attributeStyle(f, normal);
    if (declarations.starts_with(';')) declarations.erase(0, 1);
    if (pasted()) return pastedMarkup(f, declarations);
    return {"<span style=\"" + declarations + "\">", "</span>"};
}

ElementMarkup TokenToStyledHtml::pastedMarkup(const ElementFormat& f,
                                              std::string declarations) const {
    const ElementFormat& normal = style()[Element::Normal];
    ElementMarkup m{"<span style=\"" + declarations + "\">", "</span>"};
    // Tags only for what the element adds: undoing the block's bold has no tag.
    const auto wrap = [&m](std::string_view tag, bool on) {
        if (!on) return;
        m.open = "<" + std::string(tag) + ">" + m.open;
        m.close += "</" + std::string(tag) + ">";
    };
    wrap("u", f.underline && !normal.underline);
    wrap("i", f.italic && !normal.italic);
    wrap("b", f.bold && !normal.bold);
    if (ResolveColor(f.color) != ResolveColor(normal.color)) {
        m.open = "<font color=\"#" + htmlRgb(ResolveColor(f.color)) + "\">" + m.open;
        m.close += "</font>";
    }
    return m;
}

ElementMarkup TokenToStyledHtml::lineNumberMarkup() const {
    // Left out when the reader copies from the pasted code.
    const std::uint32_t grey = readableGrey(pageColor(look()));
    ElementMarkup m{"<span style=\"" + cssColor(grey) + ";user-select:none\">", "</span>"};
    if (pasted()) return {"<font color=\"#" + htmlRgb(grey) + "\">" + m.open, m.close + "</font>"};
    return m;
}

ElementMarkup TokenToStyledHtml::highlightMarkup() const {
    // A block, so that the band runs the width of the code, not of the line's characters.
    return {"<span style=\"background-color:#" + htmlRgb(marks().highlightColor) +
                ";display:block\">",
            "</span>"};
}

std::string TokenToStyledHtml::header() const {
    const Look& l = look();
    const ElementFormat& normal = style()[Element::Normal];
    std::string declarations = "font-family:" + cssFontName(l.fontName) +
                               ",monospace;font-size:" + pointSize(l.halfPoints) + ';' +
                               cssColor(ResolveColor(normal.color));
    declarations += attributeStyle(normal, {0, 0, 0, 0, normal.color});
    if (l.background)
        declarations +=
            ";background-color:#" + htmlRgb(ResolveColor(*l.background)) + ";padding:4pt";
    declarations += ";margin:0";
    if (!pasted()) declarations += ";white-space:pre";
    // Kept tabs stop where the picture's do, not at a browser's default of eight.
    if (l.tabWidth == 0) declarations += ";tab-size:" + NumberToText(keptTabColumns, 1, 10);
    if (!pasted()) return "<pre style=\"" + declarations + "\">";
    return "<pre style=\"" + declarations + "\"><code class=\"language-" +
           std::string(codeLanguageName(language_)) + "\">";
}

std::string TokenToStyledHtml::trailer() const {
    return pasted() ? "</code></pre>" : "</pre>";
}

std::string_view TokenToStyledHtml::emptyLineEndOf(char byte) const {
    if (!pasted()) return lineEndOf(byte);
    // The raw line end lies in a <template>, whose content browsers keep out of the
    // document; LibreOffice knows no <template> and reads it as a paragraph end. The two
    // comments around it end at once for browsers and LibreOffice, while an editor that
    // strips comments by pattern, and would read the template's content into its code
    // block, takes the whole as one comment.
    return "<!--><template>\n</template><!----><br>";
}

std::string_view TokenToStyledHtml::escapeOf(unsigned char byte) const {
    if (byte == '\t' && pasted()) return "&#9;";
    return htmlEscapeOf(byte);
}

void TokenToStyledHtml::appendCharacter(Output& out, char32_t character) const {
    std::string bytes; // at most four: held in the string itself
    appendUtf8(bytes, character);
    out += bytes;
}

std::string cssFontName(std::string_view name) {
    std::string out = "'";
    forEachCharacter(name, [&out](char32_t c) {
        if (c < 0x20 || c == 0x7F) return;
        if (c == '\'' || c == '\\') out += '\\'; // would end or escape the CSS string
        if (c == '"')
            out += "&quot;"; // would end the attribute
        else if (c < 0x80 && !htmlEscapeOf(static_cast<unsigned char>(c)).empty())
            out += htmlEscapeOf(static_cast<unsigned char>(c));
        else
            appendUtf8(out, c);
    });
    return out + "'";
}

std::string_view codeLanguageName(Language language) {
    return language == Language::Delphi ? "delphi" : "cpp";
}

} // namespace tintwell

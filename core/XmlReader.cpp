/*
 * Builds a tree of XmlElement from XML text by recursive descent, in one forward pass. parseXml
 * makes a parser for one use; its document() skips what precedes the root, reads the root with
 * element(), which calls itself for nested elements, and then refuses anything but comments and
 * the like. The methods share one cursor and one line counter, so whatever may contain a line
 * break has to be passed with advance(), or later errors and elements would carry wrong lines.
 * Errors leave through fail(), which throws ThemeSyntaxError with the current line.
 */
#include "XmlReader.h"

#include "ThemeSource.h"
#include "Unicode.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace tintwell {

// Looks at direct children only and returns the first match, or null. The pointer leads into
// `children`, so changing that vector can invalidate it.
const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const XmlElement& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

namespace {

class XmlParser {
public:
    explicit XmlParser(std::string_view text) : text_(text) {}

    XmlElement document() {
        skipMisc();
        if (!at("<")) fail("the document has no root element");
        XmlElement root = element(0);
        skipMisc();
        if (pos_ < text_.size()) fail("text after the root element");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw ThemeSyntaxError(line_, what); }

    // The cursor never goes beyond the end of the text, so substr cannot throw; near the end it
    // yields a shorter piece, which compares unequal.
    bool at(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

    void advance(std::size_t n) {
        for (std::size_t i = 0; i < n && pos_ < text_.size(); ++i)
            if (text_[pos_++] == '\n') ++line_;
    }

    // Nothing is advanced until the end mark is found, so a failure reports the line where the
    // construct begins.
    void skipPast(std::string_view end, const char* what) {
        const std::size_t found = text_.find(end, pos_);
        if (found == std::string_view::npos) fail(std::string("unterminated ") + what);
        advance(found + end.size() - pos_);
    }

    void skipSpace() {
        while (pos_ < text_.size() &&
               std::string_view(" \t\r\n").find(text_[pos_]) != std::string_view::npos)
            advance(1);
    }

    // Declarations, comments, processing instructions and white space between elements.
    void skipMisc() {
        for (;;) {
            skipSpace();
            // "<!--" has to be tested before "<!": otherwise a comment would end at the first '>'
            // inside it.
            if (at("<?"))
                skipPast("?>", "processing instruction");
            else if (at("<!--"))
                skipPast("-->", "comment");
            else if (at("<!"))
                skipPast(">", "declaration");
            else
                return;
        }
    }

    static bool nameChar(char c) {
        // Bytes from 0x80 up are accepted so that UTF-8 names pass whole; the cast keeps a
        // negative char away from isalnum, where it would be undefined.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
               c == ':' || static_cast<unsigned char>(c) >= 0x80;
    }

    std::string name() {
        const std::size_t start = pos_;
        // Stepping without advance() is enough here, because a line break is not a name character.
        while (pos_ < text_.size() && nameChar(text_[pos_]))
            ++pos_;
        if (pos_ == start) fail("a name was expected");
        return std::string(text_.substr(start, pos_ - start));
    }

    // Text up to `end`, with its entity and character references replaced.
    std::string decoded(std::string_view raw) {
        // Callers decode a piece before they advance over it, so an error in here carries the line
        // where that piece starts.
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const std::size_t semi = raw.find(';', i);
            if (semi == std::string_view::npos) fail("an unterminated reference");
            const std::string_view ref = raw.substr(i + 1, semi - i - 1);
            if (ref == "lt")
                out += '<';
            else if (ref == "gt")
                out += '>';
            else if (ref == "amp")
                out += '&';
            else if (ref == "quot")
                out += '"';
            else if (ref == "apos")
                out += '\'';
            else if (ref.size() > 1 && ref[0] == '#') {
                const bool hex = ref[1] == 'x' || ref[1] == 'X';
                std::uint32_t code = 0;
                const std::string_view digits = ref.substr(hex ? 2 : 1);
                if (digits.empty()) fail("an empty character reference");
                for (char c : digits) {
                    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                  : hex && std::isxdigit(static_cast<unsigned char>(c))
                                      ? (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10)
                                      : -1;
                    // Testing the range before each multiplication keeps `code` from overflowing:
                    // at most 0x10FFFF * 16 + 15 is computed, which fits in 32 bits. For "&#x41;"
                    // the digits give 4, then 4 * 16 + 1 = 65, an 'A'.
                    if (d < 0 || code > 0x10FFFF) fail("a bad character reference");
                    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
                }
                // The loop does not test the result of the last digit: "&#x110000;" enters its
                // last round with 0x11000 and is caught only here, before appendUtf8, which needs
                // at most 0x10FFFF.
                if (code > 0x10FFFF) fail("a bad character reference");
                appendUtf8(out, static_cast<char32_t>(code));
            } else {
                fail("an unknown entity &" + std::string(ref) + ";");
            }
            // Leaves i on the semicolon; the loop's own increment then moves past it.
            i = semi;
        }
        return out;
    }

    // Deep enough for any theme; bounded so that a hostile file cannot overflow the stack.
    static constexpr int maxDepth = 200;

    XmlElement element(int depth) {
        // The root has depth 0, so 201 levels are accepted.
        if (depth > maxDepth) fail("nested too deeply");
        XmlElement e;
        e.line = line_;
        advance(1); // <
        e.name = name();
        // Reads attributes until the tag ends. Repeated names are all kept, in document order. At
        // the end of the text name() fails, which ends the loop.
        for (;;) {
            skipSpace();
            if (at("/>")) {
                advance(2);
                return e;
            }
            if (at(">")) {
                advance(1);
                break;
            }
            std::string attribute = name();
            skipSpace();
            if (!at("=")) fail("'=' expected after attribute " + attribute);
            advance(1);
            skipSpace();
            if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\''))
                fail("a quoted attribute value was expected");
            // Only the same kind of quote closes the value, so the other kind may stand inside it.
            const char quote = text_[pos_];
            const std::size_t end = text_.find(quote, pos_ + 1);
            if (end == std::string_view::npos) fail("an unterminated attribute value");
            const std::string value = decoded(text_.substr(pos_ + 1, end - pos_ - 1));
            advance(end + 1 - pos_);
            e.attributes.emplace_back(std::move(attribute), value);
        }
        // Each round consumes input, returns or throws. The longer marks are tested before the
        // plain "<", which would otherwise take them for a child element.
        for (;;) {
            if (pos_ >= text_.size()) fail("element <" + e.name + "> is not closed");
            if (at("</")) {
                advance(2);
                if (name() != e.name) fail("a closing tag does not match <" + e.name + ">");
                skipSpace();
                if (!at(">")) fail("'>' expected");
                advance(1);
                return e;
            }
            if (at("<![CDATA[")) {
                advance(9);
                const std::size_t end = text_.find("]]>", pos_);
                if (end == std::string_view::npos) fail("unterminated CDATA section");
                // CDATA is added as it stands: an '&' in it starts no reference.
                e.text += text_.substr(pos_, end - pos_);
                advance(end + 3 - pos_);
            } else if (at("<!--")) {
                skipPast("-->", "comment");
            } else if (at("<?")) {
                skipPast("?>", "processing instruction");
            } else if (at("<")) {
                // The child moves the shared cursor past its own closing tag, so this loop
                // continues right behind it.
                e.children.push_back(element(depth + 1));
            } else {
                // With no further '<' the run reaches the end of the text, and the next round
                // reports the element as not closed.
                const std::size_t end = std::min(text_.find('<', pos_), text_.size());
                // Pieces around children are joined: "a<b/>c" leaves "ac" as the element's text.
                e.text += decoded(text_.substr(pos_, end - pos_));
                advance(end - pos_);
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

// The tree holds copies of names, values and text, so the source has to outlive only this call.
XmlElement parseXml(std::string_view text) {
    return XmlParser(text).document();
}

} // namespace tintwell

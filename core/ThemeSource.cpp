/*
 * Reads two notations, JSON with comments and XML property lists, into the same ThemeValue tree,
 * so that code using a theme need not know which it came from. JsonParser is a recursive descent
 * over one text, its methods sharing a position and a line count that move forward together. The
 * property list side lets parseXml build the elements first and then converts them, plistValue and
 * plistDict calling each other. Both sides limit nesting to 200 levels and report faults as
 * ThemeSyntaxError with a line.
 */
#include "ThemeSource.h"

#include "Unicode.h"
#include "XmlReader.h"

#include <cctype>
#include <cstdint>

namespace tintwell {

// The scan runs to the end instead of stopping at the first match, so a repeated key yields its
// last value. The pointer leads into `members` and is good only while the tree stays unchanged.
const ThemeValue* ThemeValue::find(std::string_view name) const {
    const ThemeValue* found = nullptr;
    for (const auto& [key, value] : members)
        if (key == name) found = &value;
    return found;
}

// The view refers to text inside the tree, so the tree must outlive it. Callers cannot tell a
// missing member from an empty string or from a number.
std::string_view ThemeValue::stringOf(std::string_view name) const {
    const ThemeValue* v = find(name);
    return v && v->isString() ? std::string_view(v->text) : std::string_view();
}

namespace {

// Each parsing method starts at pos_ and leaves it just past what it consumed. Text that may hold
// a newline must be crossed with advance, or line_ falls behind; where pos_ is moved directly, a
// newline has been ruled out or ends in an error.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {
        // A byte-order mark, as some editors save.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }

    ThemeValue document() {
        ThemeValue v = value(0);
        skip();
        if (pos_ < text_.size()) fail("text after the end of the theme");
        return v;
    }

private:
    // Deep enough for any theme; bounded so that a hostile file cannot overflow the stack.
    static constexpr int maxDepth = 200;

    [[noreturn]] void fail(const std::string& what) const { throw ThemeSyntaxError(line_, what); }

    // The '\0' at the end matches none of the characters the callers look for, so a truncated file
    // ends in their error branches without separate tests.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    // Does not check for the end: the caller must know that a character is there. Counting '\n'
    // alone makes a CRLF one line.
    void advance() {
        if (text_[pos_++] == '\n') ++line_;
    }

    // White space and comments.
    void skip() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                advance();
            } else if (text_.substr(pos_, 2) == "//") {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    advance();
            } else if (text_.substr(pos_, 2) == "/*") {
                const int start = line_;
                advance();
                advance();
                while (pos_ < text_.size() && text_.substr(pos_, 2) != "*/")
                    advance();
                if (pos_ >= text_.size()) throw ThemeSyntaxError(start, "unterminated comment");
                advance();
                advance();
            } else {
                return;
            }
        }
    }

    void expect(char c) {
        skip();
        if (peek() != c) fail(std::string("'") + c + "' expected" + found());
        advance();
    }

    std::string found() const {
        if (pos_ >= text_.size()) return ", found the end of the file";
        return std::string(", found '") + text_[pos_] + "'";
    }

    // Parses one value, recursing through members and items with depth + 1. The document's own
    // value has depth 0, so depth 200 is accepted and 201 fails.
    ThemeValue value(int depth) {
        if (depth > maxDepth) fail("nested too deeply");
        skip();
        ThemeValue v;
        // Taken after skip, so that it is the line the value begins on, not that of blanks or
        // comments before it.
        v.line = line_;
        const std::size_t start = pos_;
        const char c = peek();
        if (c == '{') {
            v.kind = ThemeValue::Kind::Object;
            members(v, depth);
        } else if (c == '[') {
            v.kind = ThemeValue::Kind::Array;
            items(v, depth);
        } else if (c == '"') {
            v.kind = ThemeValue::Kind::String;
            v.text = string();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            v.kind = ThemeValue::Kind::Number;
            // The characters are gathered as written and neither converted nor checked for forming
            // a number. None of them is a newline, so line_ needs no care.
            while (pos_ < text_.size() &&
                   std::string_view("+-.eE0123456789").find(peek()) != std::string_view::npos)
                v.text += text_[pos_++];
        } else if (word("true") || word("false")) {
            v.kind = ThemeValue::Kind::Boolean;
            // word has already moved pos_ past the literal, so the saved start tells which of the
            // two it was.
            v.text = text_[start] == 't' ? "true" : "false";
        } else if (word("null")) {
        } else {
            fail("a value was expected" + found());
        }
        return v;
    }

    // Moves pos_ only on a match, so that the caller can try one word after another at the same
    // place.
    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    void members(ThemeValue& v, int depth) {
        advance(); // {
        for (;;) {
            skip();
            if (peek() == '}') break;
            if (peek() != '"') fail("a quoted key was expected" + found());
            std::string key = string();
            expect(':');
            // Repeated keys are all kept, in order; find settles which one counts.
            v.members.push_back(ThemeMember{std::move(key), value(depth + 1)});
            skip();
            if (peek() == ',') {
                advance(); // a trailing comma before '}' is allowed
                continue;
            }
            // Past this test pos_ is at '}', which ends the loop at the top of the next round. A
            // comma leads to the same check, which is how a trailing one is accepted; "{,}" still
            // fails for want of a key.
            if (peek() != '}') fail("',' or '}' expected" + found());
        }
        advance();
    }

    void items(ThemeValue& v, int depth) {
        advance(); // [
        for (;;) {
            skip();
            if (peek() == ']') break;
            // "[1,]" gives one item, since ']' is tested after the comma; in "[,]" the comma
            // reaches value, which rejects it.
            v.items.push_back(value(depth + 1));
            skip();
            if (peek() == ',') {
                advance();
                continue;
            }
            if (peek() != ']') fail("',' or ']' expected" + found());
        }
        advance();
    }

    unsigned hex4() {
        // Checked once here, so that the four reads below stay inside the text. "00e9" builds up
        // as 0, 0, 14, 233.
        if (pos_ + 4 > text_.size()) fail("a short \\u escape");
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            if (!std::isxdigit(static_cast<unsigned char>(c))) fail("a bad \\u escape");
            code = code * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                         ? c - '0'
                                                         : std::tolower(c) - 'a' + 10);
        }
        return code;
    }

    std::string string() {
        advance(); // "
        std::string out;
        for (;;) {
            // A raw newline ends the attempt, so a forgotten quote is reported on its own line and
            // not at the next quote further down.
            if (pos_ >= text_.size() || peek() == '\n') fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) fail("unterminated string");
            const char e = text_[pos_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = hex4();
                if (code >= 0xD800 && code < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                    pos_ += 2;
                    const unsigned low = hex4();
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, static_cast<char32_t>(code));
                break;
            }
            default:
                fail(std::string("a bad escape \\") + e);
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

ThemeValue plistValue(const XmlElement& e, int depth);

ThemeValue plistDict(const XmlElement& e, int depth) {
    ThemeValue v;
    v.kind = ThemeValue::Kind::Object;
    v.line = e.line;
    // Keys and values alternate as siblings, so each step takes a pair: four children make two
    // members. An odd count leaves a last key without a value, caught before children[i + 1] is
    // read.
    for (std::size_t i = 0; i < e.children.size(); i += 2) {
        const XmlElement& key = e.children[i];
        if (key.name != "key") throw ThemeSyntaxError(key.line, "<key> expected in <dict>");
        if (i + 1 >= e.children.size())
            throw ThemeSyntaxError(key.line, "key '" + key.text + "' has no value");
        v.members.push_back(ThemeMember{key.text, plistValue(e.children[i + 1], depth + 1)});
    }
    return v;
}

ThemeValue plistValue(const XmlElement& e, int depth) {
    if (depth > 200) throw ThemeSyntaxError(e.line, "nested too deeply");
    if (e.name == "dict") return plistDict(e, depth);
    ThemeValue v;
    v.line = e.line;
    if (e.name == "array") {
        v.kind = ThemeValue::Kind::Array;
        for (const XmlElement& item : e.children)
            v.items.push_back(plistValue(item, depth + 1));
    } else if (e.name == "string") {
        v.kind = ThemeValue::Kind::String;
        v.text = e.text;
    } else if (e.name == "integer" || e.name == "real") {
        v.kind = ThemeValue::Kind::Number;
        v.text = e.text;
    } else if (e.name == "true" || e.name == "false") {
        v.kind = ThemeValue::Kind::Boolean;
        v.text = e.name;
    } else if (e.name != "data" && e.name != "date") {
        // <data> and <date> get past this and stay Null with their line, so a theme containing
        // them still loads and string lookups treat them as missing.
        throw ThemeSyntaxError(e.line, "an unknown property list element <" + e.name + ">");
    }
    return v;
}

} // namespace

ThemeValue parseThemeJson(std::string_view text) {
    return JsonParser(text).document();
}

ThemeValue parseThemePlist(std::string_view text) {
    const XmlElement root = parseXml(text);
    if (root.name != "plist") throw ThemeSyntaxError(root.line, "the root element is not <plist>");
    // Checked before children[0] is used, as an empty <plist> has none. The tree copies its texts,
    // so it does not depend on `root` after the return.
    if (root.children.size() != 1) throw ThemeSyntaxError(root.line, "<plist> must hold one value");
    return plistValue(root.children[0], 0);
}

} // namespace tintwell

// A token (an element and the exact bytes it covers) and the ordered list of them for one text.
#pragma once

#include "Element.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

struct Token {
    Element element = Element::Unclassified;
    std::string text;

    Token() = default;
    Token(Element e, std::string t) : element(e), text(std::move(t)) {}
};

// A token as the list holds it: the text is a view into the list's own storage.
struct TokenView {
    Element element;
    std::string_view text;
};

// Takes tokens one by one as a lexer finishes them, when they are not to be kept in a
// TokenList: the text is valid only during the call.
class TokenSink {
public:
    virtual void take(Element element, std::string_view text) = 0;
    // Whether neighbouring tokens of this element, the second's text right after the first's,
    // come out as one token would: a lexer may then hand them on joined, in fewer calls.
    virtual bool joinsRunsOf(Element) const { return false; }

protected:
    ~TokenSink() = default;
};

// Appended to at the end, walked front to back, cleared as a whole. The texts live joined
// in one buffer (which is therefore the source text itself) with one end offset and one
// element byte per token: a few bytes per token instead of a string object each.
class TokenList final : public TokenSink {
public:
    class const_iterator {
    public:
        // Forward only: the writers and tests walk the list front to back, nothing more.
        using iterator_category = std::forward_iterator_tag;
        using value_type = TokenView;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TokenView;

        const_iterator() = default;
        const_iterator(const TokenList* list, std::size_t index) : list_(list), index_(index) {}

        TokenView operator*() const { return (*list_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            auto copy = *this;
            ++index_;
            return copy;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const TokenList* list_ = nullptr;
        std::size_t index_ = 0;
    };

    void append(Element element, std::string_view text) {
        // The usual case while a lexer runs on an adopted text: the next run of it, in place.
        const std::size_t at = covered();
        if (adopting_ && text.data() == text_.data() + at && at + text.size() <= text_.size()) {
            ends_.push_back(static_cast<std::uint32_t>(at + text.size()));
            elements_.push_back(element);
            return;
        }
        appendOther(element, text);
    }
    void append(const Token& token) { append(token.element, token.text); }
    // As a lexer's sink: the token is kept.
    void take(Element element, std::string_view text) override { append(element, text); }

    // Takes a whole source text over, for a lexer to run on in place (the returned view):
    // the tokens appended next must cover it from its start, in order, and then only their
    // ends are recorded, with no copy of the text. Throws std::logic_error on a token that
    // does not match the text where it should stand. The list must be empty.
    std::string_view adoptText(std::string&& text);

    std::size_t count() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }
    void clear();

    // Room for a text of this many bytes, so that lexing it does not regrow the buffers.
    // Untouched reserved pages cost no memory, so the token estimate can be generous.
    void reserveText(std::size_t bytes);

    TokenView operator[](std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return {elements_[index], std::string_view(text_).substr(begin, ends_[index] - begin)};
    }
    Token at(std::size_t index) const {
        const TokenView view = (*this)[index];
        return {view.element, std::string(view.text)};
    }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count()}; }

    // All token texts joined in order.
    std::string_view joinedText() const { return std::string_view(text_).substr(0, covered()); }

private:
    void appendOther(Element element, std::string_view text);
    std::size_t covered() const { return ends_.empty() ? 0 : ends_.back(); }

    std::string text_; // the token texts joined; while adopting, the whole source text
    bool adopting_ = false;
    std::vector<std::uint32_t> ends_;
    std::vector<Element> elements_;
};

static_assert(std::forward_iterator<TokenList::const_iterator>);

} // namespace tintwell

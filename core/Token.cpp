#include "Token.h"

#include <limits>
#include <stdexcept>

namespace tintwell {

namespace {

void checkLength(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a text of 4 GiB or more cannot be converted");
}

} // namespace

std::string_view TokenList::adoptText(std::string&& text) {
    if (!empty()) throw std::logic_error("a text can only be adopted by an empty token list");
    checkLength(text.size());
    text_ = std::move(text);
    adopting_ = true;
    return text_;
}

void TokenList::appendOther(Element element, std::string_view text) {
    const std::size_t at = covered();
    if (adopting_ && at == text_.size()) adopting_ = false; // the adopted text is all covered
    if (adopting_) {
        const bool inPlace = text.data() == text_.data() + at && at + text.size() <= text_.size();
        if (!inPlace && text_.compare(at, text.size(), text) != 0)
            throw std::logic_error("a token does not match the adopted text where it stands");
        ends_.push_back(static_cast<std::uint32_t>(at + text.size()));
    } else {
        checkLength(at + text.size());
        text_.resize(at); // drops what an interrupted adoption left uncovered
        text_.append(text);
        ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    }
    elements_.push_back(element);
}

void TokenList::reserveText(std::size_t bytes) {
    // An adopted text is never regrown: a lexer is reading it in place.
    if (!adopting_) text_.reserve(text_.size() + bytes);
    ends_.reserve(ends_.size() + bytes / 3 + 1);
    elements_.reserve(elements_.size() + bytes / 3 + 1);
}

void TokenList::clear() {
    // Release the storage too: a kept list may have held a very large clipboard.
    std::string().swap(text_);
    std::vector<std::uint32_t>().swap(ends_);
    std::vector<Element>().swap(elements_);
    adopting_ = false;
}

} // namespace tintwell

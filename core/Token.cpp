#include "Token.h"

#include <limits>
#include <stdexcept>

namespace tintwell {

void TokenList::append(Element element, std::string_view text) {
    if (text_.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a text of 4 GiB or more cannot be converted");
    text_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    elements_.push_back(element);
}

void TokenList::clear() {
    // Release the storage too: a kept list may have held a very large clipboard.
    std::string().swap(text_);
    std::vector<std::uint32_t>().swap(ends_);
    std::vector<Element>().swap(elements_);
}

} // namespace tintwell

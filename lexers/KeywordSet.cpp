#include "KeywordSet.h"

#include <algorithm>

namespace tintwell {

KeywordSet::KeywordSet(std::initializer_list<std::string_view> words) {
    words_.reserve(words.size());
    for (std::string_view w : words) {
        words_.emplace_back(w);
        longest_ = std::max(longest_, w.size());
    }
    // std::string compares with char_traits<char>, which orders bytes as unsigned values.
    std::sort(words_.begin(), words_.end());
    words_.erase(std::unique(words_.begin(), words_.end()), words_.end());
}

bool KeywordSet::contains(std::string_view word) const {
    if (word.size() > longest_) return false;
    auto it = std::lower_bound(words_.begin(), words_.end(), word,
                               [](const std::string& a, std::string_view b) { return a < b; });
    return it != words_.end() && *it == word;
}

} // namespace tintwell

// An ordered set of byte strings with a membership test; the lexers' keyword tables.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

class KeywordSet {
public:
    KeywordSet(std::initializer_list<std::string_view> words);

    // Byte-for-byte comparison, no case folding.
    bool contains(std::string_view word) const;
    std::size_t size() const { return words_.size(); }
    // Longer words are never members; lets the lexers skip the lookup for long identifiers.
    std::size_t longest() const { return longest_; }

private:
    std::vector<std::string> words_; // sorted by unsigned bytes, no duplicates
    std::size_t longest_ = 0;
};

} // namespace tintwell

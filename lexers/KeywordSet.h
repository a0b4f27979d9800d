// An ordered set of byte strings with a membership test; the lexers' keyword tables.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

class KeywordSet {
public:
    // Words longer than this, or empty, are rejected when the set is built.
    static constexpr std::size_t maxWordLength = 32;

    explicit KeywordSet(std::span<const std::string_view> words);

    // For compile-time checks of a keyword list.
    static constexpr bool distinct(std::span<const std::string_view> words) {
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = i + 1; j < words.size(); ++j)
                if (words[i] == words[j]) return false;
        return true;
    }
    static constexpr bool fitting(std::span<const std::string_view> words) {
        for (std::string_view w : words)
            if (w.empty() || w.size() > maxWordLength) return false;
        return true;
    }
    // No byte A to Z: what containsIgnoringCase needs.
    static constexpr bool lowerCase(std::span<const std::string_view> words) {
        for (std::string_view w : words)
            for (char c : w)
                if (c >= 'A' && c <= 'Z') return false;
        return true;
    }

    // Byte-for-byte comparison, no case folding.
    bool contains(std::string_view word) const;
    // The word with its letters A to Z read as a to z; for a set of lower-case words. No
    // lowered copy is made: most words are not keywords, and are turned away by the hash.
    bool containsIgnoringCase(std::string_view word) const;
    std::size_t size() const { return words_.size(); }
    // Longer words are never members.
    std::size_t longest() const { return longest_; }
    // The words in order (bytes compared as unsigned values).
    const std::vector<std::string>& words() const { return words_; }

private:
    template <class Fold> bool find(std::string_view word, Fold fold) const;

    std::vector<std::string> words_; // sorted, no duplicates
    std::size_t longest_ = 0;
    // For each length, the bytes a word of that length may start with, folded to lower case
    // (32 bits of b % 32): most words of a text are turned away by it before any hashing.
    std::array<std::uint32_t, maxWordLength + 1> starts_{};
    // Open-addressed index into words_ (-1: empty), so a lookup costs one hash and usually
    // one comparison: it runs once for every word of the text.
    std::vector<std::int16_t> slots_;
};

} // namespace tintwell

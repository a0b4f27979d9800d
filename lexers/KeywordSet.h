// An ordered set of byte strings with a membership test; the lexers' keyword tables.
#pragma once

#include "core/Ascii.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

class KeywordSet {
public:
    // Keywords longer than this, or empty, are rejected when the set is built.
    static constexpr std::size_t maxWordLength = 16;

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
                if (isUpperAscii(c)) return false;
        return true;
    }

    // Byte-for-byte comparison, no case folding. Bytes after the word up to `readable` may
    // be read (a lexer's word stands in its text): the word is then read in one go.
    bool contains(std::string_view word, const char* readable = nullptr) const;
    // The word with its letters A to Z read as a to z; for a set of lower-case words.
    bool containsIgnoringCase(std::string_view word, const char* readable = nullptr) const;
    // Where the word stands in words(), read as containsIgnoringCase reads it; npos if absent.
    // Lets a lexer keep facts about each word in a table beside the set.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t findIgnoringCase(std::string_view word, const char* readable = nullptr) const;
    std::size_t size() const { return words_.size(); }
    // Longer words are never members.
    std::size_t longest() const { return longest_; }
    // The words in order (bytes compared as unsigned values).
    const std::vector<std::string>& words() const { return words_; }

    // A word of 1 to 16 bytes as two 64-bit values that hold its bytes, zeros after them,
    // and its length: compared in three steps, whatever the word.
    struct Key {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::uint64_t length = 0; // 0: no word
    };

private:
    bool containsKey(const Key& key) const;
    std::size_t slotOf(const Key& key) const;
    bool placeAll(std::size_t slotCount, std::uint64_t seed);

    std::vector<std::string> words_; // sorted, no duplicates
    std::size_t longest_ = 0;
    // Every word has a slot of its own under the hash, so that a lookup is one hash, one
    // slot and one comparison, with no branch on what the text holds: a lexer looks up
    // every word of its text, and most are not keywords.
    std::vector<Key> keys_;           // keys_[0] is no word
    std::vector<std::uint8_t> slots_; // index into keys_
    std::uint64_t seed_ = 0;
    unsigned shift_ = 0;
};

} // namespace tintwell

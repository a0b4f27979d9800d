// An ordered set of byte strings with a membership test; the lexers' keyword tables.
#pragma once

#include "core/Ascii.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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
    std::size_t findIgnoringCase(std::string_view word, const char* readable = nullptr) const {
        // Inline: a Delphi lexer asks this of every word of its text.
        if (word.size() - 1 >= longest_) return npos; // an empty word wraps round
        // In a set of letters only, a byte with the case bit set matches a word's letter only
        // where it is that letter in either case: one OR folds eight bytes.
        Key key = keyOf(word, readable, lettersOnly_ ? caseBits : 0);
        if (!lettersOnly_) {
            key.head = lowerAscii8(key.head);
            key.tail = lowerAscii8(key.tail);
        }
        const std::uint8_t i = slots_[slotOf(key)];
        // keys_[0] is no word and never equals a key of one.
        return equal(keys_[i], key) ? i - std::size_t{1} : npos;
    }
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

    // A word of 1 to 16 bytes as its key: read in place where the sixteen bytes from its start
    // may be read (up to `readable`), else from a copy. No branch depends on its length.
    // `set`: bits set in each of the word's bytes (none in the zeros after it).
    static Key keyInPlace(std::string_view word, std::uint64_t set = 0) {
        const std::size_t n = word.size();
        const std::size_t inHead = std::min<std::size_t>(n, 8);
        const std::size_t inTail = std::max<std::size_t>(n, 8) - 8;
        return {(load8(word.data()) | set) & keptBytes[inHead],
                (load8(word.data() + 8) | set) & keptBytes[inTail], n};
    }
    static Key keyOf(std::string_view word, const char* readable, std::uint64_t set = 0) {
        if (readable && readable - word.data() >= 16) return keyInPlace(word, set);
        return keyOfCopy(word, set);
    }

private:
    static Key keyOfCopy(std::string_view word, std::uint64_t set);
    static constexpr std::uint64_t caseBits = 0x2020202020202020u;
    static std::uint64_t load8(const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static bool equal(const Key& a, const Key& b) {
        return ((a.head ^ b.head) | (a.tail ^ b.tail) | (a.length ^ b.length)) == 0;
    }
    // The first k bytes of eight kept, the others cleared, for k from 0 to 8.
    static constexpr std::array<std::uint64_t, 9> keptBytes = [] {
        std::array<std::uint64_t, 9> masks{};
        for (std::size_t k = 0; k <= 8; ++k) {
            std::array<unsigned char, 8> bytes{};
            for (std::size_t i = 0; i < k; ++i)
                bytes[i] = 0xFF;
            masks[k] = std::bit_cast<std::uint64_t>(bytes);
        }
        return masks;
    }();

    std::size_t slotOf(const Key& key) const {
        const std::uint64_t mixed = key.head ^ std::rotl(key.tail, 29) ^ key.length;
        return static_cast<std::size_t>((mixed * seed_) >> shift_);
    }
    bool containsKey(const Key& key) const;
    bool placeAll(std::size_t slotCount, std::uint64_t seed);

    std::vector<std::string> words_; // sorted, no duplicates
    std::size_t longest_ = 0;
    // Every word has a slot of its own under the hash, so that a lookup is one hash, one
    // slot and one comparison, with no branch on what the text holds: a lexer looks up
    // every word of its text, and most are not keywords.
    std::vector<Key> keys_;           // keys_[0] is no word
    std::vector<std::uint8_t> slots_; // index into keys_
    std::uint64_t seed_ = 0;
    bool lettersOnly_ = true; // every word is of a to z alone
    unsigned shift_ = 0;
};

} // namespace tintwell

#include "KeywordSet.h"

#include "core/Ascii.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace tintwell {
namespace {

using Key = KeywordSet::Key;

std::uint64_t load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The first k bytes of eight kept, the others cleared, for k from 0 to 8.
constexpr std::array<std::uint64_t, 9> keptBytes = [] {
    std::array<std::uint64_t, 9> masks{};
    for (std::size_t k = 0; k <= 8; ++k) {
        std::array<unsigned char, 8> bytes{};
        for (std::size_t i = 0; i < k; ++i)
            bytes[i] = 0xFF;
        masks[k] = std::bit_cast<std::uint64_t>(bytes);
    }
    return masks;
}();

// The word's sixteen bytes with zeros after it, read in place where the bytes after it may
// be read, else from a copy. No branch depends on the word's length.
Key keyOf(std::string_view word, const char* readable) {
    const char* p = word.data();
    const std::size_t n = word.size();
    std::array<char, 16> padded{};
    if (!readable || readable - p < 16) {
        std::memcpy(padded.data(), p, n);
        p = padded.data();
    }
    const std::size_t inHead = std::min<std::size_t>(n, 8);
    const std::size_t inTail = std::max<std::size_t>(n, 8) - 8;
    return {load8(p) & keptBytes[inHead], load8(p + 8) & keptBytes[inTail], n};
}

bool equal(const Key& a, const Key& b) {
    return ((a.head ^ b.head) | (a.tail ^ b.tail) | (a.length ^ b.length)) == 0;
}

// Seeds tried in turn until every word has a slot of its own.
std::uint64_t seedAfter(std::uint64_t seed) {
    seed += 0x9E3779B97F4A7C15u;
    seed = (seed ^ seed >> 30) * 0xBF58476D1CE4E5B9u;
    seed = (seed ^ seed >> 27) * 0x94D049BB133111EBu;
    return (seed ^ seed >> 31) | 1;
}

} // namespace

KeywordSet::KeywordSet(std::span<const std::string_view> words) {
    words_.reserve(words.size());
    for (std::string_view w : words) {
        if (w.empty() || w.size() > maxWordLength)
            throw std::length_error("a keyword must have 1 to 16 bytes");
        words_.emplace_back(w);
        longest_ = std::max(longest_, w.size());
    }
    // std::string compares with char_traits<char>, which orders bytes as unsigned values.
    std::sort(words_.begin(), words_.end());
    words_.erase(std::unique(words_.begin(), words_.end()), words_.end());
    if (words_.size() > 255) throw std::length_error("too many keywords");

    keys_.assign(1, Key{});
    for (const std::string& w : words_)
        keys_.push_back(keyOf(w, nullptr));
    // Room enough that a few seeds find a slot for every word; more room if they do not.
    std::uint64_t seed = 0;
    for (std::size_t slotCount = std::bit_ceil(std::max<std::size_t>(32 * words_.size(), 64));;
         slotCount *= 2)
        for (int tries = 0; tries < 16; ++tries)
            if (placeAll(slotCount, seed = seedAfter(seed))) return;
}

bool KeywordSet::placeAll(std::size_t slotCount, std::uint64_t seed) {
    seed_ = seed;
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(slotCount));
    slots_.assign(slotCount, 0);
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        std::uint8_t& slot = slots_[slotOf(keys_[i])];
        if (slot != 0) return false;
        slot = static_cast<std::uint8_t>(i);
    }
    return true;
}

std::size_t KeywordSet::slotOf(const Key& key) const {
    const std::uint64_t mixed = key.head ^ std::rotl(key.tail, 29) ^ key.length;
    return static_cast<std::size_t>((mixed * seed_) >> shift_);
}

bool KeywordSet::containsKey(const Key& key) const {
    return equal(keys_[slots_[slotOf(key)]], key);
}

bool KeywordSet::contains(std::string_view word, const char* readable) const {
    if (word.empty() || word.size() > longest_) return false;
    return containsKey(keyOf(word, readable));
}

bool KeywordSet::containsIgnoringCase(std::string_view word, const char* readable) const {
    return findIgnoringCase(word, readable) != npos;
}

std::size_t KeywordSet::findIgnoringCase(std::string_view word, const char* readable) const {
    if (word.empty() || word.size() > longest_) return npos;
    Key key = keyOf(word, readable);
    key.head = lowerAscii8(key.head);
    key.tail = lowerAscii8(key.tail);
    const std::uint8_t i = slots_[slotOf(key)];
    // keys_[0] is no word and never equals a key of one.
    return equal(keys_[i], key) ? i - std::size_t{1} : npos;
}

} // namespace tintwell

#include "KeywordSet.h"

#include "core/Ascii.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace tintwell {
using Key = KeywordSet::Key;

Key KeywordSet::keyOfCopy(std::string_view word, std::uint64_t set) {
    std::array<char, 16> padded{};
    std::memcpy(padded.data(), word.data(), word.size());
    return keyInPlace({padded.data(), word.size()}, set);
}

namespace {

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
        lettersOnly_ = lettersOnly_ &&
                       std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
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

} // namespace tintwell

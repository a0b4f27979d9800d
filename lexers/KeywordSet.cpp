#include "KeywordSet.h"

#include "CharClass.h"

#include <algorithm>
#include <stdexcept>

namespace tintwell {
namespace {

// Length and three sample bytes, each read through `fold`: cheap, and spreads keyword-sized
// words well enough. The same hash for a word in any case where `fold` lowers.
template <class Fold> std::uint32_t hashOf(std::string_view word, Fold fold) {
    if (word.empty()) return 0;
    const auto at = [&](std::size_t i) {
        return static_cast<std::uint32_t>(fold(static_cast<unsigned char>(word[i])));
    };
    const auto n = static_cast<std::uint32_t>(word.size());
    return (n * 0x9E3779B1u) ^ (at(0) * 0x85EBCA77u) ^ (at(word.size() - 1) * 0xC2B2AE3Du) ^
           (at(word.size() / 2) * 0x27D4EB2Fu);
}

// Bytes that differ only in case (and so do some others, which only costs a lookup) share
// a bit.
std::uint32_t startBit(char c) {
    return std::uint32_t{1} << (static_cast<unsigned char>(c) % 32);
}

constexpr auto asIs = [](unsigned char c) { return c; };
constexpr auto lowered = [](unsigned char c) { return chars::toLower(c); };

} // namespace

KeywordSet::KeywordSet(std::span<const std::string_view> words) {
    words_.reserve(words.size());
    for (std::string_view w : words) {
        if (w.empty() || w.size() > maxWordLength)
            throw std::length_error("a keyword must have 1 to 32 bytes");
        words_.emplace_back(w);
        longest_ = std::max(longest_, w.size());
        starts_[w.size()] |= startBit(w.front());
    }
    // std::string compares with char_traits<char>, which orders bytes as unsigned values.
    std::sort(words_.begin(), words_.end());
    words_.erase(std::unique(words_.begin(), words_.end()), words_.end());

    std::size_t capacity = 16;
    while (capacity < words_.size() * 4)
        capacity *= 2;
    slots_.assign(capacity, -1);
    for (std::size_t i = 0; i < words_.size(); ++i) {
        std::size_t slot = (hashOf(words_[i], asIs) >> 7) & (capacity - 1);
        while (slots_[slot] >= 0)
            slot = (slot + 1) & (capacity - 1);
        slots_[slot] = static_cast<std::int16_t>(i);
    }
}

template <class Fold> bool KeywordSet::find(std::string_view word, Fold fold) const {
    if (word.empty() || word.size() > longest_ || !(starts_[word.size()] & startBit(word.front())))
        return false;
    const auto matches = [&](const std::string& keyword) {
        return keyword.size() == word.size() &&
               std::equal(word.begin(), word.end(), keyword.begin(), [&](char w, char k) {
                   return fold(static_cast<unsigned char>(w)) == static_cast<unsigned char>(k);
               });
    };
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = (hashOf(word, fold) >> 7) & mask; slots_[slot] >= 0;
         slot = (slot + 1) & mask) {
        if (matches(words_[static_cast<std::size_t>(slots_[slot])])) return true;
    }
    return false;
}

bool KeywordSet::contains(std::string_view word) const {
    return find(word, asIs);
}

bool KeywordSet::containsIgnoringCase(std::string_view word) const {
    return find(word, lowered);
}

} // namespace tintwell

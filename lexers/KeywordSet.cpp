#include "KeywordSet.h"

#include <algorithm>
#include <stdexcept>

namespace tintwell {

KeywordSet::KeywordSet(std::span<const std::string_view> words) {
    words_.reserve(words.size());
    for (std::string_view w : words) {
        if (w.size() > maxWordLength) throw std::length_error("keyword too long");
        words_.emplace_back(w);
        longest_ = std::max(longest_, w.size());
    }
    // std::string compares with char_traits<char>, which orders bytes as unsigned values.
    std::sort(words_.begin(), words_.end());
    words_.erase(std::unique(words_.begin(), words_.end()), words_.end());

    std::size_t capacity = 16;
    while (capacity < words_.size() * 4)
        capacity *= 2;
    slots_.assign(capacity, -1);
    for (std::size_t i = 0; i < words_.size(); ++i) {
        std::size_t slot = (hash(words_[i]) >> 7) & (capacity - 1);
        while (slots_[slot] >= 0)
            slot = (slot + 1) & (capacity - 1);
        slots_[slot] = static_cast<std::int16_t>(i);
    }
}

// Length and three sample bytes: cheap, and spreads keyword-sized words well enough.
std::uint32_t KeywordSet::hash(std::string_view word) {
    if (word.empty()) return 0;
    const auto at = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(word[i]));
    };
    const auto n = static_cast<std::uint32_t>(word.size());
    return (n * 0x9E3779B1u) ^ (at(0) * 0x85EBCA77u) ^ (at(word.size() - 1) * 0xC2B2AE3Du) ^
           (at(word.size() / 2) * 0x27D4EB2Fu);
}

bool KeywordSet::contains(std::string_view word) const {
    if (word.size() > longest_) return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = (hash(word) >> 7) & mask; slots_[slot] >= 0; slot = (slot + 1) & mask) {
        if (words_[static_cast<std::size_t>(slots_[slot])] == word) return true;
    }
    return false;
}

} // namespace tintwell

#include "lexers/ByteScan.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace tintwell::chars {
namespace {

// The word-at-a-time search must find the first stop wherever it lies in or after the
// eight-byte words, and must not take bytes that differ from a stop only in the high bit
// (0x80 and up) or bytes next to a stop for one.
TEST(FindStop, FindsTheFirstStopAtEveryOffset) {
    const StopBytes sets[] = {stopBytesOf(noneOf<'*'>), stopBytesOf(noneOf<'"', '\\'>),
                              stopBytesOf(noneOf<'\r', '\n', '\\'>)};
    for (const StopBytes& stops : sets) {
        ASSERT_GE(stops.count, 1);
        for (std::size_t length = 0; length < 20; ++length) {
            for (std::size_t at = 0; at <= length; ++at) {
                // Filler that is close to each stop without being one.
                std::string text(length, '\0');
                for (std::size_t i = 0; i < length; ++i)
                    text[i] =
                        static_cast<char>((stops.bytes[i % stops.count] ^ 0x80) + (i % 3 == 2));
                if (at < length) text[at] = static_cast<char>(stops.bytes[at % stops.count]);
                const char* begin = text.data();
                const char* end = begin + text.size();
                const char* expected = std::find_if(begin, end, [&](char c) {
                    return std::find(stops.bytes.begin(), stops.bytes.begin() + stops.count,
                                     static_cast<unsigned char>(c)) !=
                           stops.bytes.begin() + stops.count;
                });
                EXPECT_EQ(findStop(begin, end, stops) - begin, expected - begin)
                    << "length " << length << ", stop at " << at;
            }
        }
    }
}

// The mask of eight table reads must give the first byte outside the run wherever it lies,
// in the first block, a later one or the bytes after the last whole block.
TEST(SkipRun, StopsAtTheFirstByteOutsideTheRunAtEveryOffset) {
    const char outside[] = {' ', '\xE1', '(', '\x80'};
    for (std::size_t length = 0; length < 28; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            std::string text(length, '\0');
            for (std::size_t i = 0; i < length; ++i)
                text[i] = "aZ_9"[i % 4];
            if (at < length) text[at] = outside[at % 4];
            const char* begin = text.data();
            EXPECT_EQ(skipRun(begin, begin + length, wordChars) - begin,
                      static_cast<std::ptrdiff_t>(at))
                << "length " << length << ", outside at " << at;
        }
    }
}

// The vector search over ranges must end a run where the table does, for sets whose members
// are few ranges, whose bytes outside are, and one of too many ranges for the vectors.
TEST(RunScan, EndsARunWhereTheTableDoesForEverySetShape) {
    const ByteSet alternate = byteSet([](unsigned char c) { return c % 2 == 0; });
    const ByteSet plainish = byteSet([](unsigned char c) {
        return !isWordChar(c) && c != '\'' && c != '(' && c != '{' && c != '$';
    });
    const struct {
        const char* name;
        ByteSet set;
        std::size_t ranges;
    } sets[] = {{"word bytes", wordChars, 4},
                {"all but one byte", noneOf<'*'>, 1},
                {"plain text", plainish, 6},
                {"every other byte", alternate, 0}};
    for (const auto& [name, set, ranges] : sets) {
        const RunScan scan(set);
        EXPECT_EQ(scan.ranges(), ranges) << name;
        std::string members;
        std::string outside;
        for (int c = 0; c < 256; ++c)
            (set[static_cast<std::size_t>(c)] ? members : outside).push_back(static_cast<char>(c));
        for (std::size_t length = 0; length < 70; ++length) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::string text(length, '\0');
                for (std::size_t i = 0; i < length; ++i)
                    text[i] = members[(i * 37 + length) % members.size()];
                if (at < length) text[at] = outside[(at * 11 + length) % outside.size()];
                const char* begin = text.data();
                EXPECT_EQ(scan.skip(begin, begin + length) - begin,
                          skipRun(begin, begin + length, set) - begin)
                    << name << ", length " << length << ", outside at " << at;
            }
        }
    }
}

TEST(FindStop, SetsOfManyStopsAreLeftToTheTable) {
    EXPECT_EQ(stopBytesOf(wordChars).count, 0);
    EXPECT_EQ(stopBytesOf(noneOf<'a', 'b', 'c', 'd'>).count, 0);
    const StopBytes three = stopBytesOf(noneOf<'\n', '\r', '\\'>);
    ASSERT_EQ(three.count, 3);
    EXPECT_EQ(std::string(three.bytes.begin(), three.bytes.end()), "\n\r\\");
}

} // namespace
} // namespace tintwell::chars

// The walk every document and picture reads its tokens through: what it hands on, event by
// event, for text cut into pieces at the awkward places.
#include "core/TextWalk.h"

#include "core/LineNumbers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintwell {
namespace {

// Writes each event as a short mark: "ab" for plain bytes, "<&x2>" for a repeated byte,
// "[U+E9]" for a character, "/CR" or "+LF" for a line end (+ the second of a pair), "_3" for
// a tab of three spaces, "#2:" for the start of line 2.
class Trace {
public:
    std::string text;

    void plain(const char* from, std::size_t count, const char*) { text.append(from, count); }
    void repeated(char byte, std::size_t count) {
        text += "<" + std::string(1, byte) + "x" + std::to_string(count) + ">";
    }
    void character(char32_t c) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "[U+%X]", static_cast<unsigned>(c));
        text += hex;
    }
    void lineEnd(char byte, bool second) {
        text += second ? "+" : "/";
        text += byte == '\r' ? "CR" : "LF";
    }
    void tab(std::size_t spaces) { text += "_" + std::to_string(spaces); }
    void lineStart(std::size_t number) { text += "#" + std::to_string(number) + ":"; }
};

// The bytes taken as they are: printable ASCII but '&'.
PlainScan::ByteTable asIsTable() {
    PlainScan::ByteTable table{};
    for (std::size_t b = 0x20; b < 0x7F; ++b)
        table[b] = b != '&';
    return table;
}

std::string walked(const std::vector<std::string>& pieces, TextWalkRules rules) {
    Trace trace;
    TextWalk<Trace> walk(trace);
    walk.start(rules, asIsTable());
    for (const std::string& piece : pieces)
        walk.read(piece);
    walk.finish();
    return trace.text;
}

TEST(TextWalk, HandsOnRunsCharactersLineEndsAndTabsWhateverThePiecesAreCutAt) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        TextWalkRules rules;
        std::string events;
    };
    const TextWalkRules plain{};
    const TextWalkRules tabs4{4, false, false};
    const TextWalkRules numbered{0, false, true};
    const TextWalkRules lfCr{0, true, true};
    const Case cases[] = {
        {"runs whole, a repeated byte as one event", {"a&&&b"}, plain, "a<&x3>b"},
        {"CR LF split over two pieces is one pair", {"a\r", "\nb"}, plain, "a/CR+LFb"},
        {"LF CR is two line ends", {"a\n\rb"}, plain, "a/LF/CRb"},
        {"LF CR is one pair where the format says so", {"a\n", "\rb"}, lfCr, "#1:a/LF+CR#2:b"},
        {"CR CR LF: a line end, then a pair", {"\r\r\n"}, plain, "/CR/CR+LF"},
        {"a character between CR and LF parts them", {"\r\xC3\xA9\n"}, plain, "/CR[U+E9]/LF"},
        {"tabs go to the next stop, counting characters, not bytes",
         {"ab\t\xC3\xA9\tx\n\t"},
         tabs4,
         "ab_2[U+E9]_3x/LF_4"},
        {"tab stops in a terminal's cells: two for a wide character, none for a mark",
         {"\xE4\xB8\xAD\tx\xCC\x81\tx\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\t"},
         tabs4,
         "[U+4E2D]_2x[U+301]_3x[U+1F44D][U+1F3FD]_1"},
        {"a tab is a plain byte without a tab width", {"a\tb"}, plain, "a<\tx1>b"},
        {"a character split over three pieces is joined",
         {"x\xE2", "\x82", "\xAC!"},
         plain,
         "x[U+20AC]!"},
        {"a byte that does not go on: U+FFFD for each carried, the byte read afresh",
         {"\xE2\x82", "a"},
         plain,
         "[U+FFFD][U+FFFD]a"},
        {"a broken lead inside a piece is one U+FFFD", {"\xE2(\xFF"}, plain, "[U+FFFD]([U+FFFD]"},
        {"the text ends inside a character", {"a\xF0\x9F"}, plain, "a[U+FFFD][U+FFFD]"},
        {"every line starts before its first event, an empty one too",
         {"a\n\n\tb\n"},
         numbered,
         "#1:a/LF#2:/LF#3:<\tx1>b/LF"},
        {"a line starts where a character split over pieces begins",
         {"x\n\xC3", "\xA9"},
         numbered,
         "#1:x/LF#2:[U+E9]"},
        {"the second byte of a pair starts no line",
         {"a\r", "\n", "b"},
         numbered,
         "#1:a/CR+LF#2:b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walked(c.pieces, c.rules), c.events) << c.name;
}

// Pieces that stand in one text, which may be read past them, share the search for the next
// byte to rewrite: cut anywhere, they must hand on what the whole text does, also where the
// same memory holds another text after a restart.
TEST(TextWalk, PiecesOfOneTextCutAnywhereHandOnWhatTheWholeTextDoes) {
    const auto inPlace = [](std::string_view text, std::vector<std::size_t> cuts,
                            TextWalkRules rules) {
        Trace trace;
        TextWalk<Trace> walk(trace);
        walk.start(rules, asIsTable());
        std::size_t from = 0;
        cuts.push_back(text.size());
        for (const std::size_t cut : cuts) {
            walk.read(text.substr(from, cut - from), text.data() + text.size());
            from = cut;
        }
        walk.finish();
        return trace.text;
    };
    // No two bytes to rewrite touch: a run of them cut apart is told as two runs.
    const std::string texts[] = {"ab&cd\r\nef&g\xC3\xA9h\n\tij", "&x\n\ny&", "plain words only"};
    for (const TextWalkRules rules : {TextWalkRules{}, TextWalkRules{4, false, true}}) {
        for (const std::string& text : texts) {
            const std::string whole = walked({text}, rules);
            for (std::size_t a = 0; a <= text.size(); ++a)
                for (std::size_t b = a; b <= text.size(); ++b)
                    ASSERT_EQ(inPlace(text, {a, b}, rules), whole)
                        << "cut at " << a << " and " << b << " of " << text;
        }
    }
    // The walk searched this memory holding the first text; it holds another now.
    Trace trace;
    TextWalk<Trace> walk(trace);
    walk.start({}, asIsTable());
    std::string buffer = "abcdefgh&";
    walk.read(std::string_view(buffer).substr(0, 2), buffer.data() + buffer.size());
    buffer = "ab&defgh&";
    walk.restart();
    trace.text.clear();
    walk.read(std::string_view(buffer).substr(0, 4), buffer.data() + buffer.size());
    EXPECT_EQ(trace.text, "ab<&x1>d");
}

// A reader that puts a line's number before a piece's markup asks for the start early; the
// walk then does not tell it twice, and never for a piece that only ends a pair or a
// character.
TEST(TextWalk, ALineStartAskedForBeforeAPieceIsToldOnce) {
    Trace trace;
    TextWalk<Trace> walk(trace);
    walk.start({0, false, true}, asIsTable());
    const auto piece = [&](std::string_view text) {
        walk.startLineBefore(text);
        trace.text += "|";
        walk.read(text);
    };
    piece("ab\r");
    piece("\n");
    piece("\xC3");
    piece("\xA9");
    piece("");
    walk.finish();
    EXPECT_EQ(trace.text, "#1:|ab/CR|+LF#2:||[U+E9]|");
}

TEST(TextWalk, RestartForgetsWhatSpannedThePiecesOfTheTextBefore) {
    Trace trace;
    TextWalk<Trace> walk(trace);
    walk.start({4, false, true}, asIsTable());
    walk.read("ab\r\xC3");
    walk.restart();
    trace.text.clear();
    walk.read("\n\tx");
    walk.finish();
    EXPECT_EQ(trace.text, "#1:/LF#2:_4x");
}

TEST(LineNumbers, LabelsAreRightAlignedToTheWidestNumberWithOneSpaceAfter) {
    LineNumberLabels nine(9);
    EXPECT_EQ(nine(1), "1 ");
    EXPECT_EQ(nine(9), "9 ");
    EXPECT_EQ(nine.size(), 2u);
    LineNumberLabels hundred(100);
    EXPECT_EQ(hundred(7), "  7 ");
    EXPECT_EQ(hundred(42), " 42 ");
    EXPECT_EQ(hundred(100), "100 ");
    EXPECT_EQ(hundred.size(), 4u);
    // No lines: the width of one digit, should a caller number anyway.
    EXPECT_EQ(LineNumberLabels(0)(1), "1 ");
}

TEST(LineNumbers, TheNumberedLinesAreTheLinesTheWalkStarts) {
    for (const std::string_view text :
         {"", "a", "a\n", "\n", "a\r\nb\n\rc", "a\n\r", "\r\r\n\n", "x\ry\r\n"}) {
        for (const bool pairLfCr : {false, true}) {
            Trace trace;
            TextWalk<Trace> walk(trace);
            walk.start({0, pairLfCr, true}, asIsTable());
            walk.read(text);
            walk.finish();
            std::size_t starts = 0;
            for (std::size_t at = trace.text.find('#'); at != std::string::npos;
                 at = trace.text.find('#', at + 1))
                ++starts;
            EXPECT_EQ(numberedLineCount(text, pairLfCr), starts) << text << pairLfCr;
        }
    }
}

} // namespace
} // namespace tintwell

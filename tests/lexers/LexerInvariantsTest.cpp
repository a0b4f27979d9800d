// Properties that hold for every text: token texts join back to the input, no token is
// empty, none is left unclassified; and the options panel's samples agree with their maps.
#include "TestSupport.h"
#include "lexers/Parser.h"

#include <gtest/gtest.h>
#include <random>

namespace tintwell {
namespace {

using namespace test;

void expectInvariants(std::string_view text, Language language) {
    TokenList list;
    lexText(text, language, list);
    std::string joined;
    for (TokenView t : list) {
        ASSERT_FALSE(t.text.empty());
        ASSERT_NE(t.element, Element::Unclassified);
        joined.append(t.text);
    }
    ASSERT_EQ(joined, text);
}

// One letter code per byte of the text.
std::string elementLetters(std::string_view text, Language language) {
    std::string letters;
    for (const Tok& t : lex(text, language))
        letters.append(t.text.size(), t.code);
    return letters;
}

// The map with each CR LF pair counted as the one Normal line end of the sample.
std::string mapForLfText(std::string_view map) {
    std::string out;
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (map[i] == '\r' && i + 1 < map.size() && map[i + 1] == '\n') {
            out.push_back('N');
            ++i;
        } else {
            out.push_back(map[i]);
        }
    }
    return out;
}

std::string toCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

const char realCpp[] = R"cpp(// Copyright line
#include <vector>
#define MAX(a, b) ((a) > (b) ? \
                   (a) : (b))
/* A banner comment **
 * with asterisks     */
template <typename T> class Stack {
public:
    void push(const T& v) { items_.push_back(v); }
    unsigned long size() const { return items_.size() * 2UL + 0x1Fu; }
    static constexpr double ratio = 1.5e-3;
    const char* name() const { return "stack\t\"quoted\"\\"; }
    char sep() const { return '\''; }
private:
    std::vector<T> items_; // storage
};
)cpp";

const char realDelphi[] = R"pas(unit Stacks;
{$mode objfpc}{$H+}
interface
type
  TStack = class(TObject)
  private
    FItems: array of Integer; // storage
  public
    procedure Push(const V: Integer);
    function Count: Integer;
  end;
implementation
(* A parenthesis-star comment
   over two lines *)
procedure TStack.Push(const V: Integer);
begin
  SetLength(FItems, Length(FItems) + 1);
  FItems[High(FItems)] := V; { brace comment }
  WriteLn('pushed ''', V, '''', #13#10, $FF, 1.5E3);
end;
end.
)pas";

TEST(LexerInvariants, HoldOnRealCode) {
    expectInvariants(realCpp, Language::Cpp);
    expectInvariants(realDelphi, Language::Delphi);
    expectInvariants(toCrLf(realCpp), Language::Cpp);
    expectInvariants(realCpp, Language::Delphi);
    expectInvariants(realDelphi, Language::Cpp);
}

TEST(LexerInvariants, HoldOnRandomBytes) {
    std::mt19937 rng(20261215);
    // Bytes 1..255, with the bytes that open and close things made common.
    const std::string_view busy = "/*(){}'\"#\\$%&.+-R8u\r\n ";
    for (int round = 0; round < 400; ++round) {
        std::string text(rng() % 200, '\0');
        for (char& c : text) {
            c = (rng() % 2) ? busy[rng() % busy.size()] : static_cast<char>(1 + rng() % 255);
        }
        expectInvariants(text, Language::Cpp);
        expectInvariants(text, Language::Delphi);
    }
}

// Runs of bytes that a handler declared it only appends skip the handler; feeding every
// byte through its handler must give exactly the same tokens.
TEST(LexerInvariants, AppendOnlyRunsGiveTheTokensOfByteByByteFeeding) {
    std::mt19937 rng(7);
    const std::string_view busy = "/*(){}'\"#\\$%&eExXpP0aZ_.+-RLu8\r\n\t ";
    std::vector<std::string> texts = {realCpp, realDelphi, toCrLf(realCpp), std::string(cppSample),
                                      std::string(delphiSample)};
    for (int round = 0; round < 300; ++round) {
        std::string text(rng() % 300, '\0');
        for (char& c : text)
            c = (rng() % 4) ? busy[rng() % busy.size()] : static_cast<char>(1 + rng() % 255);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        for (Language language : {Language::Cpp, Language::Delphi}) {
            const std::vector<Tok> withRuns = lex(text, language);
            Parser::setAppendOnlyRuns(false);
            const std::vector<Tok> byteByByte = lex(text, language);
            Parser::setAppendOnlyRuns(true);
            ASSERT_EQ(withRuns, byteByByte) << text;
        }
    }
}

// The samples and their maps: one letter a byte, with CR LF line ends in the maps.
static_assert(cppSample.size() == 99 && cppSampleMap.size() == 106);
static_assert(delphiSample.size() == 144 && delphiSampleMap.size() == 152);

TEST(LexerInvariants, CppSampleAgreesWithItsLetterMap) {
    EXPECT_EQ(elementLetters(cppSample, Language::Cpp), mapForLfText(cppSampleMap));
}

TEST(LexerInvariants, DelphiSampleAgreesWithItsLetterMap) {
    EXPECT_EQ(elementLetters(delphiSample, Language::Delphi), mapForLfText(delphiSampleMap));
}

// Dropping the CR of every CR LF pair from the element letters of the CR LF text gives the
// letters of the LF text: line ends change nothing else.
TEST(LexerInvariants, CrLfTextGivesTheElementsOfItsLfVersion) {
    for (auto [text, language] :
         {std::pair<std::string_view, Language>{realDelphi, Language::Delphi},
          {delphiSample, Language::Delphi},
          {realCpp, Language::Cpp},
          {cppSample, Language::Cpp}}) {
        const std::string crlf = toCrLf(text);
        const std::string crlfLetters = elementLetters(crlf, language);
        std::string withoutCr;
        for (std::size_t i = 0; i < crlf.size(); ++i)
            if (crlf[i] != '\r') withoutCr.push_back(crlfLetters[i]);
        EXPECT_EQ(withoutCr, elementLetters(text, language));
    }
}

} // namespace
} // namespace tintwell

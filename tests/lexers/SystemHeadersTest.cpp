// The C++ library headers of this machine, as real modern code the lexer has never seen:
// every literal closes where it opened (its user-defined suffix after it), on its line unless
// it is raw or spliced, and no quote or comment opener is left in plain text.
#include "TestSupport.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace tintwell {
namespace {

using namespace test;

constexpr const char* headers = "/usr/include/c++/12";

bool isRaw(std::string_view text) {
    const std::size_t quote = text.find('"');
    return quote != std::string_view::npos && quote > 0 && text[quote - 1] == 'R';
}

// The literal without the identifier that may follow its closing quote.
std::string_view withoutSuffix(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 &&
           (std::isalnum(static_cast<unsigned char>(text[end - 1])) || text[end - 1] == '_'))
        --end;
    return text.substr(0, end);
}

// Its last byte is the quote that opened it, and there is more than that quote.
bool isClosed(std::string_view text) {
    const std::string_view body = withoutSuffix(text);
    const std::size_t opening = body.find_first_of("\"'");
    return opening != std::string_view::npos && body.size() > opening + 1 &&
           body.back() == body[opening];
}

// A literal over more than one line must be raw, or go on after a backslash at a line end.
bool staysOnItsLine(std::string_view text) {
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         end = text.find('\n', end + 1)) {
        const std::size_t before = end > 0 && text[end - 1] == '\r' ? end - 1 : end;
        if (before == 0 || text[before - 1] != '\\') return false;
    }
    return true;
}

TEST(SystemHeaders, ReadRightAsCpp) {
    if (!std::filesystem::is_directory(headers)) GTEST_SKIP() << "no " << headers;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(headers)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        ++files;
        for (const Tok& t : lex(text, Language::Cpp)) {
            if (t.code == 'C') {
                EXPECT_TRUE(isClosed(t.text)) << entry.path() << ": unclosed " << t;
                if (!isRaw(t.text)) {
                    EXPECT_TRUE(staysOnItsLine(t.text)) << entry.path() << ": " << t;
                }
            } else if (t.code == 'N') {
                EXPECT_EQ(t.text.find_first_of("\"'"), std::string::npos)
                    << entry.path() << ": " << t;
                EXPECT_EQ(t.text.find("//"), std::string::npos) << entry.path() << ": " << t;
                EXPECT_EQ(t.text.find("/*"), std::string::npos) << entry.path() << ": " << t;
            }
        }
    }
    EXPECT_GT(files, 100u);
}

} // namespace
} // namespace tintwell

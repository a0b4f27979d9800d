// Each element's markup with the default formats, side by side in every markup format.
#include "WriterTestSupport.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

using namespace test;

// The document of one token without the header and trailer its format writes around it.
std::string bodyOf(OutputFormat format, const Tok& token) {
    const std::string empty = documentOf(format, {});
    const std::string whole = documentOf(format, {token});
    const std::size_t trailer = 6; // "</pre>" and "\\par }" alike
    const std::size_t header = empty.size() - trailer;
    return whole.substr(header, whole.size() - empty.size());
}

TEST(ElementMarkup, TheDefaultFormatsMarkEachElementInEveryFormat) {
    const struct {
        Tok token;
        std::string html;
        std::string rtf;
        std::string styledHtml;
    } table[] = {
        {N(" Foo("), " Foo(", " Foo(", " Foo("},
        {K("void"), "<b>void</b>", "\\b void\\b0 ", "<span style=\"font-weight:bold\">void</span>"},
        {Num("88"), "<font color=ff0000>88</font>", "\\cf3 88\\cf0 ",
         "<span style=\"color:#ff0000\">88</span>"},
        {C("'t'"), "<font color=ff00ff>'t'</font>", "\\cf4 't'\\cf0 ",
         "<span style=\"color:#ff00ff\">'t'</span>"},
        {Com("// x"), "<i><font color=000080>// x</font></i>", "\\i\\cf5 // x\\i0\\cf0 ",
         "<span style=\"color:#000080;font-style:italic\">// x</span>"},
        {P("#if"), "<font color=008000>#if</font>", "\\cf6 #if\\cf0 ",
         "<span style=\"color:#008000\">#if</span>"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(::testing::PrintToString(row.token));
        EXPECT_EQ(bodyOf(OutputFormat::Html, row.token), row.html);
        EXPECT_EQ(bodyOf(OutputFormat::Rtf, row.token), row.rtf);
        EXPECT_EQ(bodyOf(OutputFormat::StyledHtml, row.token), row.styledHtml);
    }
}

} // namespace
} // namespace tintwell

// A real HTML reader: Python's html.parser reads our documents back to the source text.
#include "WriterTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace tintwell {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Prints the text of each HTML file named (the data of every element, references decoded)
// to the file of the same name with ".txt" added, all UTF-8.
constexpr const char* readerScript = R"(
import sys, html.parser
class Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
    def handle_data(self, data):
        self.parts.append(data)
for name in sys.argv[1:]:
    reader = Text()
    reader.feed(open(name, encoding='utf-8', newline='').read())
    reader.close()
    open(name + '.txt', 'w', encoding='utf-8', newline='').write(''.join(reader.parts))
)";

bool havePython() {
    return std::system("python3 -c 'import html.parser' >/dev/null 2>&1") == 0;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// One run of the reader for all documents: starting Python is the slow part.
std::vector<std::string> readByPython(const std::vector<std::string>& documents) {
    const fs::path dir = fs::temp_directory_path() / ("tintwell-html-" + std::to_string(getpid()));
    fs::create_directories(dir);
    writeFile(dir / "reader.py", readerScript);
    std::string command = "python3 '" + (dir / "reader.py").string() + "'";
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const fs::path file = dir / (std::to_string(i) + ".html");
        writeFile(file, documents[i]);
        command += " '" + file.string() + "'";
    }
    std::vector<std::string> texts;
    if (std::system(command.c_str()) == 0) {
        for (std::size_t i = 0; i < documents.size(); ++i)
            texts.push_back(readFile(dir / (std::to_string(i) + ".html.txt")));
    }
    fs::remove_all(dir);
    return texts;
}

TEST(HtmlParserReader, ReadsBothHtmlDocumentsBackToTheSource) {
    if (!havePython()) GTEST_SKIP() << "python3 with html.parser is not installed";
    const std::string source =
        "/* caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80 */\n"
        "const char* s = \"<a href='x'>&amp;</a>\"; // \xCE\xB1 < \xCE\xB2 && \xCE\xB3 > 0\n"
        "int n = 5\xC3\xA9;\n";
    // The <pre> document keeps the source's line ends and the styled one makes them LF:
    // the source has LF only, so both read back to it.
    std::vector<std::string> documents;
    for (Language language : {Language::Cpp, Language::Delphi})
        for (OutputFormat format : {OutputFormat::Html, OutputFormat::StyledHtml})
            documents.push_back(documentOf(format, source, language));
    EXPECT_EQ(readByPython(documents), std::vector<std::string>(documents.size(), source));
}

} // namespace
} // namespace tintwell

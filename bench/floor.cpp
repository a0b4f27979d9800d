// The floor of the whole-process benchmark: the least any converter must do. It reads the
// file whole, escapes it byte by byte into one output string and writes that out, with no
// lexing and no markup.
//
//   floor [-f html|rtf] INPUT OUTPUT
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct FileCloser {
    // unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool readAll(const char* path, std::string& text) {
    File in(std::fopen(path, "rb"));
    if (!in || std::fseek(in.get(), 0, SEEK_END) != 0) return false;
    // The position at the end of the file is its size, which works only for input that can seek; a
    // pipe fails here. An empty file is read as a success with no text.
    const long size = std::ftell(in.get());
    if (size < 0 || std::fseek(in.get(), 0, SEEK_SET) != 0) return false;
    text.resize(static_cast<std::size_t>(size));
    return std::fread(text.data(), 1, text.size(), in.get()) == text.size();
}

bool writeAll(const char* path, std::string_view text) {
    File out(std::fopen(path, "wb"));
    // fclose may write the last buffered bytes, so its result counts too. release() hands the file
    // over so that it is closed once; if the write fails first, the deleter closes it.
    return out && std::fwrite(text.data(), 1, text.size(), out.get()) == text.size() &&
           std::fclose(out.release()) == 0;
}

void escapeHtml(std::string_view text, std::string& out) {
    for (const char ch : text) {
        // Where char is signed, byte 0xE9 would be -23 and miss the test for 0x80 and above.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c >= 0x80) {
            out += "&#";
            // Values here run from 128 to 255, so there are always three digits: 0xE9 is 233 and
            // gives "&#233;".
            out += static_cast<char>('0' + c / 100);
            out += static_cast<char>('0' + c / 10 % 10);
            out += static_cast<char>('0' + c % 10);
            out += ';';
        } else {
            out += ch;
        }
    }
}

void escapeRtf(std::string_view text, std::string& out) {
    for (const char ch : text) {
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            // Only the LF makes a paragraph and CR is dropped, so CR LF and LF files give the same
            // output.
            out += "\\par \r\n";
        } else if (ch != '\r') {
            out += ch;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    bool rtf = false;
    int arg = 1;
    // The option counts only in first place with both paths after it. Any value other than "rtf"
    // means HTML.
    if (argc == 5 && std::string_view(argv[1]) == "-f") {
        rtf = std::string_view(argv[2]) == "rtf";
        arg = 3;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: floor [-f html|rtf] INPUT OUTPUT\n");
        return 2;
    }
    std::string text;
    if (!readAll(argv[arg], text)) {
        std::perror(argv[arg]);
        return 1;
    }
    std::string out;
    out.reserve(text.size());
    rtf ? escapeRtf(text, out) : escapeHtml(text, out);
    if (!writeAll(argv[arg + 1], out)) {
        std::perror(argv[arg + 1]);
        return 1;
    }
    return 0;
}

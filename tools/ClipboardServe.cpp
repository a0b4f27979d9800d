// Puts given contents on the clipboard and exits, the data staying on it: the paste suite's
// way to offer a peer's HTML, a hand-made fragment or the source text to convert, exactly as
// a Windows program that copied them would.
//   clipboard_serve [--text FILE] [--html FILE] [--rtf FILE] [--png FILE]
// Files are UTF-8 (the HTML file holds the fragment only; the header and the document around
// it are added here); the text goes on as CF_UNICODETEXT with CRLF line ends.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <windows.h>

namespace {

bool readFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The offsets are zero-padded so that the header has the same length whatever they are.
std::string htmlFormatBlock(const std::string& fragment) {
    const std::string head = "<html><body>\r\n<!--StartFragment-->";
    const std::string tail = "<!--EndFragment-->\r\n</body>\r\n</html>";
    char header[200];
    const int headerLength = std::snprintf(header, sizeof header,
                                           "Version:0.9\r\nStartHTML:%010d\r\nEndHTML:%010d\r\n"
                                           "StartFragment:%010d\r\nEndFragment:%010d\r\n",
                                           0, 0, 0, 0);
    const std::size_t startHtml = static_cast<std::size_t>(headerLength);
    const std::size_t startFragment = startHtml + head.size();
    const std::size_t endFragment = startFragment + fragment.size();
    const std::size_t endHtml = endFragment + tail.size();
    std::snprintf(header, sizeof header,
                  "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\n"
                  "StartFragment:%010zu\r\nEndFragment:%010zu\r\n",
                  startHtml, endHtml, startFragment, endFragment);
    return std::string(header) + head + fragment + tail;
}

std::wstring crlfUtf16(const std::string& utf8) {
    std::string text;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r')) text += '\r';
        text += utf8[i];
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

bool put(UINT format, const void* data, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return false;
    void* target = GlobalLock(block);
    std::memcpy(target, data, size);
    GlobalUnlock(block);
    if (SetClipboardData(format, block)) return true;
    GlobalFree(block);
    return false;
}

// The files named on the command line, read; nullopt when an argument cannot be used.
struct Contents {
    std::optional<std::string> text, html, rtf, png;
};

std::optional<Contents> readArguments(int argc, char** argv) {
    Contents contents;
    if (argc % 2 == 0) return std::nullopt;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        std::optional<std::string>* slot = option == "--text"   ? &contents.text
                                           : option == "--html" ? &contents.html
                                           : option == "--rtf"  ? &contents.rtf
                                           : option == "--png"  ? &contents.png
                                                                : nullptr;
        std::string data;
        if (!slot || !readFile(argv[i + 1], data)) {
            std::fprintf(stderr, "clipboard_serve: cannot use %s %s\n", argv[i], argv[i + 1]);
            return std::nullopt;
        }
        *slot = std::move(data);
    }
    return contents;
}

bool offer(const Contents& contents) {
    bool ok = true;
    if (contents.text) {
        const std::wstring wide = crlfUtf16(*contents.text);
        ok &= put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    }
    if (contents.html) {
        const std::string block = htmlFormatBlock(*contents.html);
        ok &= put(RegisterClipboardFormatA("HTML Format"), block.c_str(), block.size() + 1);
    }
    if (contents.rtf)
        ok &= put(RegisterClipboardFormatA("Rich Text Format"), contents.rtf->c_str(),
                  contents.rtf->size() + 1);
    if (contents.png)
        ok &= put(RegisterClipboardFormatA("PNG"), contents.png->data(), contents.png->size());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Contents> contents = readArguments(argc, argv);
    if (!contents) {
        std::fprintf(stderr, "usage: clipboard_serve [--text FILE] [--html FILE] [--rtf FILE] "
                             "[--png FILE]\n");
        return 2;
    }
    // The clipboard is opened for a window of ours, as Windows wants for setting data.
    HWND owner = CreateWindowExA(0, "STATIC", "clipboard_serve", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 nullptr, nullptr, nullptr);
    bool opened = false;
    for (int attempt = 0; attempt < 50 && !(opened = OpenClipboard(owner)); ++attempt)
        Sleep(20);
    if (!opened) {
        std::fprintf(stderr, "clipboard_serve: the clipboard stays open by another program\n");
        DestroyWindow(owner);
        return 1;
    }
    EmptyClipboard();
    const bool ok = offer(*contents);
    CloseClipboard();
    DestroyWindow(owner);
    if (!ok) std::fprintf(stderr, "clipboard_serve: a format could not be set\n");
    return ok ? 0 : 1;
}

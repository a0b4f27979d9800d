// How often the language guess is right on real code: whole files, and windows of a few
// consecutive lines among those whose colouring depends on the language. A report, not a
// test: it prints its figures and fails only on unreadable input.
//
//   language-report CPP_LIST DELPHI_LIST [--window LINES] [--misses N]
//
// Each list names one file a line. A tie counts as wrong: the guess is asked with the other
// language as its fallback, so only evidence earns a right answer.
#include "lexers/LanguageGuess.h"
#include "service/Convert.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tintwell::Language;

struct Tally {
    long files = 0;
    long filesRight = 0;
    long filesAlike = 0; // coloured the same either way: left out
    long windows = 0;
    long windowsRight = 0;
    long windowsAlike = 0;
    long windowsEven = 0; // no evidence either way: the fallback decides
    double guessSeconds = 0;
    long timedGuesses = 0;
    std::vector<std::string> misses;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The element of every byte, so that two lexings compare byte for byte.
std::string elementsOf(std::string_view text, Language language) {
    tintwell::TokenList tokens;
    tintwell::lexText(text, language, tokens);
    std::string letters;
    letters.reserve(text.size());
    for (tintwell::TokenView t : tokens)
        letters.append(t.text.size(), static_cast<char>('0' + static_cast<int>(t.element)));
    return letters;
}

bool colouredAlike(std::string_view text) {
    return elementsOf(text, Language::Cpp) == elementsOf(text, Language::Delphi);
}

Language other(Language l) {
    return l == Language::Cpp ? Language::Delphi : Language::Cpp;
}

constexpr std::size_t guessLimit = 64 * 1024;

bool guessedRight(std::string_view text, Language truth) {
    return tintwell::guessLanguage(text, other(truth)) == truth;
}

// Timed on files that fill the whole 64 KiB the guess reads; the best of a few runs, so
// that other work on the machine counts as little as it can.
void timeGuess(std::string_view text, Tally& tally) {
    if (text.size() < guessLimit) return;
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        volatile Language guess = tintwell::guessLanguage(text, Language::Cpp);
        (void)guess;
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    tally.guessSeconds += best;
    ++tally.timedGuesses;
}

// Splits into windows of `lines` consecutive lines, one after another (a last, shorter
// window is kept when it has at least half the lines).
std::vector<std::string_view> windowsOf(std::string_view text, int lines) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        int n = 0;
        while (end < text.size() && n < lines) {
            const std::size_t nl = text.find('\n', end);
            end = nl == std::string_view::npos ? text.size() : nl + 1;
            ++n;
        }
        if (n == lines || n * 2 >= lines) out.push_back(text.substr(start, end - start));
        start = end;
    }
    return out;
}

void measureFile(const std::string& path, Language truth, int lines, Tally& tally) {
    const std::string text = readFile(path);
    if (text.empty()) return;
    timeGuess(text, tally);
    if (colouredAlike(text)) {
        ++tally.filesAlike;
    } else {
        ++tally.files;
        if (guessedRight(text, truth))
            ++tally.filesRight;
        else
            tally.misses.push_back("file " + path);
    }
    int index = 0;
    for (std::string_view window : windowsOf(text, lines)) {
        ++index;
        if (colouredAlike(window)) {
            ++tally.windowsAlike;
            continue;
        }
        ++tally.windows;
        if (tintwell::guessLanguage(window, Language::Cpp) !=
            tintwell::guessLanguage(window, Language::Delphi))
            ++tally.windowsEven;
        if (guessedRight(window, truth))
            ++tally.windowsRight;
        else
            tally.misses.push_back("window " + std::to_string(index) + " of " + path);
    }
}

double percent(long right, long all) {
    return all ? 100.0 * static_cast<double>(right) / static_cast<double>(all) : 0.0;
}

void print(const char* name, const Tally& t, int lines, std::size_t misses) {
    std::printf("%-7s whole files: %6.2f %% right (%ld of %ld; %ld coloured alike left out)\n",
                name, percent(t.filesRight, t.files), t.filesRight, t.files, t.filesAlike);
    std::printf("%-7s %d-line windows: %6.2f %% right (%ld of %ld; %ld coloured alike left out; "
                "%ld with even evidence, counted wrong)\n",
                name, lines, percent(t.windowsRight, t.windows), t.windowsRight, t.windows,
                t.windowsAlike, t.windowsEven);
    if (t.timedGuesses)
        std::printf("%-7s guess time on 64 KiB: %.1f us (mean over %ld files of the best of 5)\n",
                    name, 1e6 * t.guessSeconds / static_cast<double>(t.timedGuesses),
                    t.timedGuesses);
    for (std::size_t i = 0; i < t.misses.size() && i < misses; ++i)
        std::printf("  missed: %s\n", t.misses[i].c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: language-report CPP_LIST DELPHI_LIST [--window LINES] "
                             "[--misses N]\n");
        return 2;
    }
    int lines = 15;
    std::size_t misses = 0;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--window")
            lines = std::stoi(argv[i + 1]);
        else if (option == "--misses")
            misses = static_cast<std::size_t>(std::stoul(argv[i + 1]));
    }
    const struct {
        const char* name;
        const char* list;
        Language truth;
    } sides[] = {{"C++", argv[1], Language::Cpp}, {"Delphi", argv[2], Language::Delphi}};
    for (const auto& side : sides) {
        std::ifstream list(side.list);
        if (!list) {
            std::fprintf(stderr, "cannot read %s\n", side.list);
            return 1;
        }
        Tally tally;
        for (std::string path; std::getline(list, path);)
            if (!path.empty()) measureFile(path, side.truth, lines, tally);
        print(side.name, tally, lines, misses);
    }
    return 0;
}

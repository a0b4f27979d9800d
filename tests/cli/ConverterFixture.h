// Runs the built converter in a folder of its own and gives its exit status and output.
#pragma once

#include "SettingsGuard.h"
#include "TestSupport.h"
#include "core/Style.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::test {

struct Outcome {
    int status = -1;
    std::string out;
    // Line ends as LF on every platform.
    std::string err;
};

class Converter : public ::testing::Test {
protected:
    Converter();
    ~Converter() override;

    // The converter's working folder; files the tests make go here.
    const std::filesystem::path& work() const { return work_; }
    std::filesystem::path writeFile(const std::string& name, std::string_view bytes) const;
    static std::string readFile(const std::filesystem::path& path);
    // The names in the working folder, sorted.
    std::vector<std::string> listing() const;

    // Standard input holds `input`, or is the null device when it is absent.
    Outcome run(const std::vector<std::string>& args,
                const std::optional<std::string>& input = std::nullopt) const;
    // The same with standard output going to `output`; Outcome::out stays empty.
    Outcome runTo(const std::filesystem::path& output, const std::vector<std::string>& args) const;
    // Another program in the working folder, with the null device as standard input: one
    // that runs the converter in a setting of its own.
    Outcome runProgram(const std::filesystem::path& program,
                       const std::vector<std::string>& args) const;

    SettingsGuard settings_;

private:
    std::filesystem::path root_;
    std::filesystem::path work_;
    std::filesystem::path capture_;
};

// The document the core renders for the text with the given style and options: a text
// without its NUL, a picture's bytes.
std::string coreDocument(OutputFormat format, std::string_view text, Language language,
                         const Style& style = defaultStyle, const RenderOptions& options = {});

// The tokens of a tokens-format dump; a line that breaks the format fails the test.
std::vector<Tok> decodeTokens(std::string_view dump);

} // namespace tintwell::test

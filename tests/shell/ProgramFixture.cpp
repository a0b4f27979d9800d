/*
 * Prepares the registry, the program and the clipboard for tests that run the program as a
 * separate process, and checks what it leaves on the clipboard. SetUp clears the settings key and
 * stores one value, which has to happen before Start, since the program is to find it there.
 * Expected clipboard contents are rendered here from the same text, language and style, then
 * compared with what another program reads. X programs are reached through a shell command and a
 * temporary file.
 */
#include "ProgramFixture.h"

#include "core/Unicode.h"
#include "settings/RegistryKey.h"
#include "settings/SettingsNames.h"

#include <fstream>
#include <iterator>

namespace tintwell::test {

const std::vector<std::uint8_t> defaultSettingsBytes = {
    0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00,
    0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xFF, 0x00, 0xFF, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x01, 0x01, 0x0A, 0x00, 0x00, 0x00};

void deleteSettings() {
    // RegDeleteKeyA fails on a key that still has subkeys, so the inner key has to go first.
    // Results are ignored, as a missing key is fine.
    RegDeleteKeyA(HKEY_CURRENT_USER, settings::keyPath);
    // The maker's key goes as well when nothing else lives in it.
    RegDeleteKeyA(HKEY_CURRENT_USER, settings::makerKeyPath);
}

void storeValue(const char* name, const settings::StoredValue& value) {
    // A failed ASSERT leaves only this function: the test is marked as failed but its caller
    // carries on.
    ASSERT_TRUE(settings::RegistryKey::OpenForWriting(settings::keyPath).Write(name, value));
}

void storeShowFormattedTextFor(std::uint8_t seconds) {
    std::vector<std::uint8_t> value = defaultSettingsBytes;
    // Only the first byte of the time is set and those after it stay zero, so the time can be at
    // most 255 seconds.
    value[49] = 2, value[50] = 1, value[51] = seconds; // feedback, timed, its seconds
    storeValue(settings::mainValue, {settings::ValueType::Binary, value});
}

std::optional<settings::StoredValue> storedValue(const char* name) {
    return settings::RegistryKey::OpenForReading(settings::keyPath).Read(name);
}

bool startUnixProgram(const char* path, std::string commandLine) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(path, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &info))
        return false;
    // Closing the handles does not end the process; it only gives up our hold on it.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

std::optional<std::string> readThroughX(const std::string& target) {
    // xclip writes a file of its own, renamed into place once whole.
    const std::string unixFile = "/tmp/tintwell-xclip-" + std::to_string(GetCurrentProcessId());
    // A file left from an earlier call would be taken for this call's answer at once.
    DeleteFileA(("Z:" + unixFile).c_str());
    // The semicolon lets mv run even when xclip fails, and 2>&1 puts its message in the file, so
    // the caller then gets that message as the text.
    if (!startUnixProgram("Z:\\bin\\sh", "sh -c \"xclip -selection clipboard -o -t " + target +
                                             " > " + unixFile + ".part 2>&1; mv " + unixFile +
                                             ".part " + unixFile + "\""))
        return std::nullopt;
    std::optional<std::string> read;
    waitUntil(
        [&] {
            std::ifstream in("Z:" + unixFile, std::ios::binary);
            // Not there yet, so the wait goes on; if the time runs out, `read` is still empty.
            if (!in) return false;
            read.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return true;
        },
        10000ms);
    DeleteFileA(("Z:" + unixFile).c_str());
    return read;
}

std::string expected(OutputFormat format, const std::string& text, Language language,
                     const Style& style, double scale) {
    TokenList tokens;
    lexText(text, language, tokens);
    GlobalBlock block(render(format, tokens, style, {.scale = scale, .language = language}));
    GlobalBlockLock lock(block.get());
    if (!lock.chars()) return {};
    // A picture may contain zero bytes, so its length comes from the block. Text ends at its NUL
    // instead, since a global block can be larger than what was asked for.
    if (infoOf(format).isPicture()) return {lock.chars(), globalmem::size(block.get())};
    return lock.chars();
}

void TintwellProgram::SetUp() {
    deleteSettings();
    // The language chosen in the menu, not found from the text, unless a test says so.
    storeValue(settings::automaticValue, settings::numberValue(0));
}

void TintwellProgram::TearDown() {
    // Destroyed before the key is deleted, so that settings written while the program ends are
    // removed too.
    program.reset();
    deleteSettings();
    clipboard.Empty();
}

TintwellProcess& TintwellProgram::Start() {
    program.emplace();
    // EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value. A
    // second Start replaces the program, and the new one is then what the earlier reference refers
    // to.
    EXPECT_NE(program->WaitForPanel(), nullptr) << program->Log();
    return *program;
}

void TintwellProgram::ExpectClipboardHolds(const std::string& text, Language language,
                                           settings::PlainText plainText) {
    if (plainText == settings::PlainText::HtmlMarkup) {
        EXPECT_EQ(clipboard.Read(CF_TEXT), expected(OutputFormat::Html, text, language, style));
    } else {
        const std::optional<std::u16string> unicode = clipboard.ReadUnicode();
        // Without Unicode text the function returns here and the RTF and HTML formats are not
        // compared.
        ASSERT_TRUE(unicode.has_value());
        EXPECT_EQ(utf16ToUtf8(*unicode), text);
    }
    EXPECT_EQ(clipboard.Read(ClipboardClient::RtfFormat()),
              expected(OutputFormat::Rtf, text, language, style));
    EXPECT_EQ(clipboard.Read(ClipboardClient::HtmlFormat()),
              expected(OutputFormat::ClipboardHtml, text, language, style));
}

} // namespace tintwell::test

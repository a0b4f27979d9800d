/*
 * Turns a fuzzer's bytes into stored settings, turns such settings back into bytes, and serves the
 * typed values by name. Reader and writer index the same name list, so a seed's records come back
 * under the names they were written for. Reading clamps lengths to what is left and stops at an
 * incomplete record header.
 */
#include "SettingsInput.h"

#include "settings/SettingRows.h"

#include <algorithm>
#include <utility>

namespace tintwell::fuzz {

const std::vector<std::string>& typedValueNames() {
    // Taken from the rows, so a setting added later is fuzzed without a change here.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const settings::TypedRow& row : settings::typedRows())
            out.emplace_back(row.name);
        return out;
    }();
    return names;
}

SettingsInput readSettingsInput(std::span<const std::uint8_t> bytes) {
    SettingsInput input;
    std::size_t at = 0;
    // Never moves past the end, so the subtraction cannot wrap: a count of 200 with 10 bytes left
    // gives those 10.
    const auto take = [&](std::size_t count) {
        const std::size_t n = std::min(count, bytes.size() - at);
        const auto part = bytes.subspan(at, n);
        at += n;
        return std::vector<std::uint8_t>(part.begin(), part.end());
    };
    if (bytes.empty()) return input;
    input.automaticByDefault = (bytes[at++] & 1) != 0;
    if (at < bytes.size()) input.mainValue = take(bytes[at++]);
    const auto& names = typedValueNames();
    // One or two bytes left over cannot hold a record's header and are ignored.
    while (bytes.size() - at >= 3) {
        const std::string& name = names[bytes[at] % names.size()];
        const auto type = static_cast<settings::ValueType>(bytes[at + 1]);
        const std::size_t length = bytes[at + 2];
        at += 3;
        input.typed[name] = settings::StoredValue{type, take(length)};
    }
    return input;
}

std::vector<std::uint8_t> writeSettingsInput(const SettingsInput& input) {
    // A view, not a copy, so the vector must outlive it. A length byte holds at most 255: uncut,
    // 300 would be written as 44.
    const auto cut = [](const std::vector<std::uint8_t>& v) {
        return std::span(v.data(), std::min<std::size_t>(v.size(), 255));
    };
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(input.automaticByDefault ? 1 : 0)};
    const auto main = cut(input.mainValue);
    // Written even when zero, as the reader takes the second byte for a length before any record.
    out.push_back(static_cast<std::uint8_t>(main.size()));
    out.insert(out.end(), main.begin(), main.end());
    const auto& names = typedValueNames();
    for (const auto& [name, value] : input.typed) {
        const auto index = std::find(names.begin(), names.end(), name) - names.begin();
        const auto bytes = cut(value.bytes);
        out.push_back(static_cast<std::uint8_t>(index));
        out.push_back(static_cast<std::uint8_t>(value.type));
        out.push_back(static_cast<std::uint8_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

settings::ValueLookup lookupIn(const std::map<std::string, settings::StoredValue>& values) {
    // Keeps a reference to the map, which must outlive the lookup; a hit returns a copy.
    return [&values](const char* name) -> std::optional<settings::StoredValue> {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

} // namespace tintwell::fuzz

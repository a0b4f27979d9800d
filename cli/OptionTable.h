// The converter's options, one row each: its names, the name of its value, its help, what its
// value may be and what it does. The argument reader, --help and the messages about a bad
// command line all read these rows, so that an option cannot be documented in one place and
// missing in another; a new option is one row.
#pragma once

#include "core/Ascii.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tintwell::cli {

struct Options;
struct OptionRow;

// One option as the command line gives it.
struct OptionUse {
    const OptionRow& row;
    // As the user wrote it: "-f", "--format".
    std::string_view spelled;
    // Empty for an option that takes none.
    std::string_view value;

    // Throws UsageError naming the value, the option and what the option takes.
    [[noreturn]] void refuse() const;

    // What `parse` makes of the value, or a refusal where it makes nothing.
    template <typename Parse> auto parsed(Parse parse) const {
        auto result = parse(value);
        if (!result) refuse();
        return std::move(*result);
    }

    // The value of the name the value spells, in any case.
    template <typename T, std::size_t N>
    T named(const std::array<std::pair<std::string_view, T>, N>& names) const {
        for (const auto& [name, result] : names)
            if (equalsIgnoringCase(value, name)) return result;
        refuse();
    }
};

// A text written in the row, or made when it is needed from the tables and limits it tells
// of, so that those are never restated.
class OptionText {
public:
    constexpr OptionText(const char* fixed) : fixed_(fixed) {}
    template <typename Make>
    requires std::is_invocable_r_v<std::string, Make>
    constexpr OptionText(Make make) : make_(make) {}

    std::string text() const { return make_ ? make_() : std::string(fixed_); }

private:
    std::string_view fixed_;
    std::string (*make_)() = nullptr;
};

// The parts of --help, in the rows' order.
enum class OptionGroup { Input, Look, Picture, Program };

struct OptionRow {
    char shortName = 0; // 0: long form only
    std::string_view longName;
    // As --help shows it; empty for an option that takes no value.
    std::string_view valueName = {};
    OptionGroup group = OptionGroup::Input;
    OptionText help = "";
    // What the value may be, for the messages about a bad one.
    OptionText values = "";
    void (*apply)(const OptionUse& use, Options& options) = nullptr;

    bool takesValue() const { return !valueName.empty(); }
};

// A group's lines before and after its options in --help; empty for none.
struct OptionGroupText {
    OptionText heading = "";
    OptionText closing = "";
};

// In the order the reader lists them, grouped as --help shows them.
std::span<const OptionRow> optionRows();
const OptionGroupText& textOf(OptionGroup group);

// "a, b or c" of the names, or "a, b, c" with another last separator.
template <class Names> std::string listOf(const Names& names, std::string_view last = " or ") {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? last : ", ";
        list += names[i];
    }
    return list;
}

} // namespace tintwell::cli

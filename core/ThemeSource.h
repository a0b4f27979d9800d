// The documents colour themes are written in, read into one tree: the JSON of a code editor
// (with comments and trailing commas, as such themes are written) and the property list of a
// .tmTheme. Each value keeps its line, for errors that point at it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintwell {

// A fault in a theme file's text, at a line.
class ThemeSyntaxError : public std::runtime_error {
public:
    ThemeSyntaxError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

struct ThemeMember;

struct ThemeValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    // The text of a string, or of a number or a boolean as written.
    std::string text;
    std::vector<ThemeValue> items;
    // An object's members in the file's order (a vector of a type still incomplete here).
    std::vector<ThemeMember> members;
    int line = 0;

    bool isString() const { return kind == Kind::String; }
    bool isArray() const { return kind == Kind::Array; }
    bool isObject() const { return kind == Kind::Object; }
    // The last member of that name (as the editor takes a repeated key), or null.
    const ThemeValue* find(std::string_view name) const;
    // The member's string, or empty when it is missing or not a string.
    std::string_view stringOf(std::string_view name) const;
};

struct ThemeMember {
    std::string name;
    ThemeValue value;
};

// JSON with // and /* */ comments and trailing commas. Throws ThemeSyntaxError.
ThemeValue parseThemeJson(std::string_view text);

// An XML property list (dict, array, string, integer, real, true, false). Throws
// ThemeSyntaxError.
ThemeValue parseThemePlist(std::string_view text);

} // namespace tintwell

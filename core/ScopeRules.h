// A code editor's colour theme, reduced to the six elements the way the editor itself colours
// them: each element's scope stacks (what the editor's C++ grammar gives a few real tokens of
// it) are matched by the editor's rules, and the element takes the colour most of them get.
#pragma once

#include "Formats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tintwell {

// Font style bits as the editor keeps them; `unsetFontStyle` where a rule says nothing.
inline constexpr int italicStyle = 1, boldStyle = 2, underlineStyle = 4;
inline constexpr int unsetFontStyle = -1;

// One selector's rule, as the theme writes it.
struct ScopeRule {
    // The selector: scope names, outermost first; empty for a rule without a scope.
    std::vector<std::string> path;
    int fontStyle = unsetFontStyle;
    std::optional<std::uint32_t> foreground; // 0x00BBGGRR
    std::optional<std::uint32_t> background;
};

struct EditorTheme {
    // From the theme's "type"; none when it says nothing, and its page colour decides.
    std::optional<bool> dark;
    std::optional<std::uint32_t> editorForeground, editorBackground;
    // In the order written, included themes' first.
    std::vector<ScopeRule> rules;
};

// The six formats and the page of an imported theme.
struct ReducedTheme {
    FormatTable formats;
    std::uint32_t background;
    bool dark;
};

ReducedTheme reduceEditorTheme(const EditorTheme& theme);

// A colour as the editor takes it: #RGB, #RGBA, #RRGGBB or #RRGGBBAA (alpha dropped); none for
// anything else, which the editor ignores.
std::optional<std::uint32_t> editorColor(std::string_view text);

// The rules of one theme entry: its scope as a string of comma-separated selectors, an array
// of selectors, or none.
void addSelectors(std::vector<ScopeRule>& rules, const ScopeRule& style,
                  const std::vector<std::string>& selectors);

} // namespace tintwell

// A theme read from a file of the user's editor: what the settings keep of it, whole, so that
// it works after the file is gone.
#pragma once

#include "Formats.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tintwell {

struct ImportedTheme {
    // The theme's own name, as the file gives it (or the file's name).
    std::string name;
    FormatTable formats;
    // None: the reader's own page colour.
    std::optional<TColor> background;
    bool dark = false;

    bool operator==(const ImportedTheme&) const = default;
};

// A theme file that cannot be used: the message names the file and the line or key.
class ThemeImportError : public std::runtime_error {
public:
    explicit ThemeImportError(const std::string& what, std::vector<std::string> choices = {})
        : std::runtime_error(what), choices_(std::move(choices)) {}
    // For a file of several themes asked for none or a missing one: their names.
    const std::vector<std::string>& choices() const { return choices_; }

private:
    std::vector<std::string> choices_;
};

} // namespace tintwell

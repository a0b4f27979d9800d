// An owned GDI font.
#pragma once

#include <string>
#include <utility>
#include <windows.h>

namespace tintwell::forms {

class TFont {
public:
    TFont() = default;
    // A font whose characters are `pixelHeight` pixels high (cell height minus internal
    // leading, as a designer gives it).
    TFont(const std::string& face, int pixelHeight, bool bold = false, bool italic = false);
    TFont(TFont&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    TFont& operator=(TFont&& other) noexcept;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    ~TFont();

    HFONT Handle() const { return handle_; }

private:
    HFONT handle_ = nullptr;
};

} // namespace tintwell::forms

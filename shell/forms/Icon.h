// An icon handle: loaded from the program's resources and destroyed with the object, or a
// shared system icon that is never destroyed.
#pragma once

#include <utility>
#include <windows.h>

namespace tintwell::forms {

class TIcon {
public:
    TIcon() = default;
    TIcon(TIcon&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), owned_(other.owned_) {}
    TIcon& operator=(TIcon&& other) noexcept;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;
    ~TIcon();

    // The icon resource `name` of this program at `size` x `size` pixels (0: the system's
    // large icon size); empty when the program has no such resource.
    static TIcon FromResource(const char* name, int size = 0);
    // The system's application icon (shared).
    static TIcon SystemApplication();

    HICON Handle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    TIcon(HICON handle, bool owned) : handle_(handle), owned_(owned) {}
    void reset();

    HICON handle_ = nullptr;
    bool owned_ = false;
};

} // namespace tintwell::forms

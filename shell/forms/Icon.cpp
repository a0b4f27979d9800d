/*
 * Loads icons and releases those it owns: the owned_ flag travels with the handle when an icon is
 * moved, so a shared system icon never reaches DestroyIcon.
 */
#include "Icon.h"

namespace tintwell::forms {

TIcon& TIcon::operator=(TIcon&& other) noexcept {
    if (this != &other) {
        reset();
        handle_ = std::exchange(other.handle_, nullptr);
        owned_ = other.owned_;
    }
    return *this;
}

TIcon::~TIcon() {
    reset();
}

void TIcon::reset() {
    if (handle_ && owned_) DestroyIcon(handle_);
    handle_ = nullptr;
}

TIcon TIcon::FromResource(const char* name, int size) {
    // With LR_DEFAULTSIZE a zero size means the system's icon metrics; without it, zero would mean
    // the resource's own size.
    const UINT flags = size == 0 ? LR_DEFAULTSIZE : 0;
    HANDLE h = LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, size, size, flags);
    return TIcon(static_cast<HICON>(h), true);
}

TIcon TIcon::SystemApplication() {
    return TIcon(LoadIconA(nullptr, IDI_APPLICATION), false);
}

} // namespace tintwell::forms

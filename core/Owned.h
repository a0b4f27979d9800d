// The owner of a handle that a close function gives back: Owned<HBITMAP, DeleteObject>,
// Owned<FT_Face, FT_Done_Face>. It closes the handle once, when it goes or takes another; it
// moves and does not copy. An empty (null) handle is never closed.
#pragma once

#include <memory>
#include <type_traits>

namespace tintwell {

template <auto Close> struct CloseWith {
    template <class Handle> void operator()(Handle handle) const noexcept { Close(handle); }
};

template <class Handle, auto Close>
requires std::is_pointer_v<Handle>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, CloseWith<Close>>;

} // namespace tintwell

#include "Color.h"

namespace tintwell {

std::uint32_t ResolveColor(TColor color) {
    if (isSystemColor(color)) return systemColor(color & 0xFF);
    return static_cast<std::uint32_t>(color);
}

} // namespace tintwell

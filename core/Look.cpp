/*
 * Resolves the background on each call, so system colours stay current.
 */
#include "Look.h"

namespace tintwell {

std::uint32_t pageColor(const Look& look) {
    return look.background ? ResolveColor(*look.background) : 0xFFFFFF;
}

} // namespace tintwell

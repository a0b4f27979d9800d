/*
 * Answers a system colour index with the desktop's current colour, as 0x00BBGGRR.
 */
#include "Color.h"

#include <windows.h>

namespace tintwell {

std::uint32_t systemColor(int index) {
    return GetSysColor(index);
}

} // namespace tintwell

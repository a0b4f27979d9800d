/*
 * Keeps the throwing path of append out of its inline code.
 */
#include "PendingText.h"

#include <stdexcept>

namespace tintwell {

void PendingText::notNext() {
    throw std::logic_error("a token's bytes must be appended in the order of the text");
}

} // namespace tintwell

#include "StandardStreams.h"

namespace tintwell::cli {

// POSIX streams never translate line ends.
void useBinaryStandardStreams() {}

} // namespace tintwell::cli

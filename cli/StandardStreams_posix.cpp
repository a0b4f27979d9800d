#include "StandardStreams.h"

#include <unistd.h>

namespace tintwell::cli {

// POSIX streams never translate line ends.
void useBinaryStandardStreams() {}

bool standardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) != 0;
}

} // namespace tintwell::cli

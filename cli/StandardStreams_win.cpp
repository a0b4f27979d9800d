#include "StandardStreams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace tintwell::cli {

// Standard error stays in text mode: its messages are for people, who expect CR LF here.
void useBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

} // namespace tintwell::cli

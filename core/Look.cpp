#include "Look.h"

namespace tintwell {

Look CurrentLook = defaultLook;

} // namespace tintwell

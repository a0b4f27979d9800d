#include "SingleInstance.h"

namespace tintwell {

SingleInstance::SingleInstance(const char* name)
    : mutex_(CreateMutexA(nullptr, FALSE, name)),
      // Without a mutex at all the program runs rather than not at all.
      first_(!(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS)) {}

SingleInstance::~SingleInstance() {
    if (mutex_) CloseHandle(mutex_);
}

} // namespace tintwell

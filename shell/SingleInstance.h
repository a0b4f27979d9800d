// Keeps a second copy of the program from starting: the first one holds a named mutex for
// as long as it runs.
#pragma once

#include <windows.h>

namespace tintwell {

class SingleInstance {
public:
    explicit SingleInstance(const char* name);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    bool IsFirst() const { return first_; }

private:
    HANDLE mutex_;
    bool first_;
};

} // namespace tintwell

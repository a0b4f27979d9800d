// COM for the calling thread for a scope: joined if the thread has none, left as it was if
// it has one.
#pragma once

#include <objbase.h>

namespace tintwell::picture {

class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        // S_FALSE (already joined) counts too; a thread of the other model keeps its own.
        if (SUCCEEDED(result_)) CoUninitialize();
    }

    // False only when COM cannot be used on this thread at all.
    bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

} // namespace tintwell::picture

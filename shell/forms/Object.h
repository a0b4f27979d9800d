// The root of the forms layer's objects, so that an event handler can be told who raised it.
#pragma once

#include <functional>

namespace tintwell::forms {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// A click or change handler; the sender is null when the program itself calls it.
using TNotifyEvent = std::function<void(TObject* sender)>;

} // namespace tintwell::forms

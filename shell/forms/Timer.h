// A timer of a form, raising its event from the form's WM_TIMER.
#pragma once

#include "ChildControl.h"
#include "Form.h"
#include "Object.h"

#include <windows.h>

namespace tintwell::forms {

// Raises OnTimer every Interval milliseconds while enabled. As with the designer's timer,
// the count starts again only when the interval or the enabled state actually changes.
class TTimer : public TObject, public TChildControl {
public:
    TTimer() = default;
    ~TTimer() override;

    void Create(TForm& form, UINT interval = 1000, bool enabled = true);
    UINT Interval() const { return interval_; }
    void SetInterval(UINT interval);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

    bool HandleNotification(TMessage& message) override;

private:
    void Update();

    TForm* form_ = nullptr;
    UINT_PTR id_ = 0;
    UINT interval_ = 1000;
    bool enabled_ = false;
    bool running_ = false;
};

} // namespace tintwell::forms

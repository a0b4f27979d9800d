#include "Timer.h"

#include <stdexcept>

namespace tintwell::forms {

TTimer::~TTimer() {
    if (!form_) return;
    if (running_ && form_->Handle()) KillTimer(form_->Handle(), id_);
    form_->UnregisterTimer(id_);
}

void TTimer::Create(TForm& form, UINT interval, bool enabled) {
    if (form_) throw std::logic_error("A timer is created once");
    form_ = &form;
    id_ = TForm::NewControlId();
    form_->RegisterTimer(id_, this);
    interval_ = interval;
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(UINT interval) {
    if (interval == interval_) return;
    interval_ = interval;
    Update();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Update();
}

void TTimer::Update() {
    if (!form_ || !form_->Handle()) return;
    if (running_) KillTimer(form_->Handle(), id_);
    running_ = false;
    if (enabled_ && interval_ > 0)
        running_ = SetTimer(form_->Handle(), id_, interval_, nullptr) != 0;
}

bool TTimer::HandleNotification(TMessage& message) {
    if (message.Msg != WM_TIMER) return false;
    if (OnTimer) OnTimer(this);
    message.Result = 0;
    return true;
}

} // namespace tintwell::forms

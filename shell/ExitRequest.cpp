/*
 * Answers the registered exit message by running OnRequest, and passes other messages to Default.
 */
#include "ExitRequest.h"

#include "SingleInstance.h"
#include "forms/EventLog.h"

namespace tintwell {

ExitRequest::ExitRequest()
    : TMessageWindow("TintwellExitRequest"),
      requestMessage_(RegisterWindowMessageA(ExitRequestMessageName)) {}

ExitRequest::~ExitRequest() {
    DestroyOwnWindow();
}

LRESULT ExitRequest::HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Zero means the registration failed; without this test WM_NULL would count as a request.
    if (requestMessage_ == 0 || msg != requestMessage_) return Default(msg, wParam, lParam);
    forms::logEvent("asked to exit");
    if (OnRequest) OnRequest();
    return ExitRequestAnswer;
}

} // namespace tintwell

#include "PendingText.h"

namespace tintwell {

void PendingText::appendOther(std::string_view s) {
    if (s.empty()) return;
    const bool fromSource =
        sourceBegin_ && s.data() >= sourceBegin_ && s.data() + s.size() <= sourceEnd_;
    if (!owned_ && size_ == 0 && fromSource) {
        data_ = s.data(); // a new window on the source
        size_ = s.size();
        return;
    }
    if (!owned_) {
        copy_.assign(data_, size_);
        owned_ = true;
    }
    copy_.append(s);
    data_ = copy_.data();
    size_ = copy_.size();
}

} // namespace tintwell

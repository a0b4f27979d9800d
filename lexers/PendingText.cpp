#include "PendingText.h"

namespace tintwell {

void PendingText::appendOther(std::string_view s) {
    if (s.empty()) return;
    if (!owned_ && size_ == 0 && isSource(s)) {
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

// The About box.
#pragma once

#include "forms/Form.h"

namespace tintwell {

class TAbout : public forms::TForm {
public:
    TAbout();
};

} // namespace tintwell

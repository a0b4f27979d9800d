// The About box: the program's icon, name and version, a contact line, the notice of rights
// and where the notices of others' work are, shown modally from the tray menu.
#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Pictures.h"

#include <string>

namespace tintwell {

// What the program's version resource says about it.
struct TVersionText {
    std::string ProductName;
    std::string Version;
    std::string Rights;
};

// The version resource of the running program; the fields it lacks keep the fall-backs
// (name "Tintwell", no version, the program's own notice of rights).
TVersionText ReadVersionText();

class TAbout : public forms::TForm {
public:
    TAbout();

    forms::TImage ProgramIcon;
    forms::TLabel ProductName;
    forms::TLabel Version;
    forms::TLabel Contact;
    forms::TLabel Rights;
    forms::TLabel Notices;
    forms::TButton OkButton;

protected:
    void Dispatch(forms::TMessage& message) override;
    void CreateControls() override;
    void DpiChanged() override;

private:
    void ShowProgramIcon();
};

} // namespace tintwell

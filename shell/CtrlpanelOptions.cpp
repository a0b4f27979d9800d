// The options panel's part of TControlPanel.
#include "Ctrlpanel.h"

namespace tintwell {

void TControlPanel::CreateOptionControls() {}

void TControlPanel::CollectColorPanels() {}

void TControlPanel::ResetCurrentElement() {}

void TControlPanel::SetOptionControls() {}

void TControlPanel::MarkPanelReady() {}

void TControlPanel::FormShow() {}

} // namespace tintwell

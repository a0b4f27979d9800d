// The message in which the notification area tells the icon's window about the mouse over
// the icon (the mouse message in lParam). The program, its tests and its demonstration drive
// the icon through it.
#pragma once

namespace tintwell {

inline constexpr unsigned trayCallbackMessage = 0x1626;

} // namespace tintwell

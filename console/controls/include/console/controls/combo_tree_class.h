// The window class of the object pop-ups: the drop-downs of the combo trees and of the
// task-server picker ("COMBOTREE"), and the device and interface state pop-ups. Each is a tool
// window that the control or view opening it owns; it holds one tree and hides when that tree
// loses the focus. The class itself only paints the window-frame colour behind the tree.
#pragma once

namespace controls {

// The class of the combo trees' and the task-server picker's drop-downs.
inline constexpr const char kComboTreeClass[] = "COMBOTREE";

}  // namespace controls

// Registers `className` for the program (class styles CS_DBLCLKS, CS_HREDRAW and CS_VREDRAW, the
// default window procedure, the arrow cursor and the window-frame colour as background). A class
// already registered answers 1 again. On failure the operator is told "Error Registering
// Class\n" and the answer is 0: the caller then makes no pop-up.
int RegisterComboTreeClass(const char* className);

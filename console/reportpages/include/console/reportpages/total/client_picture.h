// The picture export of the total report panels that show one screen: the panel laid out and
// redrawn, its client area as it draws itself (PrintWindow, so nothing laid over it lands in
// the picture) less the scroll bar's 17 pixels on the right, then laid out and redrawn again.
// User-interface thread.
#pragma once

#include <functional>
#include <string>

class CWnd;

namespace total_report {

// Writes the picture to `path` in the format its extension names; false when it cannot be
// written. `layout` is the panel's layout step.
bool WriteClientPicture(CWnd& panel, const std::function<void()>& layout, const std::string& path);

}  // namespace total_report

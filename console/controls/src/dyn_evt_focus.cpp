#include "console/controls/dyn_evt_focus.h"

namespace controls {

bool SendFocusMessage(CWnd& control, CWnd* owner, UINT message) {
    if (message == kDynSilentMessage || control.m_hWnd == nullptr) return false;
    HWND target = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    if (owner == nullptr) {
        HWND first = ::GetParent(control.m_hWnd);
        HWND second = first != nullptr ? ::GetParent(first) : nullptr;
        target = second != nullptr ? ::GetParent(second) : nullptr;
    }
    if (target == nullptr) return false;
    ::SendMessage(target, message, 0, reinterpret_cast<LPARAM>(&control));
    return true;
}

}  // namespace controls

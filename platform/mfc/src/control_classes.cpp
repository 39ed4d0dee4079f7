// The creation step every control class shares.
#include "control_classes_internal.h"

#include "platform/controls.h"

namespace tarvex::mfc::controls {

BOOL CreateControl(CWnd& wnd, LPCSTR className, LPCSTR text, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id) {
    // The classes register when the controls library loads; a program that unloaded and
    // reloaded modules gets them back here.
    if (!tarvex::controls::EnsureControlsRegistered()) return FALSE;
    return wnd.CWnd::Create(className, text, style, rect, parent, id);
}

}  // namespace tarvex::mfc::controls

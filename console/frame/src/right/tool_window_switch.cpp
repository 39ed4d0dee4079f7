#include "console/frame/tool_window_switch.h"

#include "console/frame/ds_container_wnd_manager.h"

namespace {

CDSContainerWndManager* g_manager = nullptr;

}  // namespace

void SetToolWindowManager(CDSContainerWndManager* manager) { g_manager = manager; }

CDSContainerWndManager* GetToolWindowManager() { return g_manager; }

BOOL ShowToolWindow(int code, BOOL show) {
    if (g_manager == nullptr) return FALSE;
    return g_manager->ShowView(code, show);
}

BOOL SwitchToolWindows(int hideCode, int showCode) {
    const BOOL hidden = ShowToolWindow(hideCode, FALSE);
    const BOOL shown = ShowToolWindow(showCode, TRUE);
    return hidden && shown;
}

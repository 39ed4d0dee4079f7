// The monitored-objects pane: the commands of its context menus, each acting on the context node
// (the node the menu was opened for).
#include "console/core/tree_data.h"
#include "console/navigation/hq_monitor_tree_view.h"

BOOL CHqMonitorTreeView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Menus send plain commands (no control).
    if (lParam != 0) return CHqLeftChildView::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    if (id == kSnmpConfigCommand) {
        ConfigureSnmpDevice();
        return TRUE;
    }
    if (id > kSnmpConfigCommand) {
        // The items plug-ins and device types added to the menu last built.
        TreeData* node = m_pContextNode;
        if (node != nullptr && node->m_nType == TreeData::kKindMonitor)
            PostMonitorTreeTextEx(id, m_pluginMenuMap, node);
        else if (node != nullptr && node->m_nType == TreeData::kKindDevice)
            PostMonitorTreeText(id, m_templateMenuMap, node);
        return TRUE;
    }
    return CHqLeftChildView::OnCommand(wParam, lParam);
}

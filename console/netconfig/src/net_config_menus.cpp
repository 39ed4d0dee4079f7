/*
 * Registers the command rows behind five menu keys and picks, for a node of the network tree, the
 * key of the menu to show. Showing a menu means firing a toolbar event that carries only a source
 * code and the key; the rows themselves are not part of the event. The current node comes from a
 * node document, either the caller's or the one held by the application's data document.
 */
#include "console/netconfig/net_config_menus.h"

#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/net_config_menu_tables.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/node_document.h"
#include "platform/frame_wnd.h"

namespace {

constexpr int kMenuSourceCode = 58;
constexpr int kMainFrameSenderCode = 7;
constexpr const char* kVersionNodeMenuKey = "TOOL_NETCFG_MONITORMENU";

std::vector<NetConfigMenuRow> RowsOf(std::span<const NetConfigTableRow> table) {
    std::vector<NetConfigMenuRow> rows;
    rows.reserve(table.size());
    for (const NetConfigTableRow& row : table)
        rows.push_back(NetConfigMenuRow{row.textId, row.commandId, row.iconKey, row.itemType});
    return rows;
}

}  // namespace

void SetNetConfigMenuTables() {
    SetNetConfigMenuTable(kGroupMenuKey, RowsOf(kNetConfigTableA));
    SetNetConfigMenuTable(kDeviceMenuKey, RowsOf(kNetConfigTableB));
    SetNetConfigMenuTable(kSummaryMenuKey, RowsOf(kNetConfigTableC));
    SetNetConfigMenuTable(kVersionMenuKey, RowsOf(kNetConfigTableD));
    SetNetConfigMenuTable(kJobMenuKey, RowsOf(kNetConfigTableE));
}

// Only a device node looks at the other two arguments, and the detail list wins over the tab: tab
// 1 from the detail list gives kDeviceMenuKey, tab 1 elsewhere kVersionMenuKey, another tab
// kSummaryMenuKey. A null node gives null, which a caller must take as no menu.
const char* NetConfigMenuKeyFor(const CNetNode* node, int tab, bool fromDetailList) {
    if (node == nullptr) return nullptr;
    switch (node->m_nKind) {
        case CNetNode::kKindDevice:
            if (fromDetailList) return kDeviceMenuKey;
            return tab == 1 ? kVersionMenuKey : kSummaryMenuKey;
        case CNetNode::kKindVersion:
            return kVersionNodeMenuKey;
        default:
            return kGroupMenuKey;
    }
}

void ShowNetConfigMenu(const CNetNode* node, int tab, bool fromDetailList) {
    const char* key = NetConfigMenuKeyFor(node, tab, fromDetailList);
    if (key == nullptr) return;
    // Without an application or a main frame the event is still fired, with a null window handle.
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CFrameWnd* frame = app != nullptr ? app->GetMainFrame() : nullptr;
    ToolBarData data;
    data.sourceCode = kMenuSourceCode;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, frame != nullptr ? frame->m_hWnd : nullptr,
                  kMainFrameSenderCode);
}

DSMenuItem* GetNetConfigVersionMenu() { return FindCommandBar(kVersionMenuKey); }

CNetNode* CurrentNetNode(const CNodeDocument* nodes) {
    if (nodes == nullptr) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) return nullptr;
        nodes = app->GetDataDocument().GetDocumentSlot<CNodeDocument>();
    }
    return nodes != nullptr ? nodes->GetCurrent() : nullptr;
}

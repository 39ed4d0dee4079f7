#include "console/netconfig/net_detail_report_view.h"

#include <algorithm>

#include "console/core/entity_base.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/custom_menu.h"
#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_config_menus.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/network_cfg_view.h"
#include "console/netconfig/node_document.h"
#include "platform/window.h"
#include "skin/controls/ds_menu_item.h"

BEGIN_MESSAGE_MAP(CNETDetailReportView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_MESSAGE(CNETDetailReportView::kMsgReload, OnReload)
ON_MESSAGE(CNETDetailReportView::kMsgNodeAdded, OnNodeAdded)
ON_MESSAGE(CNETDetailReportView::kMsgNodeChanged, OnNodeChanged)
ON_MESSAGE(CNETDetailReportView::kMsgNodeRemoved, OnNodeRemoved)
ON_MESSAGE(CNETDetailReportView::kMsgNodeState, OnNodeState)
END_MESSAGE_MAP()

namespace {

constexpr int kDetailPaneCode = 13;
constexpr int kPanelHeight = 147;
constexpr int kSplitterHeight = 3;
constexpr std::size_t kMaxDeleteId = 4095;
constexpr std::size_t kDeleteBuffer = 4096;

CHqDataDocoment* DetailDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* DetailObject(const std::string& id) {
    CHqDataDocoment* document = DetailDocument();
    CCommObj* object = nullptr;
    return document != nullptr && document->FindCommObj(id, object) == 0 ? object : nullptr;
}

HWND DetailTree() {
    auto* pane =
        dynamic_cast<CNetworkCfgView*>(CWnd::FromHandlePermanent(GetViewWindow(kDetailPaneCode)));
    return pane != nullptr ? pane->GetTree().m_hWnd : nullptr;
}

}  // namespace

CNETDetailReportView::CNETDetailReportView() = default;
CNETDetailReportView::~CNETDetailReportView() = default;

CNodeDocument* CNETDetailReportView::Nodes() const {
    if (m_pNodes != nullptr) return m_pNodes;
    CHqDataDocoment* document = DetailDocument();
    return document != nullptr ? document->GetDocumentSlot<CNodeDocument>() : nullptr;
}

int CNETDetailReportView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | kListStyle, CRect(0, 0, 0, 0), this, kListId))
        return -1;
    m_list.InsertColumn(0, LoadText(kColumnTexts[0]).c_str(), LVCFMT_CENTER, kColumnWidths[0]);
    for (int column = 1; column < 4; ++column)
        m_list.InsertColumn(column, LoadText(kColumnTexts[column]).c_str(), LVCFMT_LEFT,
                            kColumnWidths[column]);
    for (int column = 0; column < 3; ++column) m_list.EnableColumnSort(column);
    m_splitter.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSplitterId);
    if (!m_panel.Create(nullptr, LoadText(kPanelTitleText).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kPanelId))
        return -1;
    // The last information panel made is the application's.
    RegisterViewWindow(kPanelCode, m_panel.m_hWnd);
    return 0;
}

void CNETDetailReportView::OnDestroy() {
    if (GetViewWindow(kPanelCode) == m_panel.m_hWnd) RegisterViewWindow(kPanelCode, nullptr);
    CWnd::OnDestroy();
}

void CNETDetailReportView::OnSize(UINT, int cx, int cy) {
    if (m_list.m_hWnd == nullptr || cx <= 0 || cy <= 0) return;
    const int listHeight = std::max(0, cy - kPanelHeight - kSplitterHeight);
    m_list.MoveWindow(0, 0, cx, listHeight);
    m_splitter.MoveWindow(0, listHeight, cx, kSplitterHeight);
    m_panel.MoveWindow(0, listHeight + kSplitterHeight, cx, kPanelHeight);
}

CNetNode* CNETDetailReportView::RowNode(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CNetNode*>(m_list.GetItemData(row));
}

int CNETDetailReportView::RowOf(const CNetNode* node) {
    return node != nullptr ? m_list.FindItemByData(reinterpret_cast<LPARAM>(node)) : -1;
}

int CNETDetailReportView::ShowNodeRow(CNetNode* node, int row) {
    if (node == nullptr) return -1;
    CCommObj* object = DetailObject(node->m_strId);
    if (object == nullptr) return -1;
    const int at = m_list.InsertItem(row < 0 ? m_list.GetItemCount() : row, "");
    if (at < 0) return -1;
    m_list.MarkCell(at, 0, TRUE);
    m_list.SetCellString(at, 0, node->GetIconName().c_str());
    m_list.SetCellSortValue(at, 0, vorn::VariableData(node->m_nState.load()));
    const std::string label = node->GetLabel();
    m_list.SetItemText(at, 1, label.c_str());
    m_list.SetCellSortValue(at, 1, vorn::VariableData(label.c_str()));
    std::string type;
    if (node->m_nKind == CNetNode::kKindDevice) {
        std::string deviceType;
        CHqDataDocoment* document = DetailDocument();
        if (document != nullptr && object->GetDeviceTypeString(deviceType))
            if (CEntityBase* entity = document->GetEntityTemplate(deviceType))
                type = entity->m_strLabel.GetString();
    } else {
        type = LoadText(kGroupTypeText);
    }
    m_list.SetItemText(at, 2, type.c_str());
    m_list.SetCellSortValue(at, 2, vorn::VariableData(type.c_str()));
    m_list.SetItemData(at, reinterpret_cast<LPARAM>(node));
    return at;
}

void CNETDetailReportView::Reload() {
    CNodeDocument* nodes = Nodes();
    CNetNode* node = nodes != nullptr ? nodes->GetCurrent() : nullptr;
    if (node == nullptr ||
        (node->m_nKind != CNetNode::kKindGroup && node->m_nKind != CNetNode::kKindRoot))
        return;
    m_list.DeleteAllItems();
    for (CNetNode* child : node->CopyChildren()) ShowNodeRow(child, -1);
    if (node->m_nChildState.load() != CNetNode::kChildrenShown) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), "");
        if (row >= 0) m_list.SetItemText(row, 1, kLoadingText);
    }
    m_list.Relayout();
    m_list.Invalidate(FALSE);
}

LRESULT CNETDetailReportView::OnReload(WPARAM, LPARAM) {
    Reload();
    return 0;
}

LRESULT CNETDetailReportView::OnNodeAdded(WPARAM wParam, LPARAM) {
    ShowNodeRow(reinterpret_cast<CNetNode*>(wParam), -1);
    m_list.Invalidate(FALSE);
    return 0;
}

LRESULT CNETDetailReportView::OnNodeChanged(WPARAM wParam, LPARAM) {
    auto* node = reinterpret_cast<CNetNode*>(wParam);
    const int row = RowOf(node);
    if (row < 0) return 0;
    m_list.DeleteItem(row);
    ShowNodeRow(node, row);
    m_list.Invalidate(FALSE);
    return 0;
}

LRESULT CNETDetailReportView::OnNodeRemoved(WPARAM wParam, LPARAM) {
    const int row = RowOf(reinterpret_cast<CNetNode*>(wParam));
    if (row >= 0) m_list.DeleteItem(row);
    Invalidate(FALSE);
    return 0;
}

LRESULT CNETDetailReportView::OnNodeState(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<CNetNode*>(lParam);
    if (node == nullptr) return 0;
    bool found = false;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (RowNode(row) == node) {
            m_list.SetCellString(row, 0, node->GetIconName().c_str());
            found = true;
        }
    if (found && IsWindowVisible()) m_list.Invalidate(FALSE);
    return 0;
}

CNetNode* CNETDetailReportView::CommandNode() {
    const int selected = m_list.GetSelectedIndex();
    if (CNetNode* node = RowNode(selected)) return node;
    CNodeDocument* nodes = Nodes();
    return nodes != nullptr ? nodes->GetCurrent() : nullptr;
}

BOOL CNETDetailReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    if (!IsWindowVisible()) return TRUE;
    if (command == kReloadCommand) {
        Reload();
        return TRUE;
    }
    CNetNode* node = CommandNode();
    HWND tree = DetailTree();
    const auto nodeParam = reinterpret_cast<WPARAM>(node);
    auto post = [tree](UINT message, WPARAM w, LPARAM l) {
        if (tree != nullptr) ::PostMessage(tree, message, w, l);
    };
    switch (command) {
        case CNetCnfTree::kEditCommand:
            if (node != nullptr) post(CNetCnfTree::kMsgEditNode, nodeParam, 0);
            return TRUE;
        case CNetCnfTree::kAddDeviceCommand:
            if (node != nullptr) post(CNetCnfTree::kMsgAddNode, nodeParam, 2);
            return TRUE;
        case CNetCnfTree::kSetLabelCommand:
            if (node != nullptr) post(CNetCnfTree::kMsgSetLabel, nodeParam, 0);
            return TRUE;
        case CNetCnfTree::kDeleteCommand: {
            if (node == nullptr || tree == nullptr) return TRUE;
            char* copy = new char[kDeleteBuffer]();
            node->m_strId.copy(copy, std::min(node->m_strId.size(), kMaxDeleteId));
            if (!::PostMessage(tree, CNetCnfTree::kMsgDeleteNode, reinterpret_cast<WPARAM>(copy),
                               0))
                delete[] copy;
            return TRUE;
        }
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
}

void CNETDetailReportView::OnRowClick(int row) {
    CNetNode* node = RowNode(row);
    if (node == nullptr) return;
    ShowNetConfigMenu(node, 0, true);
    if (::IsWindow(m_panel.m_hWnd))
        m_panel.PostMessage(CHqInfoView::kShowInfoMessage, reinterpret_cast<WPARAM>(node), 0);
}

void CNETDetailReportView::OnRowDoubleClick(int row) {
    CNetNode* node = RowNode(row);
    if (node == nullptr) return;
    auto* pane =
        dynamic_cast<CNetworkCfgView*>(CWnd::FromHandlePermanent(GetViewWindow(kDetailPaneCode)));
    if (pane != nullptr && ::IsWindow(pane->GetTree().m_hWnd))
        pane->GetTree().SelectNodeInTree(node);
}

void CNETDetailReportView::OnRowRightClick(int row) {
    CNetNode* node = RowNode(row);
    POINT point{};
    ::GetCursorPos(&point);
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) return;
    if (node != nullptr &&
        (node->m_nKind == CNetNode::kKindGroup || node->m_nKind == CNetNode::kKindRoot)) {
        m_pMenu->LoadMenu("TOOL_NETCFG_GROUPMENU");
    } else if (DSMenuItem* menu = CNetworkCfgView::BuildNetConfigNodeMenu(node)) {
        m_pMenu->SetMenuItem(menu, true);
    }
    m_pMenu->TrackPopupMenu(0, point.x, point.y, this);
}

BOOL CNETDetailReportView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kListId &&
        (header->code == NM_CLICK || header->code == NM_DBLCLK || header->code == NM_RCLICK)) {
        const int row = reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
        if (pResult != nullptr) *pResult = 0;
        if (header->code == NM_CLICK)
            OnRowClick(row);
        else if (header->code == NM_DBLCLK)
            OnRowDoubleClick(row);
        else
            OnRowRightClick(row);
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

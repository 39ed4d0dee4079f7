#include "console/pages/node/hq_detail_report_view.h"

#include <algorithm>
#include <list>
#include <map>

#include "console/common/app_nodes.h"
#include "console/common/node_clipboard.h"
#include "console/common/node_questions.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/excel_import_request.h"
#include "console/common/requests/object_order_request.h"
#include "console/controls/hq_find_dlg.h"
#include "console/core/document_states.h"
#include "console/core/entity_base.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/frame/custom_menu.h"
#include "console/pages/node/command_bar_rights.h"
#include "console/pages/node/id_serial_number.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/pages/node/operation_menus.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr int kDetailTreeCode = 6;
constexpr int kDetailAlertRulesCode = 52;
constexpr int kDetailPastePosition = 5;

constexpr int kDetailStateHeader = 34255;
constexpr int kDetailNameHeader = 34186;
constexpr int kDetailSummaryHeader = 33329;
constexpr int kDetailTypeHeader = 33517;
constexpr int kDetailPanelTitle = 34558;
constexpr int kDetailGroupType = 33214;
constexpr int kGroupCountsText = 33982;
constexpr int kDeviceCountsText = 34108;
constexpr int kGroupNotLoadedText = 32951;
constexpr int kDeviceNotLoadedText = 32950;

enum DetailCommand : UINT {
    kDetailTest = 259,
    kDetailCut = 261,
    kDetailCopy = 262,
    kDetailPaste = 263,
    kDetailForbid = 264,
    kDetailAllow = 267,
    kDetailDelete = 271,
    kDetailFind = 273,
    kDetailAddGroup = 279,
    kDetailEditRoot = 280,
    kDetailEditGroup = 282,
    kDetailView = 283,
    kDetailConfigure = 289,
    kDetailEditDevice = 294,
    kDetailViewRow = 295,
    kDetailAddDevice = 296,
    kDetailAddAlert = 297,
    kDetailSortNumber = 303,
    kDetailSortName = 304,
    kDetailSortType = 305,
    kDetailSortCustom = 306,
    kDetailRefresh = 309,
    kDetailExcelImport = 345,
};

constexpr const char* kDetailRootBar = "TOOL_SE";
constexpr const char* kDetailGroupBar = "TOOL_MONITOR_GROUP";
constexpr const char* kDetailGroupItemBar = "TOOL_GROUP_OPERATE";
constexpr const char* kDetailDeviceItemBar = "TOOL_DEVICE_OPERATE";
constexpr const char* kDetailMixedBar = "TOOL_GROUPDEVICE_MENU";

bool IsDetailGroup(const TreeData* node) {
    return node != nullptr &&
           (node->m_nType == TreeData::kKindGroup || node->m_nType == TreeData::kKindTopGroup);
}
std::string DetailName(const TreeData* node) { return node->GetName().str(); }

CHqDataDocoment* ReportDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

void SelectObject(TreeData* node) {
    if (CHqDataDocoment* document = ReportDocument()) SetSelectedObject(*document, node);
}

std::string DetailDeviceLabel(const TreeData* node) {
    CCommObj* object = FindNodeObject(node);
    if (object == nullptr) return std::string();
    return CPluginLabelCache::LookupText(GetDataHost().GetPluginLabelCache(),
                                         NodeObjectProperty(*object, "zqdevicetype"));
}

int CompareByName(LPARAM a, LPARAM b) {
    const auto* first = reinterpret_cast<const TreeData*>(a);
    const auto* second = reinterpret_cast<const TreeData*>(b);
    if (first == nullptr || second == nullptr) return 0;
    return DetailName(first) < DetailName(second) ? -1 : 1;
}

int CompareByKindAndType(LPARAM a, LPARAM b) {
    const auto* first = reinterpret_cast<const TreeData*>(a);
    const auto* second = reinterpret_cast<const TreeData*>(b);
    if (first == nullptr || second == nullptr) return 0;
    if (first->m_nType != second->m_nType) return first->m_nType > second->m_nType ? -1 : 1;
    if (first->m_nType != TreeData::kKindDevice) return 1;
    return DetailDeviceLabel(first) < DetailDeviceLabel(second) ? -1 : 1;
}

int CompareRowsByKindAndSerial(LPARAM a, LPARAM b) {
    return CompareByKindAndSerial(reinterpret_cast<const TreeData*>(a),
                                  reinterpret_cast<const TreeData*>(b));
}

}  // namespace

BEGIN_MESSAGE_MAP(CHqDetailReportView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_MESSAGE(CHqDetailReportView::kShowGroup, OnShowGroupMessage)
ON_MESSAGE(CHqDetailReportView::kNodeStateChanged, OnNodeStateChanged)
ON_MESSAGE(CHqDetailReportView::kRefreshRows, OnRefreshRows)
ON_MESSAGE(CHqDetailReportView::kSelectNode, OnSelectNode)
ON_MESSAGE(CHqDetailReportView::kNodeAdded, OnNodeAdded)
ON_MESSAGE(CHqDetailReportView::kNodeRemoved, OnNodeRemoved)
ON_MESSAGE(CHqDetailReportView::kNodeChanged, OnNodeChanged)
ON_NOTIFY(NM_CLICK, CHqDetailReportView::kListId, OnListClick)
ON_NOTIFY(NM_DBLCLK, CHqDetailReportView::kListId, OnListDblClk)
ON_NOTIFY(NM_RCLICK, CHqDetailReportView::kListId, OnListRClick)
END_MESSAGE_MAP()

CHqDetailReportView::CHqDetailReportView() {
    m_hooks.askYesNo = [](const std::string& text, const std::string& caption) {
        return ShowNoticeBox(text, caption, kYesNoQuestion) == kAnswerYes;
    };
    m_hooks.notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    m_hooks.refreshSeconds = [] {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->m_nRefreshInterval : 120;
    };
}

CHqDetailReportView::~CHqDetailReportView() {
    if (m_pFindDlg && ::IsWindow(m_pFindDlg->m_hWnd)) m_pFindDlg->DestroyWindow();
    // A menu still open would go on showing the device rows freed here.
    if (m_pMenu) m_pMenu->DestroyMenuWindow();
    if (m_pDeviceMenu != nullptr) FreeDSMenuItem(m_pDeviceMenu);
}

BOOL CHqDetailReportView::Create(CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id);
}

// ---- Window ----

int CHqDetailReportView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (!m_panel.Create(nullptr, NodeText(kDetailPanelTitle).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kPanelId))
        return -1;
    RegisterViewWindow(kPanelCode, m_panel.m_hWnd);
    m_list.Create(WS_CHILD | WS_VISIBLE | kListStyle, CRect(0, 0, 0, 0), this, kListId);
    m_list.InsertColumn(kStateColumn, NodeText(kDetailStateHeader).c_str(), LVCFMT_CENTER, 50);
    m_list.InsertColumn(kNameColumn, NodeText(kDetailNameHeader).c_str(), LVCFMT_LEFT, 200);
    m_list.InsertColumn(kSummaryColumn, NodeText(kDetailSummaryHeader).c_str(), LVCFMT_LEFT, 400);
    m_list.InsertColumn(kTypeColumn, NodeText(kDetailTypeHeader).c_str(), LVCFMT_LEFT, 200);
    for (int column : {kStateColumn, kNameColumn, kTypeColumn}) m_list.EnableColumnSort(column);
    m_splitter.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSplitterId);
    return 0;
}

void CHqDetailReportView::OnDestroy() {
    if (m_bTimer) KillTimer(kRefreshTimer);
    m_bTimer = false;
    if (GetViewWindow(kPanelCode) == m_panel.m_hWnd) RegisterViewWindow(kPanelCode, nullptr);
    CWnd::OnDestroy();
}

void CHqDetailReportView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    LayoutPanes();
}

void CHqDetailReportView::LayoutPanes() {
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int listHeight = 7 * client.Height() / 10;
    m_list.MoveWindow(0, 0, client.Width(), listHeight);
    m_splitter.MoveWindow(0, listHeight, client.Width(), 3);
    m_panel.MoveWindow(0, listHeight + 3, client.Width(),
                       std::max(0, client.Height() - listHeight - 3));
}

void CHqDetailReportView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int width, int height) {
        buffer.FillRect(RECT{0, 0, width, height}, buffer.m_clrBk);
    });
}

BOOL CHqDetailReportView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqDetailReportView::OnTimer(UINT_PTR id) {
    if (id == kRefreshTimer && IsWindowVisible()) OnRefreshRows(0, 0);
}

// ---- Rows ----

std::string CHqDetailReportView::FormatGroupSummary(const TreeData* node) {
    if (node == nullptr) return std::string();
    const bool group = node->m_nType == TreeData::kKindGroup;
    const bool device = node->m_nType == TreeData::kKindDevice;
    CHqInfoView::ChildCounts counts;
    if (!CHqInfoView::CountChildStates(node, counts))
        return group    ? NodeText(kGroupNotLoadedText)
               : device ? NodeText(kDeviceNotLoadedText)
                        : std::string();
    if (group)
        return FormatText(NodeText(kGroupCountsText),
                          {std::int64_t{counts.groups}, std::int64_t{counts.devices},
                           std::int64_t{counts.monitors}, std::int64_t{counts.error},
                           std::int64_t{counts.warning}, std::int64_t{counts.normal},
                           std::int64_t{counts.disabled}});
    if (device)
        return FormatText(NodeText(kDeviceCountsText),
                          {std::int64_t{counts.monitors}, std::int64_t{counts.error},
                           std::int64_t{counts.warning}, std::int64_t{counts.normal},
                           std::int64_t{counts.disabled}});
    return std::string();
}

std::string CHqDetailReportView::TypeText(const TreeData* node) {
    if (node == nullptr) return std::string();
    if (node->m_nType == TreeData::kKindGroup) return NodeText(kDetailGroupType);
    if (node->m_nType != TreeData::kKindDevice) return std::string();
    CCommObj* object = FindNodeObject(node);
    CHqDataDocoment* document = ReportDocument();
    if (object == nullptr || document == nullptr) return std::string();
    const CEntityBase* entity =
        document->GetEntityTemplate(NodeObjectProperty(*object, "zqdevicetype"));
    return entity != nullptr ? std::string(entity->m_strLabel.GetString()) : std::string();
}

std::vector<TreeData*> CHqDetailReportView::RowNodes() {
    std::vector<TreeData*> nodes;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        nodes.push_back(reinterpret_cast<TreeData*>(m_list.GetItemData(row)));
    return nodes;
}

int CHqDetailReportView::RowOf(const TreeData* node) {
    return node != nullptr ? m_list.FindItemByData(reinterpret_cast<LPARAM>(node)) : -1;
}

void CHqDetailReportView::FillRow(int row, TreeData* node, bool sortValues) {
    const std::string icon = GetEntityIconKey(node, false, false, false).str();
    const std::string name = DetailName(node);
    const std::string type = TypeText(node);
    m_list.MarkCell(row, kStateColumn, TRUE);
    m_list.SetCellString(row, kStateColumn, icon.c_str());
    m_list.SetItemText(row, kNameColumn, name.c_str());
    m_list.SetItemText(row, kSummaryColumn, FormatGroupSummary(node).c_str());
    m_list.SetItemText(row, kTypeColumn, type.c_str());
    if (!sortValues) return;
    m_list.SetCellSortValue(row, kStateColumn, vorn::VariableData(node->m_nState.load()));
    m_list.SetCellSortValue(row, kNameColumn, vorn::VariableData(name.c_str()));
    m_list.SetCellSortValue(row, kTypeColumn, vorn::VariableData(type.c_str()));
}

int CHqDetailReportView::AppendRow(TreeData* node) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    if (row < 0) return row;
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(node));
    FillRow(row, node, true);
    return row;
}

void CHqDetailReportView::LoadGroupRows() {
    TreeData* group = CurrentNode();
    if (!IsDetailGroup(group) || group->m_nFillState.load() != 2 || m_list.m_hWnd == nullptr)
        return;
    m_list.DeleteAllItems();
    std::list<TreeData*> children;
    TreeData::CopyChildren(group, children);
    for (TreeData* child : children)
        if (child != nullptr && FindNodeObject(child) != nullptr) AppendRow(child);
    if (m_list.GetItemCount() > 0) m_list.SelectItem(0);
    m_list.Invalidate();
}

void CHqDetailReportView::OnShowGroup() {
    LoadGroupRows();
    if (m_bTimer) KillTimer(kRefreshTimer);
    const int seconds = m_hooks.refreshSeconds ? m_hooks.refreshSeconds() : 120;
    m_bTimer =
        SetTimer(kRefreshTimer, static_cast<UINT>(std::max(1, seconds)) * 1000u, nullptr) != 0;
    UpdateMenuStates(kDetailGroupBar, CurrentNode(), Selection());
    if (m_list.GetItemCount() > 0) ShowRowCommandBar(0, IsMixedSelection());
    SelectObject(nullptr);
    PostToPanel();
}

// ---- Notices ----

LRESULT CHqDetailReportView::OnShowGroupMessage(WPARAM, LPARAM) {
    OnShowGroup();
    return 0;
}

LRESULT CHqDetailReportView::OnRefreshRows(WPARAM, LPARAM) {
    if (!IsDetailGroup(CurrentNode())) return 0;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row));
        if (node != nullptr && FindNodeObject(node) != nullptr) FillRow(row, node, false);
    }
    m_list.Invalidate();
    return 0;
}

LRESULT CHqDetailReportView::OnNodeStateChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr) return 0;
    m_pLastChanged = node;
    if (node->m_pParent != CurrentNode()) return 0;
    const int row = RowOf(node);
    if (row >= 0) FillRow(row, node, false);
    if (m_list.GetItemCount() > 0) {
        SelectFirstRow();
        ShowRowCommandBar(0, IsMixedSelection());
    }
    m_list.Invalidate();
    return 0;
}

void CHqDetailReportView::SelectFirstRow() {
    // The list's own selection paints at once; a burst of notices must not paint once each. It
    // is used only where the first row has to scroll into view.
    if (m_list.GetTopIndex() > 0) {
        m_list.SelectItem(0);
        return;
    }
    std::vector<int> selected;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) selected.push_back(m_list.GetNextSelectedItem(position));
    for (int other : selected) m_list.SetItemState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

LRESULT CHqDetailReportView::OnNodeAdded(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || node->m_pParent == nullptr || node->m_pParent != CurrentNode()) return 0;
    const std::string id = node->GetId().str();
    for (TreeData* shown : RowNodes())
        if (shown != nullptr && shown->GetId().str() == id) return 1;
    AppendRow(node);
    m_list.Invalidate();
    return 1;
}

LRESULT CHqDetailReportView::OnNodeChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || node->m_pParent == nullptr || node->m_pParent != CurrentNode()) return 0;
    if (FindNodeObject(node) != nullptr)
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            if (reinterpret_cast<TreeData*>(m_list.GetItemData(row)) != node) continue;
            m_list.SetCellString(row, kStateColumn,
                                 GetEntityIconKey(node, false, false, false).str().c_str());
            m_list.SetItemText(row, kNameColumn, DetailName(node).c_str());
        }
    m_list.Invalidate();
    return 1;
}

LRESULT CHqDetailReportView::OnNodeRemoved(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || node->m_pParent == nullptr || node->m_pParent != CurrentNode()) return 0;
    if (m_pMenuNode == node) m_pMenuNode = nullptr;
    if (m_pLastChanged == node) m_pLastChanged = nullptr;
    const int row = RowOf(node);
    if (row >= 0) m_list.DeleteItem(row);
    m_list.Invalidate();
    return 1;
}

LRESULT CHqDetailReportView::OnSelectNode(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (!IsWindowVisible() || node == nullptr) return 0;
    const int row = RowOf(node);
    if (row >= 0) {
        m_list.SelectItem(-1);
        m_list.SelectItem(row);
        m_list.Invalidate();
    }
    return 0;
}

// ---- Bars and the pointer ----

std::vector<TreeData*> CHqDetailReportView::Selection() {
    std::vector<TreeData*> nodes;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) {
        const int row = m_list.GetNextSelectedItem(position);
        if (row < 0 || row >= m_list.GetItemCount()) continue;
        if (auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row)))
            nodes.push_back(node);
    }
    return nodes;
}

bool CHqDetailReportView::IsMixedSelection() { return ::IsMixedSelection(Selection()); }

TreeData* CHqDetailReportView::SelectedRowNode() {
    const int row = m_list.GetSelectedIndex();
    return row >= 0 && row < m_list.GetItemCount()
               ? reinterpret_cast<TreeData*>(m_list.GetItemData(row))
               : nullptr;
}

void CHqDetailReportView::ShowBar(const char* key) {
    ToolBarData data;
    data.sourceCode = kWindowCode;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, 6);
}

void CHqDetailReportView::PostToPanel() {
    if (::IsWindow(m_panel.m_hWnd)) m_panel.PostMessage(CHqInfoView::kShowInfoMessage, 0, 0);
}

const char* CHqDetailReportView::GroupBarKey() {
    TreeData* current = CurrentNode();
    if (current == nullptr) return nullptr;
    const char* key =
        current->m_nType == TreeData::kKindTopGroup ? kDetailRootBar : kDetailGroupBar;
    ApplyCommandBarRights(key, current);
    if (key == kDetailGroupBar) UpdateMenuStates(key, current, {});
    EnableBarPositions(key, {kDetailPastePosition}, !GetNodeClipboard().IsEmpty());
    return key;
}

void CHqDetailReportView::ShowRowCommandBar(int row, bool mixed) {
    if (row == -1) {
        SelectObject(nullptr);
        PostToPanel();
        if (const char* key = GroupBarKey()) ShowBar(key);
        return;
    }
    if (row < 0 || row >= m_list.GetItemCount()) return;
    auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row));
    if (node == nullptr) return;
    SelectObject(node);
    const char* key = mixed                                    ? kDetailMixedBar
                      : node->m_nType == TreeData::kKindGroup  ? kDetailGroupItemBar
                      : node->m_nType == TreeData::kKindDevice ? kDetailDeviceItemBar
                                                               : nullptr;
    if (key != nullptr) {
        ApplyCommandBarRights(key, node);
        if (key == kDetailDeviceItemBar) {
            ShowBar(key);
            UpdateMenuStates(key, node, Selection());
        } else {
            UpdateMenuStates(key, node, Selection());
            ShowBar(key);
        }
    }
    PostToPanel();
}

void CHqDetailReportView::UpdateTabToolbar() {
    const int row = m_list.m_hWnd != nullptr ? m_list.GetSelectedIndex() : -1;
    ShowRowCommandBar(row >= 0 ? row : -1, IsMixedSelection());
}

void CHqDetailReportView::OnListClick(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    ShowRowCommandBar(record != nullptr && record->iItem >= 0 ? record->iItem : -1,
                      IsMixedSelection());
}

void CHqDetailReportView::OnListDblClk(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    if (record == nullptr || record->iItem < 0 || record->iItem >= m_list.GetItemCount()) return;
    OpenGroupChild(reinterpret_cast<TreeData*>(m_list.GetItemData(record->iItem)));
}

void CHqDetailReportView::OnListRClick(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    const int row = record != nullptr ? record->iItem : -1;
    if (!m_pMenu) m_pMenu = std::make_unique<CCustomMenu>();
    POINT point{};
    ::GetCursorPos(&point);
    if (row < 0 || row >= m_list.GetItemCount()) {
        SelectObject(nullptr);
        const char* key = GroupBarKey();
        if (key == nullptr) return;
        m_pMenu->CreateIfNeeded();
        m_pMenu->LoadMenu(key);
        m_pMenu->TrackPopupMenu(0, point.x, point.y, this);
        ShowRowCommandBar(-1, false);
        m_pMenuNode = nullptr;
        return;
    }
    auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row));
    if (node == nullptr) return;
    SelectObject(node);
    const bool mixed = IsMixedSelection();
    ShowRowCommandBar(row, mixed);
    m_pMenu->CreateIfNeeded();
    if (mixed || node->m_nType == TreeData::kKindGroup) {
        const char* key = mixed ? kDetailMixedBar : kDetailGroupItemBar;
        ApplyCommandBarRights(key, node);
        UpdateMenuStates(key, node, Selection());
        m_pMenu->LoadMenu(key);
    } else if (node->m_nType == TreeData::kKindDevice) {
        if (m_pDeviceMenu != nullptr) FreeDSMenuItem(m_pDeviceMenu);
        m_pDeviceMenu = BuildDeviceMenu(node, Selection());
        m_pMenu->SetMenuItem(m_pDeviceMenu);
    } else {
        return;
    }
    m_pMenu->TrackPopupMenu(0, point.x, point.y, this);
    m_pMenuNode = node;
}

// ---- Commands ----

bool CHqDetailReportView::Ask(const std::string& text, int caption) {
    return m_hooks.askYesNo && m_hooks.askYesNo(text, NodeText(caption));
}

void CHqDetailReportView::Notice(const std::string& text) {
    if (m_hooks.notice) m_hooks.notice(text);
}

GroupNodeCommandSeams CHqDetailReportView::CommandSeams() {
    GroupNodeCommandSeams seams;
    seams.ask = [this](const std::string& text, int caption) { return Ask(text, caption); };
    seams.notice = [this](const std::string& text) { Notice(text); };
    seams.showGroup = [this](TreeData*) { OnShowGroup(); };
    seams.resetBar = [this] { ShowRowCommandBar(-1, false); };
    seams.updateMenuStates = [this](TreeData* node) { UpdateMenuStates("", node, Selection()); };
    seams.updateAfterNo = true;
    return seams;
}

BOOL CHqDetailReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!IsWindowVisible()) return 0;
    if (lParam != 0) return CWnd::OnCommand(wParam, lParam);
    const std::vector<TreeData*> selection = Selection();
    TreeData* row = SelectedRowNode();
    TreeData* current = CurrentNode();
    switch (LOWORD(wParam)) {
        case kDetailTest:
            TestSelectedMonitors(selection, 3);
            break;
        case kDetailCut:
        case kDetailCopy:
            if (!selection.empty()) {
                std::list<TreeData*> nodes(selection.begin(), selection.end());
                if (LOWORD(wParam) == kDetailCut)
                    GetNodeClipboard().Cut(std::move(nodes));
                else
                    GetNodeClipboard().Copy(std::move(nodes));
            }
            break;
        case kDetailPaste:
            Paste();
            break;
        case kDetailForbid:
            ForbidSelection(CommandSeams(), selection, current);
            break;
        case kDetailAllow:
            AllowSelection(CommandSeams(), selection, current);
            break;
        case kDetailDelete:
            DeleteSelection(CommandSeams(), selection);
            break;
        case kDetailFind:
            Find();
            break;
        case kDetailAddGroup:
            PostToViewCode(kDetailTreeCode, 2174, 0, reinterpret_cast<LPARAM>(current));
            break;
        case kDetailEditRoot:
            if (current != nullptr)
                PostProperties(current, CanOperateGroup(current->GetId().str()), true);
            break;
        case kDetailEditGroup: {
            TreeData* node = !selection.empty() && row != nullptr ? row : current;
            if (node != nullptr) PostProperties(node, CanOperateGroup(node->GetId().str()), true);
            break;
        }
        case kDetailView:
            if (selection.empty()) {
                if (current != nullptr) PostProperties(current, false, true);
                break;
            }
            [[fallthrough]];
        case kDetailViewRow:
            if (row != nullptr) PostProperties(row, false, true);
            break;
        case kDetailConfigure:
            if (row != nullptr) {
                SetCurrentNode(row);
                PostToViewCode(kDetailTreeCode, 2176, 0, reinterpret_cast<LPARAM>(row));
            }
            break;
        case kDetailEditDevice:
            if (row != nullptr) PostProperties(row, CanOperateObject(row->GetId().str()), true);
            break;
        case kDetailAddDevice:
            PostToViewCode(kDetailTreeCode, 2175, 0, reinterpret_cast<LPARAM>(current));
            break;
        case kDetailAddAlert: {
            TreeData* node = row != nullptr ? row : current;
            PostToViewCode(kDetailAlertRulesCode, 2045, kDetailAddAlert,
                           reinterpret_cast<LPARAM>(node));
            break;
        }
        case kDetailSortNumber:
            m_list.SortItems(CompareRowsByKindAndSerial);
            break;
        case kDetailSortName:
            m_list.SortItems(CompareByName);
            break;
        case kDetailSortType:
            m_list.SortItems(CompareByKindAndType);
            break;
        case kDetailSortCustom:
            SortCustom();
            break;
        case kDetailRefresh:
            Refresh();
            break;
        case kDetailExcelImport: {
            ExcelImportRequest request;
            if (current != nullptr) request.id = current->GetId().str();
            RunDialog(m_hWnd, request);
            break;
        }
        default:
            break;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CHqDetailReportView::PostProperties(TreeData* node, bool operate, bool view) {
    if (node == nullptr || (!operate && !view)) return;
    PostToViewCode(kDetailTreeCode, 2180, operate ? 0 : 1, reinterpret_cast<LPARAM>(node));
}

void CHqDetailReportView::Paste() {
    TreeData* row = SelectedRowNode();
    PasteIntoGroup(CommandSeams(),
                   row != nullptr && row->m_nType == TreeData::kKindGroup ? row : CurrentNode());
}

void CHqDetailReportView::Find() {
    if (!m_pFindDlg) {
        auto dialog = std::make_unique<HqFindDlg>(ReportDocument());
        if (!dialog->CreateFind(this)) return;
        m_pFindDlg = std::move(dialog);
    }
    m_pFindDlg->SetStartNode(m_pMenuNode != nullptr ? m_pMenuNode : CurrentNode());
    m_pFindDlg->ShowWindow(SW_SHOW);
}

void CHqDetailReportView::SortCustom() {
    ObjectOrderRequest request;
    for (TreeData* node : RowNodes()) {
        if (node == nullptr) continue;
        PropertyValue entry;
        entry.m_strText = DetailName(node);
        entry.m_strValue = node->GetId().str();
        request.entries.push_back(entry);
    }
    if (RunDialog(m_hWnd, request) != IDOK) return;
    std::map<std::string, std::size_t> place;
    for (std::size_t i = 0; i < request.entries.size(); ++i)
        place.emplace(request.entries[i].m_strValue, i + 1);
    // Neighbours change places while the earlier one's place is the later one's or after it.
    const std::size_t missing = request.entries.size();
    const auto placeOf = [&place, missing](const TreeData* node) {
        const auto found = node != nullptr ? place.find(node->GetId().str()) : place.end();
        return found != place.end() ? found->second : missing;
    };
    const int count = m_list.GetItemCount();
    for (int pass = 0; pass < count; ++pass) {
        bool swapped = false;
        for (int row = 0; row + 1 < count - pass; ++row) {
            const auto* a = reinterpret_cast<const TreeData*>(m_list.GetItemData(row));
            const auto* b = reinterpret_cast<const TreeData*>(m_list.GetItemData(row + 1));
            // Equal places (ids the picker did not return) keep their order.
            if (placeOf(a) <= placeOf(b)) continue;
            m_list.SwapItems(row, row + 1);
            swapped = true;
        }
        if (!swapped) break;
    }
    m_list.Invalidate();
}

void CHqDetailReportView::Refresh() {
    const int row = m_list.GetSelectedIndex();
    if (row < 0 || row >= m_list.GetItemCount()) return;
    auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row));
    if (node != nullptr && node->m_nType != TreeData::kKindMonitor)
        StartLogServerThread(node->GetId());
    else if (m_pLastChanged != nullptr)
        StartLogServerThread(m_pLastChanged->GetId());
    OnShowGroup();
}

#include "console/pages/node/hq_icon_list_view.h"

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
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/pages/node/command_bar_rights.h"
#include "console/pages/node/group_node_commands.h"
#include "console/pages/node/id_serial_number.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/pages/node/operation_menus.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr int kIconTreeCode = 6;
constexpr int kIconAlertRulesCode = 52;

// Requests to the monitor tree and the other pages.
constexpr UINT kAddGroup = 2174;
constexpr UINT kAddDevice = 2175;
constexpr UINT kConfigureDevice = 2176;
constexpr UINT kOpenProperties = 2180;
constexpr UINT kAddAlert = 2045;

enum IconListCommand : UINT {
    kIconCmdTest = 259,
    kIconCmdCut = 261,
    kIconCmdCopy = 262,
    kIconCmdPaste = 263,
    kIconCmdForbid = 264,
    kIconCmdAllow = 267,
    kIconCmdDelete = 271,
    kIconCmdFind = 273,
    kIconCmdAddGroup = 279,
    kIconCmdEditRoot = 280,
    kIconCmdEditRootToo = 281,
    kIconCmdEditGroup = 282,
    kIconCmdView = 283,
    kIconCmdConfigure = 289,
    kIconCmdEditDevice = 294,
    kIconCmdViewFirst = 295,
    kIconCmdAddDevice = 296,
    kIconCmdAddAlert = 297,
    kIconCmdSortNumber = 303,
    kIconCmdSortName = 304,
    kIconCmdSortType = 305,
    kIconCmdSortCustom = 306,
    kIconCmdRefresh = 309,
    kIconCmdNothing = 344,
    kIconCmdExcelImport = 345,
};

constexpr int kIconPastePosition = 5;
constexpr int kIconBackgroundText = 33826;

constexpr const char* kIconRootBar = "TOOL_SE";
constexpr const char* kIconGroupBar = "TOOL_MONITOR_GROUP";
constexpr const char* kIconGroupItemBar = "TOOL_GROUP_OPERATE";
constexpr const char* kIconDeviceItemBar = "TOOL_DEVICE_OPERATE";
constexpr const char* kIconMixedBar = "TOOL_GROUPDEVICE_MENU";

bool IsIconGroupKind(const TreeData* node) {
    return node != nullptr &&
           (node->m_nType == TreeData::kKindGroup || node->m_nType == TreeData::kKindTopGroup);
}
bool IsIconDeviceKind(const TreeData* node) {
    return node != nullptr && node->m_nType == TreeData::kKindDevice;
}

std::string IconText(int id) { return NodeText(id); }
std::string NameOf(const TreeData* node) { return node->GetName().str(); }
std::string LargeIconKey(TreeData* node) {
    return GetEntityIconKey(node, true, false, false).str();
}

int CompareNodesByKindAndSerial(LPARAM a, LPARAM b) {
    return CompareByKindAndSerial(reinterpret_cast<const TreeData*>(a),
                                  reinterpret_cast<const TreeData*>(b));
}

void SelectIconObject(TreeData* node) {
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
        SetSelectedObject(app->GetDataDocument(), node);
}

std::string DeviceTypeLabel(const TreeData* node) {
    CCommObj* object = FindNodeObject(node);
    if (object == nullptr) return std::string();
    return CPluginLabelCache::LookupText(GetDataHost().GetPluginLabelCache(),
                                         NodeObjectProperty(*object, "zqdevicetype"));
}

}  // namespace

BEGIN_MESSAGE_MAP(CHqIconListView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CHqIconListView::kShowGroup, OnShowGroupMessage)
ON_MESSAGE(CHqIconListView::kNodeStateChanged, OnNodeStateChanged)
ON_MESSAGE(CHqIconListView::kRefreshItems, OnRefreshItems)
ON_MESSAGE(CHqIconListView::kNodeChanged, OnNodeChanged)
ON_MESSAGE(CHqIconListView::kNodeAdded, OnNodeAdded)
ON_MESSAGE(CHqIconListView::kNodeRemoved, OnNodeRemoved)
ON_MESSAGE(CHqIconListView::kSelectNode, OnSelectNode)
END_MESSAGE_MAP()

CHqIconListView::CHqIconListView() {
    m_hooks.askYesNo = [](const std::string& text, const std::string& caption) {
        return ShowNoticeBox(text, caption, kYesNoQuestion) == kAnswerYes;
    };
    m_hooks.notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
}

CHqIconListView::~CHqIconListView() {
    if (m_pFindDlg && ::IsWindow(m_pFindDlg->m_hWnd)) m_pFindDlg->DestroyWindow();
    // A menu still open would go on showing the device rows freed here.
    if (m_pMenu) m_pMenu->DestroyMenuWindow();
    if (m_pDeviceMenu != nullptr) FreeDSMenuItem(m_pDeviceMenu);
}

BOOL CHqIconListView::Create(CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id);
}

// ---- Window ----

int CHqIconListView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CDSImgListCtrl::RegisterDSImgListCtrlClass();
    CRect client;
    GetClientRect(&client);
    m_grid.Create("ClassDSImgListCtrl", "",
                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CDSImgListCtrl::kToolTipStyle, client,
                  this, kGridId);
    return 0;
}

void CHqIconListView::OnSize(UINT, int cx, int cy) {
    if (cx > 0 && cy > 0 && ::IsWindow(m_grid.m_hWnd)) m_grid.MoveWindow(0, 0, cx, cy, TRUE);
}

void CHqIconListView::OnPaint() { PaintBackground(); }

BOOL CHqIconListView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqIconListView::PaintBackground() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int width, int height) {
        buffer.FillRect(RECT{0, 0, width, height}, 0xFFFFFFFF);
        HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_SMALL"));
        buffer.m_clrText = frame_skin::Colour("MAINMENU_TEXT", 0xFF202020);
        const std::string text = IconText(kIconBackgroundText);
        RECT rect{3, 15, 120, 30};
        buffer.DrawText(text.c_str(), -1, &rect, DT_RIGHT | DT_SINGLELINE, FALSE);
        buffer.SelectFont(oldFont);
    });
}

// ---- Items and their index ----

std::vector<TreeData*> CHqIconListView::ItemNodes() const {
    std::vector<TreeData*> nodes;
    for (int i = 0; i < m_grid.GetItemCount(); ++i)
        nodes.push_back(static_cast<TreeData*>(m_grid.GetItemData(i)));
    return nodes;
}

int CHqIconListView::ItemOf(const TreeData* node) const {
    const auto found = m_index.find(node);
    return found == m_index.end() || found->second.empty() ? -1 : found->second.front();
}

void CHqIconListView::RebuildIndex() {
    m_index.clear();
    for (int i = 0; i < m_grid.GetItemCount(); ++i)
        m_index[static_cast<const TreeData*>(m_grid.GetItemData(i))].push_back(i);
}

void CHqIconListView::AppendItem(TreeData* node, int tag) {
    const std::string name = NameOf(node);
    const std::string key = LargeIconKey(node);
    m_grid.AddItem(tag, name.c_str(), name.c_str(), key.c_str(), node);
    m_index[node].push_back(m_grid.GetItemCount() - 1);
}

void CHqIconListView::DeleteItemAt(int index) {
    m_grid.DeleteItem(index);
    RebuildIndex();
}

void CHqIconListView::ClearItems() {
    m_grid.DeleteAllItems();
    m_index.clear();
}

void CHqIconListView::RefreshItem(int index, bool repaint) {
    auto* node = static_cast<TreeData*>(m_grid.GetItemData(index));
    DSImgListItem* item = m_grid.GetItem(index);
    if (node == nullptr || item == nullptr) return;
    item->strCaption = NameOf(node);
    m_grid.SetItemImageKey(index, LargeIconKey(node).c_str());
    // Repainted with the next paint, so a burst of notices paints the grid once.
    if (repaint) m_grid.Invalidate();
}

void CHqIconListView::OnShowGroup(TreeData* node) {
    if (node == nullptr || node == m_pGroup) return;
    m_pGroup = node;
    UpdateMenuStates(kIconGroupBar, node, {});
    LoadGroupItems();
}

void CHqIconListView::LoadGroupItems() {
    if (!IsIconGroupKind(m_pGroup) || m_pGroup->m_nFillState.load() != 2) return;
    if (!::IsWindow(m_grid.m_hWnd)) return;
    ClearItems();
    const int redraw = m_grid.m_bRedrawOnAdd;
    m_grid.m_bRedrawOnAdd = 0;
    std::list<TreeData*> children;
    TreeData::CopyChildren(m_pGroup, children);
    for (TreeData* child : children)
        if (child != nullptr) AppendItem(child, kLoadedTag);
    m_grid.m_bRedrawOnAdd = redraw;
    m_grid.Relayout();
    m_grid.SelectItem(-1);
    m_grid.Invalidate();
}

// ---- Notices of the tree ----

LRESULT CHqIconListView::OnShowGroupMessage(WPARAM, LPARAM lParam) {
    OnShowGroup(reinterpret_cast<TreeData*>(lParam));
    return 0;
}

LRESULT CHqIconListView::OnNodeStateChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || node->m_pParent == nullptr || node->m_pParent != CurrentNode()) return 0;
    const auto found = m_index.find(node);
    if (found != m_index.end())
        for (int index : found->second) RefreshItem(index, true);
    UpdateMenuStates(kIconGroupBar, node, {});
    return 1;
}

LRESULT CHqIconListView::OnRefreshItems(WPARAM, LPARAM) {
    for (int i = 0; i < m_grid.GetItemCount(); ++i) RefreshItem(i, false);
    return 0;
}

LRESULT CHqIconListView::OnNodeChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || !::IsWindow(m_grid.m_hWnd) || m_pGroup == nullptr ||
        node->m_pParent != m_pGroup)
        return 0;
    const int index = ItemOf(node);
    if (index >= 0) RefreshItem(index, false);
    if (IsWindowVisible()) m_grid.Invalidate();
    return 1;
}

LRESULT CHqIconListView::OnNodeAdded(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || !::IsWindow(m_grid.m_hWnd) || node->m_nType < TreeData::kKindDevice ||
        m_pGroup == nullptr || node->m_pParent != m_pGroup)
        return 0;
    const std::string id = node->GetId().str();
    for (int i = 0; i < m_grid.GetItemCount(); ++i) {
        const auto* shown = static_cast<const TreeData*>(m_grid.GetItemData(i));
        if (shown == nullptr || shown->GetId().str() != id) continue;
        const std::string key = LargeIconKey(node);
        if (m_grid.GetItemImageKey(i) != key) m_grid.SetItemImageKey(i, key.c_str());
        m_grid.Invalidate();
        return 1;
    }
    const int redraw = m_grid.m_bRedrawOnAdd;
    m_grid.m_bRedrawOnAdd = IsWindowVisible() ? 1 : 0;
    AppendItem(node, kAddedTag);
    m_grid.m_bRedrawOnAdd = redraw;
    return 1;
}

LRESULT CHqIconListView::OnNodeRemoved(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || !::IsWindow(m_grid.m_hWnd) || m_pGroup == nullptr ||
        node->m_pParent != m_pGroup)
        return 0;
    if (m_pMenuNode == node) m_pMenuNode = nullptr;
    const int index = ItemOf(node);
    if (index >= 0) DeleteItemAt(index);
    if (IsWindowVisible()) m_grid.Invalidate();
    return 1;
}

LRESULT CHqIconListView::OnSelectNode(WPARAM, LPARAM lParam) {
    if (!IsWindowVisible()) return 1;
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr) return 0;
    const int index = ItemOf(node);
    if (index >= 0) {
        m_grid.SelectItem(-1);
        m_grid.SelectItem(index);
        m_grid.Invalidate();
    }
    return 0;
}

// ---- Notifications of the grid ----

BOOL CHqIconListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->hwndFrom != m_grid.m_hWnd || !IsWindowVisible())
        return CWnd::OnNotify(wParam, lParam, result);
    const auto& info = *reinterpret_cast<const NMDSIMGLIST*>(lParam);
    switch (header->code) {
        case 1:
        case 2:
        case 3:
        case 14:
            if (info.nCurrent < 0 && CurrentNode() == nullptr) {
                SelectIconObject(nullptr);
                return TRUE;
            }
            UpdateToolbar(info);
            break;
        case CDSImgListCtrl::kNotifyOpen:
            OpenItem(info);
            break;
        case CDSImgListCtrl::kNotifyRightUp:
            ShowPopupMenu(info);
            break;
        default:
            break;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

void CHqIconListView::ShowBar(const char* key) {
    ToolBarData data;
    data.sourceCode = kWindowCode;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, 6);
}

// The bar of the shown group on empty space, its rights applied and paste enabled by the
// clipboard; null without a current node.
const char* CHqIconListView::GroupBarKey() {
    TreeData* current = CurrentNode();
    if (current == nullptr) return nullptr;
    const char* key = kIconRootBar;
    if (current->m_nType != TreeData::kKindTopGroup) {
        key = kIconGroupBar;
        ApplyCommandBarRights(key, current);
    }
    EnableBarPositions(key, {kIconPastePosition}, !GetNodeClipboard().IsEmpty());
    return key;
}

void CHqIconListView::UpdateToolbar(const NMDSIMGLIST& info) {
    if (info.nCurrent < 0) {
        SelectIconObject(nullptr);
        if (const char* key = GroupBarKey()) ShowBar(key);
        return;
    }
    auto* node = static_cast<TreeData*>(m_grid.GetItemData(info.nCurrent));
    if (node == nullptr) return;
    SelectIconObject(node);
    const std::vector<TreeData*> selection = Selection();
    const char* key = IsMixedSelection(selection)              ? kIconMixedBar
                      : node->m_nType == TreeData::kKindGroup  ? kIconGroupItemBar
                      : node->m_nType == TreeData::kKindDevice ? kIconDeviceItemBar
                                                               : nullptr;
    if (key == nullptr) return;
    ApplyCommandBarRights(key, node);
    ShowBar(key);
    UpdateMenuStates(key, node, selection);
}

void CHqIconListView::OpenItem(const NMDSIMGLIST& info) {
    if (info.nCurrent >= 0)
        OpenGroupChild(static_cast<TreeData*>(m_grid.GetItemData(info.nCurrent)));
}

void CHqIconListView::ShowPopupMenu(const NMDSIMGLIST& info) {
    if (!m_pMenu) m_pMenu = std::make_unique<CCustomMenu>();
    if (info.nHover < 0) {
        SelectIconObject(nullptr);
        m_pMenuNode = nullptr;
        TreeData* current = CurrentNode();
        if (current == nullptr) return;
        const char* key = GroupBarKey();
        if (key == kIconGroupBar) UpdateMenuStates(kIconGroupBar, current, {});
        m_pMenu->CreateIfNeeded();
        m_pMenu->LoadMenu(key);
        m_pMenu->TrackPopupMenu(0, info.pt.x, info.pt.y, this);
        return;
    }
    if (info.nCurrent < 0 || info.nCurrent >= m_grid.GetItemCount()) return;
    auto* node = static_cast<TreeData*>(m_grid.GetItemData(info.nCurrent));
    if (node == nullptr) return;
    m_pMenuNode = node;
    SelectIconObject(node);
    const std::vector<TreeData*> selection = Selection();
    m_pMenu->CreateIfNeeded();
    if (IsMixedSelection(selection) || node->m_nType == TreeData::kKindGroup) {
        const char* key = IsMixedSelection(selection) ? kIconMixedBar : kIconGroupItemBar;
        ApplyCommandBarRights(key, node);
        UpdateMenuStates(key, node, selection);
        m_pMenu->LoadMenu(key);
    } else if (IsIconDeviceKind(node)) {
        if (m_pDeviceMenu != nullptr) FreeDSMenuItem(m_pDeviceMenu);
        m_pDeviceMenu = BuildDeviceMenu(node, selection);
        m_pMenu->SetMenuItem(m_pDeviceMenu);
    } else {
        return;
    }
    m_pMenu->TrackPopupMenu(0, info.pt.x, info.pt.y, this);
}

// ---- Commands ----

std::vector<TreeData*> CHqIconListView::Selection() const {
    std::vector<TreeData*> nodes;
    POSITION position = m_grid.GetFirstSelectedItemPosition();
    while (position != nullptr) {
        const int index = m_grid.GetNextSelectedItem(position);
        if (auto* node = static_cast<TreeData*>(m_grid.GetItemData(index))) nodes.push_back(node);
    }
    return nodes;
}

TreeData* CHqIconListView::CurrentItemNode() const {
    const int current = m_grid.GetCurrentItem();
    return current >= 0 ? static_cast<TreeData*>(m_grid.GetItemData(current)) : nullptr;
}

bool CHqIconListView::Ask(const std::string& text, int caption) {
    return m_hooks.askYesNo && m_hooks.askYesNo(text, IconText(caption));
}

void CHqIconListView::Notice(const std::string& text) {
    if (m_hooks.notice) m_hooks.notice(text);
}

BOOL CHqIconListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam != 0 || !IsWindowVisible()) return CWnd::OnCommand(wParam, lParam);
    const std::vector<TreeData*> selection = Selection();
    TreeData* item = CurrentItemNode();
    switch (LOWORD(wParam)) {
        case kIconCmdTest:
            TestSelectedMonitors(selection, 3);
            break;
        case kIconCmdCut:
            CutOrCopy(selection, true);
            break;
        case kIconCmdCopy:
            CutOrCopy(selection, false);
            break;
        case kIconCmdPaste:
            Paste();
            break;
        case kIconCmdForbid:
            ForbidSelection(CommandSeams(), selection, CurrentNode());
            break;
        case kIconCmdAllow:
            AllowSelection(CommandSeams(), selection, CurrentNode());
            break;
        case kIconCmdDelete:
            DeleteSelection(CommandSeams(), selection);
            break;
        case kIconCmdFind:
            Find();
            break;
        case kIconCmdAddGroup:
            if (CurrentNode() != nullptr)
                PostToViewCode(kIconTreeCode, kAddGroup, 0,
                               reinterpret_cast<LPARAM>(CurrentNode()));
            break;
        case kIconCmdEditRoot:
        case kIconCmdEditRootToo:
            if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
                EditWithGroupRights(app->GetDataDocument().GetRootNode());
            break;
        case kIconCmdEditGroup:
            EditWithGroupRights(item != nullptr ? item : CurrentNode());
            break;
        case kIconCmdView:
            if (item != nullptr)
                PostToViewCode(kIconTreeCode, kOpenProperties, 1, reinterpret_cast<LPARAM>(item));
            break;
        case kIconCmdConfigure:
            if (item != nullptr) {
                SetCurrentNode(item);
                PostToViewCode(kIconTreeCode, kConfigureDevice, 0, reinterpret_cast<LPARAM>(item));
            }
            break;
        case kIconCmdEditDevice:
            EditDevice(item);
            break;
        case kIconCmdViewFirst:
            if (!selection.empty())
                PostToViewCode(kIconTreeCode, kOpenProperties, 1,
                               reinterpret_cast<LPARAM>(selection.front()));
            break;
        case kIconCmdAddDevice:
            if (CurrentNode() != nullptr)
                PostToViewCode(kIconTreeCode, kAddDevice, 0,
                               reinterpret_cast<LPARAM>(CurrentNode()));
            break;
        case kIconCmdAddAlert:
            if (item != nullptr)
                PostToViewCode(kIconAlertRulesCode, kAddAlert, kIconCmdAddAlert,
                               reinterpret_cast<LPARAM>(item));
            break;
        case kIconCmdSortNumber:
            m_grid.SortItems(CompareNodesByKindAndSerial);
            RebuildIndex();
            break;
        case kIconCmdSortName:
            SortByName();
            break;
        case kIconCmdSortType:
            SortByType();
            break;
        case kIconCmdSortCustom:
            SortCustom();
            break;
        case kIconCmdRefresh:
            Refresh();
            break;
        case kIconCmdExcelImport: {
            ExcelImportRequest request;
            if (CurrentNode() != nullptr) request.id = CurrentNode()->GetId().str();
            RunDialog(m_hWnd, request);
            break;
        }
        case kIconCmdNothing:
        default:
            break;
    }
    return CWnd::OnCommand(wParam, lParam);
}

GroupNodeCommandSeams CHqIconListView::CommandSeams() {
    GroupNodeCommandSeams seams;
    seams.ask = [this](const std::string& text, int caption) { return Ask(text, caption); };
    seams.notice = [this](const std::string& text) { Notice(text); };
    seams.showGroup = [this](TreeData* group) { OnShowGroup(group); };
    seams.resetBar = [this] { ResetToolbar(); };
    seams.updateMenuStates = [this](TreeData* node) { UpdateMenuStates("", node, Selection()); };
    return seams;
}

void CHqIconListView::CutOrCopy(const std::vector<TreeData*>& selection, bool cut) {
    if (selection.empty()) return;
    std::list<TreeData*> nodes(selection.begin(), selection.end());
    CNodeClipboard& clipboard = GetNodeClipboard();
    if (cut)
        clipboard.Cut(std::move(nodes));
    else
        clipboard.Copy(std::move(nodes));
}

void CHqIconListView::Paste() { PasteIntoGroup(CommandSeams(), CurrentNode()); }

void CHqIconListView::ResetToolbar() {
    SelectIconObject(nullptr);
    if (const char* key = GroupBarKey()) {
        ShowBar(key);
        m_grid.SelectItem(-1);
        m_grid.Invalidate();
    }
}

void CHqIconListView::Find() {
    if (!m_pFindDlg) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        auto dialog =
            std::make_unique<HqFindDlg>(app != nullptr ? &app->GetDataDocument() : nullptr);
        if (!dialog->CreateFind(this)) return;
        m_pFindDlg = std::move(dialog);
    }
    m_pFindDlg->SetStartNode(m_pMenuNode != nullptr ? m_pMenuNode : CurrentNode());
    m_pFindDlg->ShowWindow(SW_SHOW);
}

void CHqIconListView::EditWithGroupRights(TreeData* node) {
    if (node == nullptr) return;
    const std::string id = node->GetId().str();
    const int readOnly = CanOperateGroup(id) ? 0 : CanViewGroup(id) ? 1 : -1;
    if (readOnly >= 0)
        PostToViewCode(kIconTreeCode, kOpenProperties, readOnly, reinterpret_cast<LPARAM>(node));
}

void CHqIconListView::EditDevice(TreeData* node) {
    if (node == nullptr) return;
    const std::string id = node->GetId().str();
    const int readOnly = CanOperateObject(id) ? 0 : CanViewObject(id) ? 1 : -1;
    if (readOnly >= 0)
        PostToViewCode(kIconTreeCode, kOpenProperties, readOnly, reinterpret_cast<LPARAM>(node));
}

void CHqIconListView::Reorder(const std::vector<TreeData*>& order) {
    std::vector<DSImgListItem> items;
    for (TreeData* node : order) {
        const int index = ItemOf(node);
        if (index >= 0 && m_grid.GetItem(index) != nullptr) items.push_back(*m_grid.GetItem(index));
    }
    if (items.size() != static_cast<std::size_t>(m_grid.GetItemCount())) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].bSelected = 0;
        m_grid.SetItemFromRecord(static_cast<int>(i), items[i]);
    }
    RebuildIndex();
    m_grid.Invalidate();
}

void CHqIconListView::SortByName() {
    std::vector<TreeData*> nodes = ItemNodes();
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const TreeData* a, const TreeData* b) { return NameOf(a) < NameOf(b); });
    Reorder(nodes);
}

void CHqIconListView::SortByType() {
    std::vector<TreeData*> nodes = ItemNodes();
    std::map<const TreeData*, std::string> labels;
    for (TreeData* node : nodes)
        if (IsIconDeviceKind(node)) labels[node] = DeviceTypeLabel(node);
    std::stable_sort(nodes.begin(), nodes.end(), [&labels](const TreeData* a, const TreeData* b) {
        if (a->m_nType != b->m_nType) return a->m_nType > b->m_nType;
        if (!IsIconDeviceKind(a)) return false;
        return labels[a] < labels[b];
    });
    Reorder(nodes);
}

void CHqIconListView::SortCustom() {
    ObjectOrderRequest request;
    const std::vector<TreeData*> nodes = ItemNodes();
    for (TreeData* node : nodes) {
        PropertyValue entry;
        entry.m_strText = NameOf(node);
        entry.m_strValue = node->GetId().str();
        request.entries.push_back(entry);
    }
    if (RunDialog(m_hWnd, request) != IDOK) return;
    std::map<std::string, std::size_t> place;
    for (std::size_t i = 0; i < request.entries.size(); ++i)
        place.emplace(std::string(request.entries[i].m_strValue), i);
    std::vector<TreeData*> ordered = nodes;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&place](const TreeData* a, const TreeData* b) {
                         const auto pa = place.find(a->GetId().str());
                         const auto pb = place.find(b->GetId().str());
                         const std::size_t ia = pa != place.end() ? pa->second : place.size();
                         const std::size_t ib = pb != place.end() ? pb->second : place.size();
                         return ia < ib;
                     });
    Reorder(ordered);
}

void CHqIconListView::Refresh() {
    TreeData* node = CurrentItemNode();
    if (node == nullptr) node = m_pGroup;
    if (node != nullptr && node->m_nType != TreeData::kKindMonitor)
        StartLogServerThread(node->GetId());
    LoadGroupItems();
}

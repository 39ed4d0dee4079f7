#include "console/maps/auto_topo_list_view.h"

#include <algorithm>

#include "console/controls/menu_data.h"
#include "console/core/hq_base_app.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/custom_menu.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly_group.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr DWORD kTopoListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr const char* kTopoMapIcon = "NETTOPO_ROOT";
constexpr const char* kTopoGroupIcon = "FOLDER_S_GREEN";

std::string TopoListText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

bool IsTopoRowKind(int kind) {
    return kind == CMenuData::kTopologyGroup || kind == CMenuData::kTopologyMap;
}

}  // namespace

IMPLEMENT_DYNAMIC(CAutoTopoListView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CAutoTopoListView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_MESSAGE(CAutoTopoListView::kShowListMessage, OnShowList)
ON_MESSAGE(CAutoTopoListView::kRemoveRowMessage, OnRemoveRow)
ON_MESSAGE(CAutoTopoListView::kRefreshLabelMessage, OnRefreshLabel)
ON_MESSAGE(CAutoTopoListView::kObjectDeletedMessage, OnObjectDeleted)
ON_MESSAGE(CAutoTopoListView::kGroupAddedMessage, OnGroupAdded)
END_MESSAGE_MAP()

CAutoTopoListView::CAutoTopoListView()
    : m_topLevel([] {
          std::vector<CTopoTree*> nodes;
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          CTopoTree* root = app != nullptr ? GetDocumentTopoTree(app->GetDataDocument()) : nullptr;
          if (root != nullptr)
              for (const std::unique_ptr<CTopoTree>& child : root->m_children)
                  nodes.push_back(child.get());
          return nodes;
      }) {}

CAutoTopoListView::~CAutoTopoListView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CAutoTopoListView::Make() {
    return std::make_unique<CAutoTopoListView>();
}

int CAutoTopoListView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kTopoListStyle, CRect(0, 0, 0, 0), this, kListId)) return -1;
    m_list.InsertColumn(0, TopoListText(kNameColumnText).c_str(), LVCFMT_LEFT, 300);
    m_list.InsertColumn(1, TopoListText(kKindColumnText).c_str(), LVCFMT_LEFT, 600);
    m_list.EnableColumnSort(0);
    m_list.EnableColumnSort(1);
    // The centre frame makes the page when it first shows it: the top level the tree asked for
    // (2163 with 0) before then found no window, so the page starts with it.
    ListTopLevel();
    m_list.Relayout();
    return 0;
}

void CAutoTopoListView::ListTopLevel() {
    if (!m_topLevel) return;
    for (CTopoTree* node : m_topLevel())
        if (node != nullptr && node->m_pMap != nullptr)
            AttachMapRowData(node->m_pMap.get(), node, false);
}

void CAutoTopoListView::OnSize(UINT nType, int cx, int cy) {
    CHqCenterChildView::OnSize(nType, cx, cy);
    if (m_list.m_hWnd == nullptr) return;
    m_list.MoveWindow(1, 30, std::max(0, cx - 2), std::max(0, cy - 31));
    m_list.ShowWindow(SW_SHOW);
}

CMenuData* CAutoTopoListView::RowData(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CMenuData*>(m_list.GetItemData(row));
}

void CAutoTopoListView::AppendRow(std::unique_ptr<CMenuData> data, CTopoly* map,
                                  const std::string& text, const char* icon,
                                  const std::string& kind) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), text.c_str());
    if (row < 0) return;
    m_list.SetCellString(row, 0, icon);
    if (DSListItemData* cell = m_list.GetCell(row, 0)) cell->m_bImageShown = 1;
    m_list.SetItemText(row, 1, kind.c_str());
    m_list.SetCellSortValue(row, 0, vorn::VariableData(text.c_str()));
    m_list.SetCellSortValue(row, 1, vorn::VariableData(kind.c_str()));
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(data.get()));
    m_rows.push_back({std::move(data), map});
}

void CAutoTopoListView::AttachMapRowData(CTopoly* map, void* object, bool inGroup) {
    if (map == nullptr) return;
    AppendRow(
        std::make_unique<CMenuData>(CMenuData::kTopologyMap, CString(map->m_strId.c_str()), object),
        map, map->m_strLabel, kTopoMapIcon, inGroup ? TopoListText(kGroupMapText) : std::string());
}

void CAutoTopoListView::DeleteRowAt(int row) {
    CMenuData* data = RowData(row);
    m_list.DeleteItem(row);
    std::erase_if(m_rows, [data](const Row& kept) { return kept.data.get() == data; });
}

int CAutoTopoListView::FindRowById(const CString& id) {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (CMenuData* data = RowData(row);
            data != nullptr && IsTopoRowKind(data->kind) && data->text == id)
            return row;
    return -1;
}

void CAutoTopoListView::ShowTools(const char* key) {
    ToolBarData data;
    data.sourceCode = 11;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kPageCode);
}

LRESULT CAutoTopoListView::SendToTree(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND tree = GetViewWindow(kViewsTreeCode);
    return tree != nullptr ? ::SendMessage(tree, message, wParam, lParam) : 0;
}

LRESULT CAutoTopoListView::OnShowList(WPARAM wParam, LPARAM) {
    m_pShownGroup = reinterpret_cast<CTopolyGroup*>(wParam);
    m_list.DeleteAllItems();
    m_rows.clear();
    HWND self = m_hWnd;
    if (m_pShownGroup != nullptr) {
        for (const std::unique_ptr<CTopoly>& map : m_pShownGroup->m_maps)
            AttachMapRowData(map.get(), map.get(), true);
        ShowTools(kGroupMapTools);
    } else {
        ListTopLevel();
        ShowTools(kRootTools);
    }
    if (!::IsWindow(self)) return 0;
    m_list.Relayout();
    m_list.Invalidate(FALSE);
    return 0;
}

LRESULT CAutoTopoListView::OnGroupAdded(WPARAM wParam, LPARAM) {
    const auto* record = reinterpret_cast<const CMenuData*>(wParam);
    if (!IsWindowVisible() || m_pShownGroup != nullptr || record == nullptr ||
        record->object == nullptr)
        return 0;
    const auto* group = static_cast<const CTopolyGroup*>(record->object);
    AppendRow(std::make_unique<CMenuData>(record->kind, record->text, record->object), nullptr,
              group->m_strName, kTopoGroupIcon, TopoListText(kGroupText));
    m_list.Invalidate(FALSE);
    return 0;
}

LRESULT CAutoTopoListView::OnRemoveRow(WPARAM wParam, LPARAM) {
    const auto* record = reinterpret_cast<const CMenuData*>(wParam);
    if (record == nullptr) return 0;
    if (const int row = FindRowById(record->text); row >= 0) {
        DeleteRowAt(row);
        m_list.Invalidate(FALSE);
    }
    return 0;
}

LRESULT CAutoTopoListView::OnRefreshLabel(WPARAM wParam, LPARAM) {
    const auto* record = reinterpret_cast<const CMenuData*>(wParam);
    if (!IsWindowVisible() || record == nullptr) return 0;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CMenuData* data = RowData(row);
        const auto kept = std::find_if(m_rows.begin(), m_rows.end(),
                                       [data](const Row& r) { return r.data.get() == data; });
        if (kept == m_rows.end() || kept->map == nullptr ||
            kept->map->m_strId != record->text.str())
            continue;
        m_list.SetItemText(row, 0, kept->map->m_strLabel.c_str());
        m_list.SetCellSortValue(row, 0, vorn::VariableData(kept->map->m_strLabel.c_str()));
        m_list.Invalidate(FALSE);
        break;
    }
    return 0;
}

LRESULT CAutoTopoListView::OnObjectDeleted(WPARAM wParam, LPARAM) {
    const auto* record = reinterpret_cast<const CMenuData*>(wParam);
    if (record == nullptr) return 0;
    if (record->object != nullptr && record->object == m_pShownGroup) {
        HWND self = m_hWnd;
        SendMessage(kShowListMessage, 0, 0);
        if (!::IsWindow(self)) return 0;
        const std::string title = TopoListText(kTopLevelTitle);
        ShowPageData page{kPageCode, kPageCode, title.c_str(), nullptr};
        FireViewEvent(&page, kViewEventShowPage, m_hWnd, kPageCode);
        return 0;
    }
    // Only the row goes: the object belongs to the sender, which frees it.
    if (const int row = FindRowById(record->text); row >= 0) {
        DeleteRowAt(row);
        m_list.Invalidate(FALSE);
    }
    return 0;
}

const char* CAutoTopoListView::ToolSetNow() {
    if (m_pShownGroup != nullptr) return kGroupMapTools;
    if (CMenuData* data = RowData(m_list.GetSelectedIndex()))
        return data->kind == CMenuData::kTopologyGroup ? kGroupTools : kMapTools;
    return kRootTools;
}

void CAutoTopoListView::OnShowWindow(BOOL bShow, UINT nStatus) {
    CHqCenterChildView::OnShowWindow(bShow, nStatus);
    if (bShow)
        ShowTools(ToolSetNow());
    else
        SendToTree(kHiddenMessage, reinterpret_cast<WPARAM>(m_pShownGroup), 0);
}

void CAutoTopoListView::OnListDblClk(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return;
    CMenuData* data = RowData(row);
    if (data == nullptr) {
        const std::string title = TopoListText(kGisTitle);
        ShowPageData page{kEditorPage, kGisPage, title.c_str(), nullptr};
        HWND self = m_hWnd;
        FireViewEvent(&page, kViewEventShowPage, m_hWnd, kPageCode);
        if (!::IsWindow(self)) return;
        if (HWND gis = GetViewWindow(kGisPage)) ::PostMessage(gis, kRefreshGisMessage, 0, 0);
        return;
    }
    if (data->kind == CMenuData::kTopologyMap) {
        const auto kept = std::find_if(m_rows.begin(), m_rows.end(),
                                       [data](const Row& r) { return r.data.get() == data; });
        const std::string id = data->text.str();
        ShowPageData page{kEditorPage, kEditorPage, id.c_str(),
                          kept != m_rows.end() ? kept->map : nullptr};
        FireViewEvent(&page, kViewEventShowPage, m_hWnd, kPageCode);
    } else if (data->kind == CMenuData::kTopologyGroup) {
        auto* group = static_cast<CTopolyGroup*>(data->object);
        if (group == nullptr) return;
        m_pShownGroup = group;
        SetTitleText(group->m_strName.c_str());
        SendMessage(kShowListMessage, reinterpret_cast<WPARAM>(group), 0);
    }
}

DSMenuItem* CAutoTopoListView::BuildMenu() {
    const int selected = m_list.GetSelectedCount();
    if (selected <= 0) return nullptr;
    UINT command = kDeleteCommand;
    unsigned text = kDeleteText;
    if (selected == 1) {
        CMenuData* data = RowData(m_list.GetSelectedIndex());
        if (data == nullptr || !IsTopoRowKind(data->kind)) return nullptr;
        command = kEditCommand;
        text = data->kind == CMenuData::kTopologyGroup ? kEditGroupText : kEditMapText;
    }
    DSMenuItem* root = CreateDSMenuItem(0, 1, 0, "TOOL_ALLDEVICE_VIEW", nullptr, nullptr);
    if (root == nullptr) return nullptr;
    const std::string shown = TopoListText(text);
    AppendDSMenuSubItem(root, CreateDSMenuItem(static_cast<int>(command), 16, 0, shown.c_str(),
                                               shown.c_str(), nullptr));
    return root;
}

void CAutoTopoListView::OnListRightClick(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return;
    POINT at{};
    ::GetCursorPos(&at);
    DSMenuItem* items = BuildMenu();
    if (items == nullptr) return;
    CCustomMenu menu;
    if (!menu.Create()) {
        FreeDSMenuItem(items);
        return;
    }
    menu.SetMenuItem(items, true);
    menu.TrackPopupMenu(0, at.x, at.y, this);
}

void CAutoTopoListView::OnListClick() {
    CMenuData* data = RowData(m_list.GetSelectedIndex());
    HWND self = m_hWnd;
    if (GetViewWindow(kViewsTreeCode) != nullptr) {
        SendToTree(kSelectMessage, reinterpret_cast<WPARAM>(data), 0);
        if (!::IsWindow(self)) return;
    }
    if (m_pShownGroup == nullptr && data != nullptr)
        ShowTools(data->kind == CMenuData::kTopologyGroup ? kGroupTools : kMapTools);
}

void CAutoTopoListView::OnEdit() {
    if (CMenuData* data = RowData(m_list.GetSelectedIndex()))
        SendToTree(kEditMessage, reinterpret_cast<WPARAM>(data), 0);
}

void CAutoTopoListView::OnDelete() {
    std::vector<CMenuData*> entries;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr)
        if (CMenuData* data = RowData(m_list.GetNextSelectedItem(position)))
            entries.push_back(data);
    if (!entries.empty()) SendToTree(kDeleteMessage, reinterpret_cast<WPARAM>(&entries), 0);
}

void CAutoTopoListView::OnCopy() {
    if (CMenuData* data = RowData(m_list.GetSelectedIndex()))
        SendToTree(kCopyMessage, reinterpret_cast<WPARAM>(data), 0);
}

BOOL CAutoTopoListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kListId) {
        const int row = reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
        HWND self = m_hWnd;
        switch (header->code) {
            case NM_DBLCLK:
                OnListDblClk(row);
                break;
            case NM_RCLICK:
                OnListRightClick(row);
                break;
            case NM_CLICK:
                OnListClick();
                break;
            default:
                break;
        }
        if (!::IsWindow(self)) return TRUE;
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, pResult);
}

BOOL CAutoTopoListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    HWND self = m_hWnd;
    switch (LOWORD(wParam)) {
        case kToolAdd:
            SendToTree(kAddMessage, 0, 0);
            break;
        case kEditCommand:
        case kToolEdit:
            OnEdit();
            break;
        case kDeleteCommand:
        case kToolDelete:
            OnDelete();
            break;
        case kToolCopy:
            OnCopy();
            break;
        case kToolDeviceSearch:
            SendToTree(kDeviceSearchMessage, 0, 0);
            break;
        case kToolLineSearch:
            SendToTree(kLineSearchMessage, 0, 0);
            break;
        default:
            break;
    }
    if (!::IsWindow(self)) return TRUE;
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

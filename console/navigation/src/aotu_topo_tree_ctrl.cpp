#include "console/navigation/aotu_topo_tree_ctrl.h"

#include "console/controls/adopting_window_class.h"
#include "console/controls/menu_data.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/frame/custom_menu.h"
#include "console/navigation/topo_map_source.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/controls/ds_window_classes.h"

namespace {

constexpr unsigned kTextRoot = 33772;
constexpr const char* kTopoImage = "NETTOPO_ROOT";
constexpr const char* kTopoMenuKey = "TOOL_ALLDEVICE_VIEW";
constexpr const char* kTopoGroupMenu = "TOPO_TOPOGROUP_L";
// The kinds of the menu entries.
constexpr int kTopoMenuPopup = 1;
constexpr int kTopoMenuCommand = 16;
constexpr int kTopoMenuSeparator = 256;
// Commands accepted without an action.
constexpr UINT kTopoIdleCommandFirst = 368;
constexpr UINT kTopoIdleCommandLast = 369;
// The captions no command bar shares.
constexpr unsigned kTextDeviceSearch = 33025;
constexpr unsigned kTextDiscovery = 32895;
constexpr unsigned kTextDiscoveryTip = 34803;
constexpr unsigned kTextStopSearch = 34309;
constexpr unsigned kTextSearchState = 34917;
constexpr unsigned kTextNewMap = 34432;
constexpr const char* kTextNewChildMap = "添加子拓扑";
constexpr unsigned kTextRenameMap = 33644;
constexpr unsigned kTextDeleteMap = 33520;
constexpr unsigned kTextCopyMap = 33272;
constexpr unsigned kTextPasteMap = 33645;

}  // namespace

BEGIN_MESSAGE_MAP(CAotuTopoTreeCtrl, CDSTreeCtrl)
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_MESSAGE(CAotuTopoTreeCtrl::kBuildItemsMessage, OnBuildItems)
ON_MESSAGE(CAotuTopoTreeCtrl::kSelectMapMessage, OnSelectMap)
ON_MESSAGE(CTopoSearchListener::kDeviceKnownMessage, OnDeviceKnown)
ON_MESSAGE(CTopoSearchListener::kDeviceNewMessage, OnDeviceNew)
ON_MESSAGE(CTopoSearchListener::kSearchFinishedMessage, OnSearchFinished)
ON_MESSAGE(CTopoSearchListener::kStatusTextMessage, OnSearchStatusText)
ON_MESSAGE(CTopoSearchListener::kSearchStateMessage, OnSearchState)
ON_MESSAGE(CTopoSearchListener::kSearchAbortedMessage, OnSearchAborted)
ON_MESSAGE(CTopoSearchListener::kListenerEndedMessage, OnListenerEnded)
ON_MESSAGE(CAotuTopoTreeCtrl::kStartListenerMessage, OnStartListener)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAotuTopoTreeCtrl::CAotuTopoTreeCtrl() = default;

CAotuTopoTreeCtrl::~CAotuTopoTreeCtrl() {
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CAotuTopoTreeCtrl::RegisterTreeClass() {
    // For the module the toolkit's classes are registered for, as the tree's own class.
    return controls::RegisterAdoptingClass(kClassName, &CDSTreeCtrl::AdoptProc, nullptr,
                                           skin::DSWindowClassInstance())
               ? TRUE
               : FALSE;
}

BOOL CAotuTopoTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!RegisterTreeClass()) return FALSE;
    return CWnd::Create(kClassName, "", style | WS_CLIPCHILDREN, rect, parent, id);
}

BOOL CAotuTopoTreeCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CDSTreeCtrl::PreCreateWindow(cs)) return FALSE;
    cs.lpszClass = kClassName;
    return TRUE;
}

void CAotuTopoTreeCtrl::UseDocument(CHqDataDocoment* document, const std::string& server) {
    m_pDocument = document;
    m_strServer = server;
}

unsigned CAotuTopoTreeCtrl::Notice(const std::string& text, int type, unsigned caption) {
    const std::string title = caption != 0 ? LoadText(caption) : std::string();
    if (m_showNotice) return m_showNotice(text, title, type);
    return ::ShowNoticeBox(text, title, type);
}

int CAotuTopoTreeCtrl::LoadFromCache() {
    return m_pDocument != nullptr ? LoadTopoMapsFromCache(*m_pDocument, m_strServer) : 0;
}

// ---- Items -----------------------------------------------------------------------------------

CAotuTopoTreeCtrl::Node* CAotuTopoTreeCtrl::ItemOfNode(void* node) const {
    const auto found = m_items.find(node);
    return found != m_items.end() ? found->second : nullptr;
}

CMenuData* CAotuTopoTreeCtrl::EntryOf(Node* item) const {
    const auto found = m_entries.find(item);
    return found != m_entries.end() ? found->second.get() : nullptr;
}

void* CAotuTopoTreeCtrl::NodeOf(Node* item) const {
    CMenuData* entry = EntryOf(item);
    return entry != nullptr && entry->kind == CMenuData::kTopologyMap ? entry->object : nullptr;
}

void CAotuTopoTreeCtrl::InsertMapItem(void* node, Node* parent) {
    TopoMapInfo info;
    if (!DescribeTopoMap(node, info)) return;
    auto entry =
        std::make_unique<CMenuData>(CMenuData::kTopologyMap, CString(info.id.c_str()), node);
    Node* item = InsertItem(info.label.c_str(), parent, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE,
                            0, info.label.c_str(), kTopoImage, 0, 0, entry.get());
    if (item == nullptr) return;
    m_entries[item] = std::move(entry);
    m_items[node] = item;
    InsertChildItems(node, item);
}

void CAotuTopoTreeCtrl::InsertChildItems(void* node, Node* parent) {
    for (void* child : TopoMapChildren(*m_pDocument, node)) InsertMapItem(child, parent);
}

void CAotuTopoTreeCtrl::ForgetItems(Node* item) {
    for (Node* child = item->pChild; child != nullptr; child = child->pNext) ForgetItems(child);
    if (void* node = NodeOf(item)) {
        m_items.erase(node);
        // The node goes with its item: nothing may point at it afterwards.
        if (m_pCopiedNode == node) m_pCopiedNode = nullptr;
        if (m_pMenuNode == node) m_pMenuNode = nullptr;
    }
    m_entries.erase(item);
}

void CAotuTopoTreeCtrl::BuildItems() {
    DeleteAllItems();
    m_entries.clear();
    m_items.clear();
    const std::string root = LoadText(kTextRoot);
    m_pRootItem = InsertItem(root.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                             root.c_str(), kTopoImage, 0, 0, nullptr);
    if (m_pRootItem == nullptr) return;
    if (m_pDocument != nullptr) InsertChildItems(nullptr, m_pRootItem);
    Expand(m_pRootItem, 2);
    Relayout();
}

void CAotuTopoTreeCtrl::Relayout() {
    RecalcLayout();
    Invalidate(FALSE);
}

void CAotuTopoTreeCtrl::AddMapNode(void* parent, void* node) {
    if (m_pRootItem == nullptr || node == nullptr) return;
    Node* parentItem = parent != nullptr ? ItemOfNode(parent) : nullptr;
    InsertMapItem(node, parentItem != nullptr ? parentItem : m_pRootItem);
    Relayout();
}

void CAotuTopoTreeCtrl::SelectMapItem(void* node) {
    if (node == nullptr || m_pRootItem == nullptr) return;
    Node* item = ItemOfNode(node);
    if (item == nullptr) return;
    for (Node* up = item->pParent; up != nullptr; up = up->pParent)
        if (!(up->dwState & DSTIS_EXPANDED)) Expand(up, 2);
    SelectItem(item);
}

LRESULT CAotuTopoTreeCtrl::OnBuildItems(WPARAM, LPARAM) {
    BuildItems();
    return 1;
}

LRESULT CAotuTopoTreeCtrl::OnSelectMap(WPARAM, LPARAM lParam) {
    SelectMapItem(reinterpret_cast<void*>(lParam));
    return 0;
}

void CAotuTopoTreeCtrl::SendToPage(int page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND window = GetViewWindow(page)) ::SendMessage(window, message, wParam, lParam);
}

// ---- Clicks ----------------------------------------------------------------------------------

void CAotuTopoTreeCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y);
    HWND self = m_hWnd;
    if (item != nullptr) {
        SelectItem(item);
        CMenuData* entry = EntryOf(item);
        if (item == m_pRootItem) {
            SendToPage(kMapListPage, kShowMapListMessage, 0, 0);
            const std::string title = LoadText(kTextRoot);
            ShowPageData data{kMapListPage, kMapListPage, title.c_str(), nullptr};
            FireViewEvent(&data, kViewEventShowPage, m_hWnd, 6);
        } else if (entry != nullptr && entry->kind == CMenuData::kTopologyMap) {
            TopoMapInfo info;
            if (DescribeTopoMap(entry->object, info)) {
                ShowPageData data{kMapEditorPage, kMapEditorPage, info.label.c_str(), info.map};
                FireViewEvent(&data, kViewEventShowPage, m_hWnd, 6);
            }
        } else if (entry != nullptr && entry->kind == CMenuData::kTopologyGroup &&
                   entry->object != nullptr) {
            SendToPage(kMapListPage, kShowMapListMessage, reinterpret_cast<WPARAM>(entry->object),
                       0);
            const std::string name = entry->text.str();
            ShowPageData data{kMapListPage, kMapListPage, name.c_str(), nullptr};
            FireViewEvent(&data, kViewEventShowPage, m_hWnd, 6);
        }
    }
    if (!::IsWindow(self)) return;
    CDSTreeCtrl::OnLButtonDblClk(flags, point);
}

std::vector<CAotuTopoTreeCtrl::MenuRow> CAotuTopoTreeCtrl::MenuRowsFor(Node* item,
                                                                       bool* registryMenu) const {
    std::vector<MenuRow> rows;
    if (registryMenu != nullptr) *registryMenu = false;
    if (item == nullptr) return rows;
    const auto add = [&rows](UINT command, const std::string& caption) {
        rows.push_back({command, caption});
    };
    if (item == m_pRootItem) {
        if (m_nSearchKind == 0) {
            add(kCommandDeviceSearch, LoadText(kTextDeviceSearch));
            add(kCommandDiscovery, LoadText(kTextDiscovery));
        } else {
            add(kCommandStopSearch, LoadText(kTextStopSearch));
        }
        if (!m_strSearchServer.empty()) add(kCommandSearchState, LoadText(kTextSearchState));
        add(0, std::string());
        add(kCommandAddMap, LoadText(kTextNewMap));
        if (m_pCopiedNode != nullptr) add(kCommandPasteMap, LoadText(kTextPasteMap));
        return rows;
    }
    CMenuData* entry = EntryOf(item);
    if (entry == nullptr) return rows;
    if (entry->kind == CMenuData::kTopologyGroup) {
        if (registryMenu != nullptr) *registryMenu = true;
        return rows;
    }
    if (entry->kind != CMenuData::kTopologyMap) return rows;
    add(kCommandRenameMap, LoadText(kTextRenameMap));
    add(kCommandDeleteMap, LoadText(kTextDeleteMap));
    add(kCommandCopyMap, LoadText(kTextCopyMap));
    TopoMapInfo info;
    if (DescribeTopoMap(entry->object, info) && !info.mainMap)
        add(kCommandAddMap, kTextNewChildMap);
    if (m_pCopiedNode != nullptr) add(kCommandPasteMap, LoadText(kTextPasteMap));
    return rows;
}

void CAotuTopoTreeCtrl::OnRButtonUp(UINT flags, CPoint point) {
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y);
    HWND self = m_hWnd;
    if (item != nullptr) {
        SelectItem(item);
        if (item == m_pRootItem) m_pMenuNode = nullptr;
        if (void* node = NodeOf(item)) m_pMenuNode = node;
        bool registry = false;
        const std::vector<MenuRow> rows = MenuRowsFor(item, &registry);
        POINT screen = point;
        ::ClientToScreen(m_hWnd, &screen);
        if (registry || !rows.empty()) {
            m_pMenu = std::make_unique<CCustomMenu>();
            if (m_pMenu->Create()) {
                if (registry) {
                    m_pMenu->LoadMenu(kTopoGroupMenu);
                } else {
                    DSMenuItem* root =
                        CreateDSMenuItem(0, kTopoMenuPopup, 0, kTopoMenuKey, kTopoMenuKey, nullptr);
                    for (const MenuRow& row : rows) {
                        const bool separator = row.command == 0;
                        const std::string tip = row.command == kCommandDiscovery
                                                    ? LoadText(kTextDiscoveryTip)
                                                    : row.caption;
                        AppendDSMenuSubItem(
                            root,
                            CreateDSMenuItem(static_cast<int>(row.command),
                                             separator ? kTopoMenuSeparator : kTopoMenuCommand, 0,
                                             separator ? nullptr : row.caption.c_str(),
                                             separator ? nullptr : tip.c_str(), nullptr));
                    }
                    m_pMenu->SetMenuItem(root, true);
                }
                m_pMenu->TrackPopupMenu(0, screen.x, screen.y, this);
            }
        }
    }
    if (!::IsWindow(self)) return;
    CDSTreeCtrl::OnRButtonUp(flags, point);
}

// ---- Commands --------------------------------------------------------------------------------

BOOL CAotuTopoTreeCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    switch (id) {
        case kCommandAddMap:
            OnAddSubTopology();
            return TRUE;
        case kCommandRenameMap:
            OnRenameMap();
            return TRUE;
        case kCommandDeleteMap:
            OnDeleteMap();
            return TRUE;
        case kCommandCopyMap:
            m_pCopiedNode = m_pMenuNode;
            return TRUE;
        case kCommandPasteMap:
            OnPasteMap();
            return TRUE;
        default:
            break;
    }
    if (id >= kTopoIdleCommandFirst && id <= kTopoIdleCommandLast) return TRUE;
    if (OnSearchCommand(id)) return TRUE;
    return CDSTreeCtrl::OnCommand(wParam, lParam);
}

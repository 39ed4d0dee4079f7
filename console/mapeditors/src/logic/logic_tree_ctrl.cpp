// The logic map tree: its window class, the loader, the items and the clicks.
#include "console/mapeditors/logic_tree_ctrl.h"

#include <algorithm>
#include <list>
#include <string_view>

#include "arborstore/arborstore.h"
#include "console/controls/adopting_window_class.h"
#include "console/controls/menu_data.h"
#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/user.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/custom_menu.h"
#include "console/maps/cache_map_keys.h"
#include "console/maps/key_owner.h"
#include "console/maps/logic_map_tree.h"
#include "console/navigation/logic_tree_source.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/controls/ds_window_classes.h"

namespace {

constexpr unsigned kTextLogicRoot = 33728;
constexpr unsigned kTextManagePage = 34259;
constexpr const char* kLogicImage = "NETTOPO_ROOT";
constexpr const char* kLogicMenuKey = "TOOL_ALLDEVICE_VIEW";
constexpr int kLogicMenuPopup = 1;
constexpr int kLogicMenuCommand = 16;
// Menu texts: edit, delete, new child map; new map below the root.
constexpr unsigned kTextRenameItem = 33158;
constexpr unsigned kTextDeleteItem = 33520;
constexpr unsigned kTextNewChildItem = 33761;
constexpr unsigned kTextNewTopItem = 34537;
constexpr unsigned kLogicDotted = 40;
// Stored keys that loop back on themselves end here.
constexpr int kLogicMaxDepth = 64;
void* const kLogicNoHandle = reinterpret_cast<void*>(-1);

// Reads the entry below `container` into a new node of `owner`, then the maps below it.
void LoadLogicEntry(CMapKeys& keys, const std::string& container, const std::string& entry,
                    CLogicTopoTree& owner, LogicMapTree& tree, int depth) {
    auto map = std::make_unique<CLogicMap>();
    const std::string id = CLogicTreeCtrl::EntryKeyName(container, entry);
    if (id.empty() || map->LoadFromCache(keys, id, true) != 1) return;
    auto node = std::make_unique<CLogicTopoTree>();
    node->m_pMap = map.get();
    tree.maps.push_back(std::move(map));
    CLogicTopoTree& kept = *node;
    owner.m_children.push_back(std::move(node));
    if (depth >= kLogicMaxDepth) return;
    const std::string below = id + ".SD";
    std::list<std::string> names;
    if (keys.ReopenSubKey(below, kLogicDotted) != kMapKeyOk || keys.SelectSubKeys(names) != 1)
        return;
    for (const std::string& name : names) LoadLogicEntry(keys, below, name, kept, tree, depth + 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CLogicTreeCtrl, CDSTreeCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(CLogicTreeCtrl::kTreeLoadedMessage, OnTreeLoaded)
ON_MESSAGE(CLogicTreeCtrl::kSelectMapNodeMessage, OnSelectMapNode)
ON_MESSAGE(CLogicTreeCtrl::kMapAddedMessage, OnMapAdded)
END_MESSAGE_MAP()

CLogicTreeCtrl::CLogicTreeCtrl() = default;

CLogicTreeCtrl::~CLogicTreeCtrl() {
    if (::IsWindow(m_hWnd)) DestroyWindow();
    JoinLoader();
}

BOOL CLogicTreeCtrl::RegisterWindowClass() {
    // For the module the toolkit's classes are registered for, as the tree's own class.
    return controls::RegisterAdoptingClass(kClassName, &CLogicTreeCtrl::AdoptProc, nullptr,
                                           skin::DSWindowClassInstance())
               ? TRUE
               : FALSE;
}

LRESULT CLogicTreeCtrl::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd::FromHandlePermanent(hwnd) != nullptr)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    auto* tree = new CLogicTreeCtrl;
    tree->m_bAutoDelete = true;
    if (!tree->SubclassWindow(hwnd)) {
        delete tree;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Subclassing took this procedure as the one below; the control's default is the system's.
    tree->m_pfnSuper = &::DefWindowProc;
    return AfxWndProc(hwnd, message, wParam, lParam);
}

void CLogicTreeCtrl::RegisterWithViewsPane() {
    static_assert(std::string_view(kClassName) == std::string_view(kLogicTreeClassName));
    LogicTreeSource source;
    source.registerClass = [] { return RegisterWindowClass() != FALSE; };
    source.selectedMap = [](HWND window, std::string& name, void*& map) {
        auto* tree = dynamic_cast<CLogicTreeCtrl*>(CWnd::FromHandlePermanent(window));
        CLogicMap* selected = tree != nullptr ? tree->SelectedMap() : nullptr;
        if (selected == nullptr) return false;
        name = selected->m_strLabel;
        map = selected;
        return true;
    };
    source.deleteSelectedMap = [](HWND window) {
        if (auto* tree = dynamic_cast<CLogicTreeCtrl*>(CWnd::FromHandlePermanent(window)))
            tree->DeleteSelectedMap();
    };
    SetLogicTreeSource(std::move(source));
}

CLogicMap* CLogicTreeCtrl::SelectedMap() const {
    Node* item = GetSafeHwnd() != nullptr ? GetSelectedItem() : nullptr;
    if (item == nullptr || item == m_pRootItem) return nullptr;
    CLogicTopoTree* node = NodeOf(item);
    return node != nullptr ? node->m_pMap : nullptr;
}

BOOL CLogicTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!RegisterWindowClass()) return FALSE;
    return CWnd::Create(kClassName, "", style | WS_CLIPCHILDREN, rect, parent, id);
}

BOOL CLogicTreeCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CDSTreeCtrl::PreCreateWindow(cs)) return FALSE;
    cs.lpszClass = kClassName;
    return TRUE;
}

void CLogicTreeCtrl::UseDocument(CHqDataDocoment* document, const std::string& server) {
    m_pDocument = document;
    m_strServer = server;
}

void CLogicTreeCtrl::SetViewer(Viewer viewer) {
    m_viewer = std::move(viewer);
    m_bViewerSet = true;
}

unsigned CLogicTreeCtrl::Notice(const std::string& text, int type, const std::string& caption) {
    if (m_showNotice) return m_showNotice(text, caption, type);
    return ::ShowNoticeBox(text, caption, type);
}

// ---- The loader ------------------------------------------------------------------------------

std::string CLogicTreeCtrl::EntryKeyName(const std::string& container, const std::string& entry) {
    if (entry.empty()) return std::string();
    if (entry.size() > container.size() + 1 && entry.compare(0, container.size(), container) == 0 &&
        entry[container.size()] == '.')
        return entry;
    return container + "." + entry;
}

std::unique_ptr<LogicMapTree> CLogicTreeCtrl::LoadLogicTree(CHqDataDocoment& document,
                                                            const Viewer& viewer) {
    auto tree = std::make_unique<LogicMapTree>();
    void* key = kLogicNoHandle;
    {
        CAppDataLock lock;
        if (document.m_hGroupCache == kLogicNoHandle) return tree;
        void* own = kLogicNoHandle;
        document.ExportEntityCache("Logic", own);
        if (ARB_OpenKey(document.m_hGroupCache, key, "ZQSE", "Logic", kLogicDotted) != 1) {
            if (key != kLogicNoHandle) ARB_CloseARBHandle(key);
            return tree;
        }
    }
    CCacheMapKeys keys(key);
    std::list<std::string> entries;
    if (viewer.administrator) {
        if (keys.ReopenSubKey("Logic.SD", kLogicDotted) == kMapKeyOk) keys.SelectSubKeys(entries);
    } else {
        entries.assign(viewer.permittedMaps.begin(), viewer.permittedMaps.end());
    }
    for (const std::string& entry : entries)
        LoadLogicEntry(keys, "Logic.SD", entry, tree->root, *tree, 0);
    ARB_CloseARBHandle(key);
    return tree;
}

int CLogicTreeCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CDSTreeCtrl::OnCreate(cs) == -1) return -1;
    StartLoader();
    return 0;
}

void CLogicTreeCtrl::StartLoader() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (m_pDocument == nullptr && app != nullptr) m_pDocument = &app->GetDataDocument();
    if (m_strServer.empty() && app != nullptr) m_strServer = app->GetServerAddress();
    if (!m_bViewerSet) {
        CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
        m_viewer = Viewer{};
        if (user != nullptr) {
            m_viewer.administrator = user->IsAdministrator();
            m_viewer.permittedMaps = user->m_logicMaps;
        }
    }
    // A tree read earlier is reused: the items are built at once.
    if (GetLogicMapTree() != nullptr || m_pDocument == nullptr) {
        PostMessage(kTreeLoadedMessage, 0, 0);
        return;
    }
    CHqDataDocoment* document = m_pDocument;
    const Viewer viewer = m_viewer;
    HWND self = m_hWnd;
    m_loader = std::thread([this, document, viewer, self] {
        m_loaded = LoadLogicTree(*document, viewer);
        // Posted, not sent: the window's thread may be joining this one while it goes.
        ::PostMessage(self, kTreeLoadedMessage, 0, 0);
    });
}

void CLogicTreeCtrl::JoinLoader() {
    if (m_loader.joinable()) m_loader.join();
}

void CLogicTreeCtrl::OnDestroy() {
    JoinLoader();
    m_pMenu.reset();
    CDSTreeCtrl::OnDestroy();
}

// ---- Items -----------------------------------------------------------------------------------

CLogicTreeCtrl::Node* CLogicTreeCtrl::ItemOfNode(const CLogicTopoTree* node) const {
    const auto found = m_items.find(node);
    return found != m_items.end() ? found->second : nullptr;
}

CMenuData* CLogicTreeCtrl::EntryOf(Node* item) const {
    const auto found = m_entries.find(item);
    return found != m_entries.end() ? found->second.get() : nullptr;
}

CLogicTopoTree* CLogicTreeCtrl::NodeOf(Node* item) const {
    CMenuData* entry = EntryOf(item);
    return entry != nullptr && entry->kind == kKindMap ? static_cast<CLogicTopoTree*>(entry->object)
                                                       : nullptr;
}

CLogicTreeCtrl::Node* CLogicTreeCtrl::InsertMapItem(CLogicTopoTree* node, Node* parent) {
    if (node == nullptr || node->m_pMap == nullptr) return nullptr;
    const CLogicMap& map = *node->m_pMap;
    auto entry = std::make_unique<CMenuData>(kKindMap, CString(map.m_strId.c_str()), node);
    Node* item =
        InsertItem(map.m_strLabel.c_str(), parent, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                   map.m_strLabel.c_str(), kLogicImage, 0, 0, entry.get());
    if (item == nullptr) return nullptr;
    m_entries[item] = std::move(entry);
    m_items[node] = item;
    node->m_hItem = item;
    InsertChildItems(node, item);
    return item;
}

void CLogicTreeCtrl::InsertChildItems(CLogicTopoTree* node, Node* parent) {
    for (auto& child : node->m_children) InsertMapItem(child.get(), parent);
}

void CLogicTreeCtrl::ForgetItems(Node* item) {
    for (Node* child = item->pChild; child != nullptr; child = child->pNext) ForgetItems(child);
    if (CLogicTopoTree* node = NodeOf(item)) {
        m_items.erase(node);
        if (node->m_hItem == item) node->m_hItem = nullptr;
    }
    if (m_pMenuEntry == EntryOf(item)) m_pMenuEntry = nullptr;
    m_entries.erase(item);
}

void CLogicTreeCtrl::Relayout() {
    RecalcLayout();
    Invalidate(FALSE);
    UpdateWindow();
}

LRESULT CLogicTreeCtrl::OnTreeLoaded(WPARAM, LPARAM) {
    JoinLoader();
    if (m_loaded && GetLogicMapTree() == nullptr) SetLogicMapTree(std::move(m_loaded));
    m_loaded.reset();
    LogicMapTree* tree = GetLogicMapTree();
    DeleteAllItems();
    m_entries.clear();
    m_items.clear();
    m_pMenuEntry = nullptr;
    const std::string root = GetDataHost().LoadText(kTextLogicRoot);
    auto entry =
        std::make_unique<CMenuData>(kKindRoot, CString(), tree != nullptr ? &tree->root : nullptr);
    m_pRootItem = InsertItem(root.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                             root.c_str(), kLogicImage, 0, 0, entry.get());
    if (m_pRootItem == nullptr) return 1;
    m_entries[m_pRootItem] = std::move(entry);
    if (tree != nullptr) {
        tree->root.m_hItem = m_pRootItem;
        m_items[&tree->root] = m_pRootItem;
        InsertChildItems(&tree->root, m_pRootItem);
    }
    Expand(m_pRootItem, 2);
    Relayout();
    return 1;
}

LRESULT CLogicTreeCtrl::OnSelectMapNode(WPARAM, LPARAM lParam) {
    if (lParam == 0 || m_pRootItem == nullptr) return 0;
    const auto* wanted = reinterpret_cast<const CLogicTopoTree*>(lParam);
    // Depth first below the root, the first map item of that node.
    std::vector<Node*> pending;
    for (Node* child = m_pRootItem->pChild; child != nullptr; child = child->pNext)
        pending.push_back(child);
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        Node* item = pending.back();
        pending.pop_back();
        if (NodeOf(item) == wanted) {
            for (Node* up = item->pParent; up != nullptr && !(up->dwState & DSTIS_EXPANDED);
                 up = up->pParent)
                Expand(up, 2);
            SelectItem(item);
            Relayout();
            return 0;
        }
        std::vector<Node*> children;
        for (Node* child = item->pChild; child != nullptr; child = child->pNext)
            children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return 0;
}

LRESULT CLogicTreeCtrl::OnMapAdded(WPARAM, LPARAM lParam) {
    auto* map = reinterpret_cast<CLogicMap*>(lParam);
    LogicMapTree* tree = GetLogicMapTree();
    if (map == nullptr || tree == nullptr || m_pRootItem == nullptr) return 1;
    CLogicTopoTree* owner = CLogicTopoTree::FindNode(&tree->root, KeyOwnerBeforeSD(map->m_strId));
    Node* ownerItem = owner != nullptr ? ItemOfNode(owner) : nullptr;
    if (owner == nullptr || ownerItem == nullptr) {
        owner = &tree->root;
        ownerItem = m_pRootItem;
    }
    auto node = std::make_unique<CLogicTopoTree>();
    node->m_pMap = map;
    CLogicTopoTree* added = node.get();
    owner->m_children.push_back(std::move(node));
    InsertMapItem(added, ownerItem);
    Relayout();
    return 1;
}

// ---- Clicks ----------------------------------------------------------------------------------

std::vector<CLogicTreeCtrl::MenuRow> CLogicTreeCtrl::MenuRowsFor(Node* item) const {
    CMenuData* entry = item != nullptr ? EntryOf(item) : nullptr;
    if (entry == nullptr) return {};
    if (entry->kind == kKindMap)
        return {{kCommandRenameMap, kTextRenameItem},
                {kCommandDeleteMap, kTextDeleteItem},
                {kCommandNewMapGroup, kTextNewChildItem}};
    if (entry->kind == kKindRoot) return {{kCommandNewMapGroup, kTextNewTopItem}};
    return {};
}

void CLogicTreeCtrl::OnRButtonDown(UINT, CPoint point) {
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y);
    if (item == nullptr) return;
    SelectItem(item);
    CMenuData* entry = EntryOf(item);
    if (entry == nullptr) return;
    m_pMenuEntry = entry;
    const std::vector<MenuRow> rows = MenuRowsFor(item);
    if (rows.empty()) return;
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) return;
    DSMenuItem* root =
        CreateDSMenuItem(0, kLogicMenuPopup, 0, kLogicMenuKey, kLogicMenuKey, nullptr);
    for (const MenuRow& row : rows) {
        const std::string caption = GetDataHost().LoadText(row.text);
        AppendDSMenuSubItem(root, CreateDSMenuItem(static_cast<int>(row.command), kLogicMenuCommand,
                                                   0, caption.c_str(), caption.c_str(), nullptr));
    }
    m_pMenu->SetMenuItem(root, true);
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    m_pMenu->TrackPopupMenu(0, screen.x, screen.y, this);
}

void CLogicTreeCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y);
    HWND self = m_hWnd;
    if (item != nullptr) {
        SelectItem(item);
        if (item == m_pRootItem) {
            const std::string title = GetDataHost().LoadText(kTextManagePage);
            ShowPageData data{kManagePageSource, kManagePage, title.c_str(), nullptr};
            FireViewEvent(&data, kViewEventShowPage, m_hWnd, 6);
        } else if (CLogicTopoTree* node = NodeOf(item); node != nullptr && node->m_pMap) {
            const std::string title = node->m_pMap->m_strLabel;
            ShowPageData data{kEditorPage, kEditorPage, title.c_str(), node->m_pMap};
            FireViewEvent(&data, kViewEventShowPage, m_hWnd, 6);
        }
    }
    if (!::IsWindow(self)) return;
    CDSTreeCtrl::OnLButtonDblClk(flags, point);
}

// ---- Commands --------------------------------------------------------------------------------

BOOL CLogicTreeCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCommandNewMapGroup:
            OnNewMapGroup();
            return TRUE;
        case kCommandRenameMap:
            OnRenameMap();
            return TRUE;
        case kCommandDeleteMap:
            OnDeleteMap();
            return TRUE;
        default:
            return CDSTreeCtrl::OnCommand(wParam, lParam);
    }
}

void CLogicTreeCtrl::NotifyManagePage(WPARAM what, CLogicTopoTree* node) {
    if (HWND page = GetViewWindow(kManagePage); page != nullptr && ::IsWindow(page))
        ::PostMessage(page, kManagePageMessage, what, reinterpret_cast<LPARAM>(node));
}

void CLogicTreeCtrl::SendToEditor(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND page = GetViewWindow(kEditorPage); page != nullptr && ::IsWindow(page))
        ::SendMessage(page, message, wParam, lParam);
}

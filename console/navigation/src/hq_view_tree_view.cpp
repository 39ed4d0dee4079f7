// The views pane: creation, the loader thread, tabs, building each tab's tree, layout and the
// messages other windows send it.
#include "console/navigation/hq_view_tree_view.h"

#include <cstdio>
#include <utility>

#include "console/controls/menu_data.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/polling_servers.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/core/view_groups.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/navigation/logic_tree_source.h"
#include "console/navigation/topo_map_source.h"
#include "platform/window.h"
#include "skin/controls/ds_window_classes.h"

// The ON_MESSAGE entries are how other windows drive the pane, with pointers or small codes in
// wParam and lParam. The two ON_NOTIFY entries serve the whole m_trees array, because OnCreate
// gives those trees the same id, kPlainTreeId. The topology and logic-map trees have ids of their
// own, so their notices are not routed here.
BEGIN_MESSAGE_MAP(CHqViewTreeView, CHqLeftChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(CHqViewTreeView::kShowObjectMessage, OnShowObject)
ON_MESSAGE(CHqViewTreeView::kSelectTopologyMessage, OnSelectTopology)
ON_MESSAGE(CHqViewTreeView::kAddTopologyMessage, OnAddTopology)
ON_MESSAGE(CHqViewTreeView::kRenameTopologyMessage, OnRenameTopology)
ON_MESSAGE(CHqViewTreeView::kDeleteTopologyMessage, OnDeleteTopology)
ON_MESSAGE(CHqViewTreeView::kNewSubTopologyMessage, OnNewSubTopology)
ON_MESSAGE(CHqViewTreeView::kLogicMapMessage, OnLogicMap)
ON_MESSAGE(CHqViewTreeView::kLogicTreeMessage, OnLogicTree)
ON_MESSAGE(CHqViewTreeView::kStartListenerMessage, OnStartListener)
ON_MESSAGE(CHqViewTreeView::kDeleteTopologiesMessage, OnDeleteTopologies)
ON_MESSAGE(CHqViewTreeView::kTopologyFieldMessage, OnTopologyField)
ON_MESSAGE(CHqViewTreeView::kAutoTopoTargetMessage, OnAutoTopoTarget)
ON_MESSAGE(CHqViewTreeView::kDiscoveryMessage, OnDiscovery)
ON_MESSAGE(CHqViewTreeView::kDeviceSearchMessage, OnDeviceSearch)
ON_NOTIFY(DSTN_DBLCLK, CHqViewTreeView::kPlainTreeId, OnTreeDblClk)
ON_NOTIFY(DSTN_RCLICK, CHqViewTreeView::kPlainTreeId, OnTreeRClick)
END_MESSAGE_MAP()

namespace {

struct ViewTreeTab {
    unsigned title;
    const char* icon;
};

// A row's position is the tab number that SelectTab, LoadViewTree and GetTreeIndex switch on, so
// rows cannot be reordered without changing those cases. Row 4, for example, is the Visio tab,
// whose tree is m_trees[2].
constexpr ViewTreeTab kViewTreeTabs[CHqViewTreeView::kTabCount] = {
    {32807, "EntityViewIcon"},  {33682, "MonitorViewIcon"},   {32935, "ServiceViewIcon"},
    {34083, "APPTOPOVIEWICON"}, {33681, "VISIOTOPOVIEWICON"}, {32919, "MonitorViewIcon"},
    {61379, "EntityViewIcon"},  {61378, "EntityViewIcon"},
};

constexpr const char* kManageIcon = "MANA_VIEW_ROOT";
constexpr const char* kMonitorIcon = "MONI_VIEW_ROOT";
constexpr const char* kVisioIcon = "VISO_VIEW_ROOT";
// WS_VISIBLE is left out, so the trees start hidden with an empty rectangle; RecalcTitleLayout or
// one of the special-tab methods later sizes and shows the one that is wanted.
constexpr DWORD kViewTreeStyle = WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP | 0x103;

}  // namespace

CHqViewTreeView::CHqViewTreeView() = default;

CHqViewTreeView::~CHqViewTreeView() {
    // Destroying a std::thread that is still joinable ends the process through std::terminate.
    // OnDestroy joins too; this covers a pane that goes without it, and keeps m_autoTopo alive
    // until the loader has stopped using it.
    if (m_loader.joinable()) m_loader.join();
}

// Gives the pane a document and server in place of the application's. OnCreate hands both to the
// topology tree, so a call made after creation does not reach that tree. m_bOwnServer, not the
// text, marks the server as set.
void CHqViewTreeView::UseDocument(CHqDataDocoment* document, const std::string& server) {
    m_pDocument = document;
    m_strServer = server;
    m_bOwnServer = true;
}

// Null when no document was given and there is no application object; the builders test for that
// and go on without data.
CHqDataDocoment* CHqViewTreeView::Document() {
    if (m_pDocument != nullptr) return m_pDocument;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

std::string CHqViewTreeView::Server() const {
    if (m_bOwnServer) return m_strServer;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetServerAddress() : std::string();
}

// ---- Creation and the loader -----------------------------------------------------------------

int CHqViewTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqLeftChildView::OnCreate(lpCreateStruct) == -1) return -1;
    // The class has to be registered before the first Create below, which makes windows of it.
    CDSTreeCtrl::RegisterDSTreeCtrlClass();
    const RECT none{0, 0, 0, 0};
    // One shared id lets a single pair of notify entries serve these trees; the handlers then find
    // the right tree through CurrentPlainTree. Returning -1 from WM_CREATE makes the creation of
    // the pane fail.
    for (CDSTreeCtrl& tree : m_trees)
        if (!tree.Create(kViewTreeStyle, none, this, kPlainTreeId)) return -1;
    CAotuTopoTreeCtrl::RegisterTreeClass();
    // This has to come before the loader starts, because LoadFromCache runs on the same object
    // from another thread. Without a document the tree is still created.
    if (CHqDataDocoment* document = Document()) m_autoTopo.UseDocument(document, Server());
    if (!m_autoTopo.Create(kViewTreeStyle, none, this, kAutoTopoTreeId)) return -1;
    // The logic-map tree belongs to a later area: made by its class, when that area registered
    // it. The class's own procedure makes the control and deletes it with the window.
    if (RegisterLogicTreeClass())
        m_hLogicTree = ::CreateWindowEx(0, kLogicTreeClassName, "", kViewTreeStyle, 0, 0, 0, 0,
                                        m_hWnd, reinterpret_cast<HMENU>(kLogicTreeId),
                                        skin::DSWindowClassInstance(), nullptr);
    // The topology maps come from the local copy, which a refresh from the server may have to
    // renew first: off the user-interface thread, the items built on it when the load is done.
    HWND tree = m_autoTopo.m_hWnd;
    // Started last, when no failing return can follow and leave a thread running. The window
    // handle is read beforehand on the creating thread and copied into the lambda. The thread
    // works on m_autoTopo through this, which is why OnDestroy and the destructor join it.
    m_loader = std::thread([this, tree] {
        m_autoTopo.LoadFromCache();
        ::PostMessage(tree, CAotuTopoTreeCtrl::kBuildItemsMessage, 0, 0);
    });
    return 0;
}

// The control is looked up on each call instead of being kept as a pointer, since its object is
// deleted with its window. Null covers a window that was not made or is gone, and an object that
// is not a CDSTreeCtrl.
CDSTreeCtrl* CHqViewTreeView::LogicTree() const {
    if (m_hLogicTree == nullptr || !::IsWindow(m_hLogicTree)) return nullptr;
    return dynamic_cast<CDSTreeCtrl*>(CWnd::FromHandlePermanent(m_hLogicTree));
}

void CHqViewTreeView::OnDestroy() {
    // The loader only posts, so the join never waits on this thread.
    if (m_loader.joinable()) m_loader.join();
    // Released here rather than with the object, while the window that TrackPopupMenu was given
    // still exists.
    if (m_pMenu) m_pMenu.reset();
    // From here on LogicTree returns null, so later layout calls pass over the control.
    m_hLogicTree = nullptr;
    CWnd::OnDestroy();
}

// ---- Tabs --------------------------------------------------------------------------------------

int CHqViewTreeView::GetTabCount() { return kTabCount; }

// An index outside the table gives an empty title here and a null icon in GetTabIcon, so neither
// reads past the array.
CString CHqViewTreeView::GetTabTitle(int index) {
    if (index < 0 || index >= kTabCount) return CString();
    return CString(LoadText(kViewTreeTabs[index].title).c_str());
}

const char* CHqViewTreeView::GetTabIcon(int index) {
    if (index < 0 || index >= kTabCount) return nullptr;
    return kViewTreeTabs[index].icon;
}

// SelectTab refuses tabs 2 and 3, although LoadViewTree and RecalcTitleLayout can still show them
// when m_nCurrentTab holds one of those numbers.
BOOL CHqViewTreeView::IsTabEnabled(int index) { return index != 2 && index != 3; }

// Tabs 2 and 3 use controls outside m_trees, so tab numbers and array slots drift apart: tab 4 is
// slot 2 and tab 7 is slot 5. The default gives slot 0 for tab 0 and also for unlisted numbers, 2
// and 3 among them, so a caller must check the tab itself where that matters.
int CHqViewTreeView::GetTreeIndex(int tab) {
    switch (tab) {
        case 1:
            return 1;
        case 4:
            return 2;
        case 5:
            return 3;
        case 6:
            return 4;
        case 7:
            return 5;
        default:
            return 0;
    }
}

// Falls back to the text resource when the tree has no window or no selection, so a page's title
// follows the row still selected in that tab.
std::string CHqViewTreeView::SelectedTextOr(int tree, unsigned text) {
    CDSTreeCtrl::Node* item =
        m_trees[tree].GetSafeHwnd() != nullptr ? m_trees[tree].GetSelectedItem() : nullptr;
    return item != nullptr ? std::string(item->szText) : LoadText(text);
}

BOOL CHqViewTreeView::SelectTab(int index) {
    if (!IsTabEnabled(index)) return FALSE;
    // LoadViewTree goes by m_nCurrentTab while the switch below goes by index, and this method
    // does not set the member, so the two must already agree. The build comes first because the
    // titles below are taken from the tree's selection.
    LoadViewTree();
    // Page events and sent messages run other windows' code, which may destroy this pane. The test
    // after the switch therefore uses this local copy and touches no member.
    HWND self = m_hWnd;
    switch (index) {
        case 0:
            ShowPage(kManageViewPage, SelectedTextOr(0, kManageRootText));
            // wParam 1 asks for the whole view, as for the root in OpenItem; lParam is then a
            // plain code and not a group record.
            SendToView(kManageViewPage, kShowObjectMessage, 1, 2);
            ShowBar("TOOL_ALLDEVICE_VIEW");
            break;
        case 1:
            ShowPage(kMonitorViewPage, SelectedTextOr(1, kMonitorRootText));
            PostToView(kMonitorViewPage, kShowObjectMessage, 0, 0);
            ShowBar("TOOL_VIEWMONITOR_VIEW");
            break;
        case 4:
            ShowVisioSelection();
            break;
        case 5:
            ShowPage(kAlertEventPage, LoadText(kAlertEventTitle));
            PostToView(kAlertEventPage, kShowObjectMessage, 0, 0);
            ShowBar("TOOL_ALERTEVENTVIEW");
            break;
        case 6:
            ShowPage(kSyslogPage, SelectedTextOr(4, kSyslogRootText));
            PostToView(kSyslogPage, kShowObjectMessage, 0, 0);
            ShowBar("TOOL_SYSLOGCENTER_OBJECT");
            break;
        case 7:
            ShowPage(kSnmpTrapPage, SelectedTextOr(5, kSnmpTrapRootText));
            PostToView(kSnmpTrapPage, kShowObjectMessage, 0, 0);
            ShowBar("TOOL_SNMPTRAPCENTER_OBJECT");
            break;
        default:
            break;
    }
    if (!::IsWindow(self)) return FALSE;
    // This comes last so that the tree just built is the one that gets sized and shown.
    RecalcTitleLayout();
    return TRUE;
}

// ---- Building the trees ------------------------------------------------------------------------

CDSTreeCtrl::Node* CHqViewTreeView::InsertRoot(CDSTreeCtrl& tree, unsigned text, const char* icon) {
    const std::string label = LoadText(text);
    return tree.InsertItem(label.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                           label.c_str(), icon, 0, 0, nullptr);
}

// InsertItem takes the sibling to insert after, so the chain is walked to its end and rows keep
// the order of the list they come from. For the first child that sibling is null. Without a root
// nothing is inserted and the result is null. data comes back later as the row's pData.
CDSTreeCtrl::Node* CHqViewTreeView::InsertChild(CDSTreeCtrl& tree, const std::string& text,
                                                const char* icon, void* data) {
    CDSTreeCtrl::Node* root = tree.GetRootItem();
    if (root == nullptr) return nullptr;
    CDSTreeCtrl::Node* last = root->pChild;
    while (last != nullptr && last->pNext != nullptr) last = last->pNext;
    return tree.InsertItem(text.c_str(), root, last, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                           text.c_str(), icon, 0, 0, data);
}

// Whether the tab's tree is to be built now: always (`always`), when it has no root, or when a
// reload was asked for (which empties it first and clears the flag).
bool CHqViewTreeView::BeginBuild(CDSTreeCtrl& tree, bool always) {
    if (tree.GetSafeHwnd() == nullptr) return false;
    // A tree that already has a root is kept unless a reload is pending, so a builder can be
    // called at each tab change without losing the selection.
    if (!always && tree.GetRootItem() != nullptr && !m_bReload) return false;
    if (m_bReload) {
        tree.DeleteAllItems();
        // Cleared as soon as the tree is emptied, so one request gives one rebuild and the next
        // call keeps the new rows.
        m_bReload = false;
        // The pointer refers to a node that DeleteAllItems has just destroyed. Left set, it could
        // match a new node that happens to get the same address.
        if (&tree == &m_trees[2]) m_pCurrentVisioItem = nullptr;
    } else if (tree.GetRootItem() != nullptr) {
        tree.DeleteAllItems();
    }
    return true;
}

void CHqViewTreeView::FinishBuild(CDSTreeCtrl& tree) {
    if (CDSTreeCtrl::Node* root = tree.GetRootItem()) tree.Expand(root, 2);
    Repaint(tree);
}

// The layout is redone before the repaint so that drawing uses the new row positions.
void CHqViewTreeView::Repaint(CDSTreeCtrl& tree) {
    if (tree.GetSafeHwnd() == nullptr) return;
    tree.RecalcLayout();
    tree.Invalidate(FALSE);
}

// Repeated calls are cheap for the list tabs, since their builders return early while the tree
// stands. Tabs 2 and 3 differ: their methods rearrange the trees and ask for a page on each call.
void CHqViewTreeView::LoadViewTree() {
    switch (m_nCurrentTab) {
        case 0:
            BuildManageViews();
            break;
        case 1:
            BuildMonitorViews();
            break;
        case 2:
            ShowLogicMapTab();
            break;
        case 3:
            ShowAutoTopoTab();
            break;
        case 4:
            BuildVisio();
            break;
        case 5:
            // This tree is a lone root with no list behind it, so a reload request has nothing to
            // renew here.
            if (m_trees[3].GetSafeHwnd() != nullptr && m_trees[3].GetRootItem() == nullptr) {
                InsertRoot(m_trees[3], kAlertRootText, kManageIcon);
                FinishBuild(m_trees[3]);
            }
            break;
        case 6:
            BuildTaskServers(6);
            break;
        case 7:
            BuildTaskServers(7);
            break;
        default:
            break;
    }
}

void CHqViewTreeView::BuildManageViews() {
    CDSTreeCtrl& tree = m_trees[0];
    if (!BeginBuild(tree, false)) return;
    InsertRoot(tree, kManageRootText, kManageIcon);
    // The list is asked for while the pointer is null and then kept; AddManageView and
    // DeleteManageView change this same list. If none can be had, the tree still gets its root.
    if (m_pManageViews == nullptr) {
        if (CHqDataDocoment* document = Document()) m_pManageViews = document->GetManageViews(0);
    }
    // Each row's pData is the list's own record and not a copy, so a row has to go before its
    // record is freed.
    if (m_pManageViews != nullptr)
        for (ViewGroupData* group : *m_pManageViews)
            InsertChild(tree, group->zqLable, kManageIcon, group);
    FinishBuild(tree);
}

void CHqViewTreeView::BuildMonitorViews() {
    CDSTreeCtrl& tree = m_trees[1];
    if (!BeginBuild(tree, false)) return;
    InsertRoot(tree, kMonitorRootText, kMonitorIcon);
    // The scheme is that of the management views, but the rows carry MonitorGroupData.
    // EditMonitorView and DeleteMonitorView cast pData back to that type, so nothing else may be
    // stored in the children of this root.
    if (m_pMonitorViews == nullptr) {
        if (CHqDataDocoment* document = Document()) m_pMonitorViews = document->GetMonitorViews(0);
    }
    if (m_pMonitorViews != nullptr)
        for (MonitorGroupData* group : *m_pMonitorViews)
            InsertChild(tree, group->zqLable, kMonitorIcon, group);
    FinishBuild(tree);
}

// m_visioRight, when set, replaces the question to the current user. BuildVisio uses the answer to
// leave a row out altogether rather than show it disabled.
bool CHqViewTreeView::MayViewVisio(const std::string& keyName) const {
    if (m_visioRight) return m_visioRight(keyName);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
    return user == nullptr || user->HasVisioEntry(keyName);
}

void CHqViewTreeView::BuildVisio() {
    CDSTreeCtrl& tree = m_trees[2];
    // The same test as in BeginBuild, made early so that the collection is not fetched for a tree
    // that will stay as it is.
    if (tree.GetSafeHwnd() == nullptr || (tree.GetRootItem() != nullptr && !m_bReload)) return;
    if (m_pVisio == nullptr) {
        if (CHqDataDocoment* document = Document())
            m_pVisio = DocumentVisioCollection(*document, false);
    }
    // Leaving before BeginBuild keeps both the old rows and a pending reload flag, so a later call
    // can try again. The group and server builders put up a bare root in this case.
    if (m_pVisio == nullptr) return;
    if (!BeginBuild(tree, false)) return;
    InsertRoot(tree, kVisioRootText, kVisioIcon);
    // The row carries the topology's own pointer, which OnShowObject compares and
    // ShowVisioSelection posts to the page.
    for (const VisioTopoInfo& topo : ListVisioTopos(m_pVisio))
        if (MayViewVisio(topo.keyName)) InsertChild(tree, topo.label, kVisioIcon, topo.topo);
    FinishBuild(tree);
}

// Serves the two tabs that list the polling servers: tab 6 fills slot 4 under the syslog root, and
// tab 7 fills slot 5 under the trap root. Both read the same m_pTaskServers, so their rows are
// alike.
void CHqViewTreeView::BuildTaskServers(int tab) {
    CDSTreeCtrl& tree = m_trees[GetTreeIndex(tab)];
    if (!BeginBuild(tree, false)) return;
    InsertRoot(tree, tab == 6 ? kSyslogRootText : kSnmpTrapRootText, kManageIcon);
    if (m_pTaskServers == nullptr) {
        if (CHqDataDocoment* document = Document()) m_pTaskServers = document->GetPollingServers();
    }
    if (m_pTaskServers == nullptr) {
        FinishBuild(tree);
        return;
    }
    for (const std::unique_ptr<TsData>& server : *m_pTaskServers) {
        const std::string text = server->m_strLabel + " (" + server->m_strAddress + ")";
        // The row borrows the record. The unique_ptr in the list remains the owner, so the pointer
        // is good only while the list keeps that entry.
        InsertChild(tree, text, kManageIcon, server.get());
    }
    FinishBuild(tree);
}

void CHqViewTreeView::OnViewGroupsLoaded(ManageViewList* list) {
    // Null leaves the present list and rows alone. Otherwise the list is swapped before
    // LoadViewTree runs, and the flag is set because BeginBuild would keep a tree that already has
    // a root.
    if (list == nullptr) return;
    m_pManageViews = list;
    m_bReload = true;
    LoadViewTree();
}

void CHqViewTreeView::OnMonitorGroupsLoaded(MonitorViewList* list) {
    // The pointer is kept and the list is not copied, so it has to stay valid for as long as the
    // pane uses it.
    if (list == nullptr) return;
    m_pMonitorViews = list;
    m_bReload = true;
    LoadViewTree();
}

void CHqViewTreeView::OnVisioCollectionChanged(void* collection) {
    // Null means the collection stays the same and only the rows are to be renewed. BuildVisio is
    // called directly, so its tree is rebuilt whichever tab is current.
    if (collection != nullptr) m_pVisio = collection;
    m_bReload = true;
    BuildVisio();
}

// ---- The special tabs and the Visio selection ------------------------------------------------

void CHqViewTreeView::ShowLogicMapTab() {
    for (CDSTreeCtrl& tree : m_trees)
        if (tree.GetSafeHwnd() != nullptr) tree.ShowWindow(SW_HIDE);
    if (m_autoTopo.GetSafeHwnd() != nullptr) m_autoTopo.ShowWindow(SW_HIDE);
    CDSTreeCtrl* logic = LogicTree();
    if (logic != nullptr) {
        FitToPaneBody(this, logic);
        logic->ShowWindow(SW_SHOW);
    }
    // A selected map item opens the map in the editor; otherwise the maps' list page.
    std::string name;
    void* map = nullptr;
    // name and map are used only when SelectedLogicMap returns true; with no control or no
    // selected map the list page is shown.
    if (logic != nullptr && SelectedLogicMap(m_hLogicTree, name, map))
        ShowPage(kLogicMapPage, name, map);
    else
        ShowPage(kLogicMapListPage, LoadText(kLogicMapsTitle));
    // Looked up again instead of reusing logic, because ShowPage runs other code that may have
    // destroyed the control.
    if (CDSTreeCtrl* shown = LogicTree()) Repaint(*shown);
}

void CHqViewTreeView::ShowAutoTopoTab() {
    for (CDSTreeCtrl& tree : m_trees)
        if (tree.GetSafeHwnd() != nullptr) tree.ShowWindow(SW_HIDE);
    if (CDSTreeCtrl* logic = LogicTree()) logic->ShowWindow(SW_HIDE);
    if (m_autoTopo.GetSafeHwnd() != nullptr) {
        FitToPaneBody(this, &m_autoTopo);
        m_autoTopo.ShowWindow(SW_SHOW);
    }
    TopoMapInfo info;
    const bool described = DescribeTopoMap(m_pAutoTopoTarget, info);
    // OnAutoTopoTarget sets the mode and the target. Mode 0 shows the list page, under the
    // target's label if it has one. Mode 1 opens the target in the editor. Anything else goes back
    // to the list: mode 1 with a null target, for instance, fails the second test and lands in the
    // last branch.
    if (m_nAutoTopoMode == 0) {
        ShowPage(kTopologyListPage, described ? info.label : LoadText(kTopologyListTitle));
    } else if (m_nAutoTopoMode == 1 && m_pAutoTopoTarget != nullptr) {
        // If the target could not be described, its raw pointer is passed on in place of info.map.
        ShowPage(kTopologyEditorPage, info.label, described ? info.map : m_pAutoTopoTarget);
    } else {
        SendToView(kTopologyListPage, CAotuTopoTreeCtrl::kShowMapListMessage, 0, 0);
        ShowPage(kTopologyListPage, LoadText(kTopologyListTitle));
    }
}

void CHqViewTreeView::ShowVisioSelection() {
    CDSTreeCtrl& tree = m_trees[2];
    CDSTreeCtrl::Node* item = tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr;
    CDSTreeCtrl::Node* root = tree.GetSafeHwnd() != nullptr ? tree.GetRootItem() : nullptr;
    // A direct child of the root is a topology and opens in its page. A deeper row just changes
    // the tool bar, and the root or an empty selection gives the list page.
    if (item != nullptr && item != root && item->pParent == root) {
        m_pCurrentVisioItem = item;
        // Read before ShowPage, whose listeners may rebuild the tree and destroy the node.
        void* topo = item->pData;
        ShowPage(kVisioPage, item->szText);
        // The page's window is looked up after ShowPage has asked for the page, so this order has
        // to stay.
        PostToView(kVisioPage, kShowVisioMessage, 0, reinterpret_cast<LPARAM>(topo));
        ShowBar("TOOL_VISIOSHOW");
    } else if (item != nullptr && item != root) {
        ShowBar("TOOL_MONITOR_SITE");
    } else {
        ShowPage(kVisioListPage, LoadText(kVisioRootText));
        PostToView(kVisioListPage, kShowVisioMessage, 0, reinterpret_cast<LPARAM>(m_pVisio));
        ShowBar("TOOL_VSIO_VIEW");
        const int positions[] = {1, 0};
        EnableCommandBarItems("TOOL_VSIO_VIEW", positions, 2, 0);
    }
}

// ---- Layout ------------------------------------------------------------------------------------

void CHqViewTreeView::RecalcTitleLayout() {
    CHqLeftChildView::RecalcTitleLayout();
    CDSTreeCtrl* logic = LogicTree();
    // At most one tree is to be visible, so the others are hidden before the current one is fitted
    // and shown. Tabs 2 and 3 are handled apart because their controls are outside m_trees and
    // GetTreeIndex would give slot 0 for them.
    if (m_nCurrentTab == 2 || m_nCurrentTab == 3) {
        CDSTreeCtrl* autoTopo = m_autoTopo.GetSafeHwnd() != nullptr ? &m_autoTopo : nullptr;
        // Either control may be missing. The pointer is then null and nothing is shown, but the
        // plain trees are still hidden.
        CDSTreeCtrl* shown = m_nCurrentTab == 2 ? logic : autoTopo;
        CDSTreeCtrl* hidden = m_nCurrentTab == 2 ? autoTopo : logic;
        if (hidden != nullptr) hidden->ShowWindow(SW_HIDE);
        for (CDSTreeCtrl& tree : m_trees)
            if (tree.GetSafeHwnd() != nullptr) tree.ShowWindow(SW_HIDE);
        if (shown != nullptr) {
            FitToPaneBody(this, shown);
            shown->ShowWindow(SW_SHOW);
            Repaint(*shown);
        }
        return;
    }
    if (m_autoTopo.GetSafeHwnd() != nullptr) m_autoTopo.ShowWindow(SW_HIDE);
    if (logic != nullptr) logic->ShowWindow(SW_HIDE);
    CDSTreeCtrl& own = CurrentPlainTree();
    for (CDSTreeCtrl& tree : m_trees)
        if (&tree != &own && tree.GetSafeHwnd() != nullptr) tree.ShowWindow(SW_HIDE);
    if (own.GetSafeHwnd() == nullptr) return;
    FitToPaneBody(this, &own);
    own.ShowWindow(SW_SHOW);
    Repaint(own);
}

// ---- The bus -----------------------------------------------------------------------------------

void CHqViewTreeView::ShowPage(int page, const std::string& title, void* object) {
    // The event data lives in this stack frame, so a listener has to take what it needs before
    // FireViewEvent returns.
    ShowPageData data;
    data.sourceCode = kViewCodeViewTree;
    data.pageCode = page;
    data.title = title.c_str();
    data.mapObject = object;
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, kViewCodeViewTree);
}

void CHqViewTreeView::ShowBar(const char* key) {
    ToolBarData data;
    data.sourceCode = kViewCodeViewTree;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kViewCodeViewTree);
}

// Returns before the page has handled the message, so a pointer in lParam must stay valid until
// then. A page without a window is passed over silently.
void CHqViewTreeView::PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND window = GetViewWindow(code)) ::PostMessage(window, message, wParam, lParam);
}

// Returns after the page has handled the message, which DeleteManageView and DeleteMonitorView
// need before they free a record. A missing window also gives 0, so that result cannot be told
// from a handler's own 0.
LRESULT CHqViewTreeView::SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = GetViewWindow(code);
    return window != nullptr && ::IsWindow(window) ? ::SendMessage(window, message, wParam, lParam)
                                                   : 0;
}

// ---- Messages ----------------------------------------------------------------------------------

int CHqViewTreeView::RenameSelectedItem(const std::string& text) {
    CDSTreeCtrl& tree = CurrentPlainTree();
    if (CDSTreeCtrl::Node* item =
            tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr) {
        // Text and tip are set separately and have to change together. The method answers 1 even
        // when nothing was selected.
        tree.SetItemText(item, text.c_str());
        tree.SetItemTipText(item, text.c_str());
        Repaint(tree);
    }
    return 1;
}

int CHqViewTreeView::RemoveSelectedVisioItem() {
    CDSTreeCtrl& tree = CurrentPlainTree();
    CDSTreeCtrl::Node* item = tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr;
    if (item == nullptr) return 0;
    // Taken before the row is deleted. With rows A, B and C, removing B sends C's data to the
    // page, while removing C sends null because it has no next sibling.
    void* next = item->pNext != nullptr ? item->pNext->pData : nullptr;
    PostToView(kVisioPage, kShowVisioMessage, 0, reinterpret_cast<LPARAM>(next));
    // Cleared before the node is destroyed, so that RunVisioCommand cannot take a later node for
    // this one.
    if (item == m_pCurrentVisioItem) m_pCurrentVisioItem = nullptr;
    tree.DeleteItem(item);
    Repaint(tree);
    return 1;
}

LRESULT CHqViewTreeView::OnShowObject(WPARAM, LPARAM lParam) {
    if (m_nCurrentTab != 4) return 0;
    CDSTreeCtrl& tree = m_trees[2];
    CDSTreeCtrl::Node* root = tree.GetSafeHwnd() != nullptr ? tree.GetRootItem() : nullptr;
    for (CDSTreeCtrl::Node* item = root != nullptr ? root->pChild : nullptr; item != nullptr;
         item = item->pNext) {
        // lParam is compared as an address and not dereferenced, so an unknown value simply finds
        // no row.
        if (item->pData == reinterpret_cast<void*>(lParam)) {
            tree.SelectItem(item);
            Repaint(tree);
            break;
        }
    }
    return 0;
}

LRESULT CHqViewTreeView::OnSelectTopology(WPARAM wParam, LPARAM) {
    CDSTreeCtrl::Node* root =
        m_autoTopo.GetSafeHwnd() != nullptr ? m_autoTopo.GetRootMapItem() : nullptr;
    CDSTreeCtrl::Node* first = root != nullptr ? root->pChild : nullptr;
    if (first == nullptr) return 0;
    const auto* wanted = reinterpret_cast<const CMenuData*>(wParam);
    // A null record asks for the first map, which is selected only if it bears the
    // kFirstTopologyText name; otherwise the selection stays as it is.
    if (wanted == nullptr) {
        if (first->szText == LoadText(kFirstTopologyText)) m_autoTopo.SelectItem(first);
    } else {
        // The row's record names its map by id and the map's node.
        for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
            const CMenuData* entry = m_autoTopo.EntryOf(item);
            // Rows without a record are skipped. The loop covers the direct children of the root,
            // so a map nested deeper is not found.
            if (entry != nullptr && entry->text == wanted->text &&
                entry->object == wanted->object) {
                m_autoTopo.SelectItem(item);
                break;
            }
        }
    }
    Repaint(m_autoTopo);
    return 0;
}

LRESULT CHqViewTreeView::OnAddTopology(WPARAM wParam, LPARAM lParam) {
    // The result tells whether the topology tree exists: a zero lParam adds nothing and still
    // answers 1.
    if (m_autoTopo.GetSafeHwnd() == nullptr) return 0;
    // wParam: the node of the map the new one was made below (0: a top-level map).
    if (lParam != 0)
        m_autoTopo.AddMapNode(reinterpret_cast<void*>(wParam), reinterpret_cast<void*>(lParam));
    return 1;
}

LRESULT CHqViewTreeView::OnRenameTopology(WPARAM wParam, LPARAM) {
    auto* entry = reinterpret_cast<CMenuData*>(wParam);
    if (entry != nullptr && entry->kind == CMenuData::kTopologyMap) m_autoTopo.RenameEntry(entry);
    return 0;
}

LRESULT CHqViewTreeView::OnDeleteTopology(WPARAM wParam, LPARAM) {
    if (auto* entry = reinterpret_cast<CMenuData*>(wParam)) m_autoTopo.DeleteEntry(entry);
    return 0;
}

LRESULT CHqViewTreeView::OnNewSubTopology(WPARAM, LPARAM) {
    // Uses the tree's own WM_COMMAND handling, the route RunAutoTopoCommand also takes for
    // kNewSubTopologyCommand.
    if (m_autoTopo.GetSafeHwnd() != nullptr)
        m_autoTopo.SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandAddMap, 0);
    return 0;
}

LRESULT CHqViewTreeView::OnLogicMap(WPARAM wParam, LPARAM lParam) {
    // Forwarding needs just the handle, so this works even if LogicTree would return null for an
    // object of another type. The answer is 1 with or without a tree.
    if (m_hLogicTree != nullptr && ::IsWindow(m_hLogicTree))
        ::SendMessage(m_hLogicTree, kLogicSelectNodeMessage, wParam, lParam);
    return 1;
}

LRESULT CHqViewTreeView::OnLogicTree(WPARAM wParam, LPARAM lParam) {
    // The message keeps its number on the way to the child, whereas OnLogicMap translates its own
    // into kLogicSelectNodeMessage.
    if (m_hLogicTree != nullptr && ::IsWindow(m_hLogicTree))
        ::SendMessage(m_hLogicTree, kLogicTreeMessage, wParam, lParam);
    return 1;
}

LRESULT CHqViewTreeView::OnStartListener(WPARAM, LPARAM lParam) {
    if (m_autoTopo.GetSafeHwnd() != nullptr)
        m_autoTopo.SendMessage(CAotuTopoTreeCtrl::kStartListenerMessage, 0, lParam);
    return 0;
}

LRESULT CHqViewTreeView::OnDeleteTopologies(WPARAM wParam, LPARAM) {
    // The vector belongs to the sender and is read through its address, so it has to live until
    // this handler returns.
    if (const auto* entries = reinterpret_cast<const std::vector<CMenuData*>*>(wParam))
        m_autoTopo.DeleteEntries(*entries);
    return 0;
}

LRESULT CHqViewTreeView::OnTopologyField(WPARAM wParam, LPARAM) {
    // The editor's copy: the map's node becomes the tree's copied map, ready to paste.
    const auto* entry = reinterpret_cast<const CMenuData*>(wParam);
    if (entry != nullptr) m_autoTopo.SetCopiedNode(entry->object);
    return 0;
}

LRESULT CHqViewTreeView::OnAutoTopoTarget(WPARAM wParam, LPARAM lParam) {
    // The pair is just recorded here; nothing changes on screen until ShowAutoTopoTab reads it.
    m_pAutoTopoTarget = reinterpret_cast<void*>(wParam);
    m_nAutoTopoMode = static_cast<int>(lParam);
    return 0;
}

LRESULT CHqViewTreeView::OnDiscovery(WPARAM, LPARAM) {
    // The names cross: a discovery request uses the tree's kCommandDeviceSearch, and
    // OnDeviceSearch uses kCommandDiscovery. RunAutoTopoCommand pairs them the same way, so these
    // places must change together.
    if (m_autoTopo.GetSafeHwnd() != nullptr)
        m_autoTopo.SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandDeviceSearch, 0);
    return 0;
}

LRESULT CHqViewTreeView::OnDeviceSearch(WPARAM, LPARAM) {
    if (m_autoTopo.GetSafeHwnd() != nullptr)
        m_autoTopo.SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandDiscovery, 0);
    return 0;
}

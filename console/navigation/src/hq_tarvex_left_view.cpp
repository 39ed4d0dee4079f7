// The user views pane: creation, tabs, the two trees, layout, the bus and the messages the
// pages send it.
#include "console/navigation/hq_tarvex_left_view.h"

#include "console/core/handtailor.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/my_view.h"
#include "console/core/resource_ini.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/frame/custom_menu.h"

// Shows two kinds of user views, each as a one-level tree on its own tab, and opens the page and
// tool bar that belong to what is double-clicked. Choosing a tab rebuilds its tree from the
// document's collection, with a root item that carries no data and children that point at the
// views. m_nCurrentTab picks the tree nearly everywhere, and the value 1 means the second tab
// while anything else means the first. Pages are shown and bars switched by events on the bus,
// then the page is handed its set or view in a window message. Menu choices and page commands meet
// in RunCommand.
BEGIN_MESSAGE_MAP(HqTarvexLeftView, CHqLeftChildView)
ON_WM_CREATE()
ON_MESSAGE(HqTarvexLeftView::kSetCurrentHandtailMessage, OnSetCurrentHandtail)
ON_MESSAGE(HqTarvexLeftView::kViewCommandMessage, OnViewCommand)
ON_MESSAGE(HqTarvexLeftView::kRemoveViewItemMessage, OnRemoveViewItem)
ON_MESSAGE(HqTarvexLeftView::kHandtailChangedMessage, OnHandtailChanged)
ON_MESSAGE(HqTarvexLeftView::kSelectViewItemMessage, OnSelectViewItem)
ON_NOTIFY(DSTN_DBLCLK, HqTarvexLeftView::kTreeId, OnTreeDblClk)
ON_NOTIFY(DSTN_RCLICK, HqTarvexLeftView::kTreeId, OnTreeRClick)
END_MESSAGE_MAP()

namespace {

// The named flags leave out WS_VISIBLE, so a new tree stays hidden until RecalcTitleLayout shows
// the one for the current tab.
constexpr DWORD kUserViewTreeStyle = WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP | 0x103;
constexpr const char* kHandtailRootIcon = "HDANTAIL_ROOT";
constexpr const char* kMyViewRootIcon = "MYVIEW_ROOT";
constexpr const char* kHandtailTabIcon = "GaugeViewIcon";
constexpr const char* kMyViewTabIcon = "MYVIEW";
constexpr const char* kHandtailGroupBar = "TOOL_HANDTAIL_GROUP";
constexpr const char* kHandtailViewBar = "TOOL_HANDTAIL_VIEW";
constexpr const char* kMyViewGroupBar = "TOOL_MYVIEW_GROUP";
constexpr const char* kMyViewBar = "TOOL_MYVIEW";
// The code event 9 names as its sender's page (the tool bar reads only the key).
constexpr int kUserViewBarSource = 67;

// Adds a child at the end of the root's list. InsertItem is given the sibling to insert after, so
// the chain is walked to its last node: with children A and B the walk stops at B and the new item
// follows it. With no children the sibling is null. The data pointer is stored for ItemOf to find
// later.
CDSTreeCtrl::Node* AppendUnder(CDSTreeCtrl& tree, CDSTreeCtrl::Node* root, const std::string& text,
                               const char* icon, void* data) {
    CDSTreeCtrl::Node* last = root != nullptr ? root->pChild : nullptr;
    while (last != nullptr && last->pNext != nullptr) last = last->pNext;
    return tree.InsertItem(text.c_str(), root, last, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                           text.c_str(), icon, 0, 0, data);
}

}  // namespace

HqTarvexLeftView::HqTarvexLeftView() = default;

HqTarvexLeftView::~HqTarvexLeftView() {
    // The menu window is taken down first, while the menu object that the smart pointer frees
    // afterwards still exists.
    if (m_pMenu) m_pMenu->DestroyMenuWindow();
}

// A document set on the pane wins over the application's. The result is null when there is
// neither, so callers have to test it.
CHqDataDocoment* HqTarvexLeftView::Document() {
    if (m_pDocument != nullptr) return m_pDocument;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

int HqTarvexLeftView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // A result of -1 makes the window creation fail, so the base class's failure is passed on
    // before the trees are made.
    if (CHqLeftChildView::OnCreate(lpCreateStruct) == -1) return -1;
    // The window class must be registered before a tree of that class can be created.
    CDSTreeCtrl::RegisterDSTreeCtrlClass();
    const RECT none{0, 0, 0, 0};
    // Both trees get the same control id. Notifications therefore arrive at the same handlers,
    // which tell the trees apart by window handle. The empty rectangle is replaced when the layout
    // runs.
    for (CDSTreeCtrl& tree : m_trees)
        if (!tree.Create(kUserViewTreeStyle, none, this, kTreeId)) return -1;
    return 0;
}

// ---- Tabs
// ----------------------------------------------------------------------------------------

CString HqTarvexLeftView::GetTabTitle(int index) {
    // An index outside the tabs gives an empty title rather than the second tab's text, which the
    // choice below would otherwise return.
    if (index < 0 || index >= kTabCount) return CString();
    return LoadText(index == 0 ? kHandtailTabText : kMyViewTabText).c_str();
}

const char* HqTarvexLeftView::GetTabIcon(int index) {
    // Null stands for "no icon" when the index is out of range.
    if (index < 0 || index >= kTabCount) return nullptr;
    return index == 0 ? kHandtailTabIcon : kMyViewTabIcon;
}

// Rebuilds the tree, opens the group page of the tab and lays the pane out. The tree and the
// layout follow m_nCurrentTab while the page follows `index`, and nothing in this method assigns
// m_nCurrentTab, so the two have to agree when it is called.
BOOL HqTarvexLeftView::SelectTab(int index) {
    if (!IsTabEnabled(index) || index < 0 || index >= kTabCount) return FALSE;
    LoadTabTree();
    // Opening a page may destroy this pane. The copy of the handle lets the check below run
    // without touching a member.
    HWND self = m_hWnd;
    if (index == 0)
        OpenHandtailGroup(true);
    else
        OpenMyViewGroup(true);
    if (!::IsWindow(self)) return FALSE;
    RecalcTitleLayout();
    return TRUE;
}

// Shows the page before messaging it, since a message to a page without a window is dropped. Tab
// selection posts the message, so it is handled after the current one; a double click sends it and
// waits for the page to finish.
void HqTarvexLeftView::OpenHandtailGroup(bool post) {
    ShowPage(kHandtailGroupPage, LoadText(kHandtailRootText));
    if (post)
        PostToView(kHandtailGroupPage, kShowSetMessage, 0, reinterpret_cast<LPARAM>(m_pSet));
    else
        SendToView(kHandtailGroupPage, kShowSetMessage, 0, reinterpret_cast<LPARAM>(m_pSet));
    ShowBar(kHandtailGroupBar);
}

// The second tab's counterpart. The message carries no view, unlike the one OnTreeDblClk sends for
// a single view.
void HqTarvexLeftView::OpenMyViewGroup(bool post) {
    ShowPage(kMyViewGroupPage, LoadText(kMyViewRootText));
    if (post)
        PostToView(kMyViewGroupPage, kShowMessage, 0, 0);
    else
        SendToView(kMyViewGroupPage, kShowMessage, 0, 0);
    ShowBar(kMyViewGroupBar);
}

// Builds the current tab's tree from scratch. Every node pointer taken from that tree before the
// call is dead afterwards, and the selection is lost with it. Without a document or a collection
// the tree is left empty.
void HqTarvexLeftView::LoadTabTree() {
    const int tab = m_nCurrentTab == 1 ? 1 : 0;
    CDSTreeCtrl& tree = m_trees[tab];
    if (tree.GetSafeHwnd() == nullptr) return;
    tree.DeleteAllItems();
    CHqDataDocoment* document = Document();
    if (tab == 0) {
        // The document loads the set on first use (with a leased handle) and keeps it.
        if (m_pSet == nullptr && document != nullptr) m_pSet = document->GetHandtailorData(0);
        if (m_pSet != nullptr) {
            // The root gets null data. That is how the menu, the double click and the commands
            // tell it from a view. Empty slots in the list get no item.
            const std::string text = LoadText(kHandtailRootText);
            CDSTreeCtrl::Node* root =
                tree.InsertItem(text.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE,
                                0, text.c_str(), kHandtailRootIcon, 0, 0, nullptr);
            for (CHandtailorReport* view : m_pSet->m_views)
                if (view != nullptr)
                    AppendUnder(tree, root, view->m_strLabel, kHandtailRootIcon, view);
        }
    } else {
        // Asked for once and then kept; RefreshMyViews is the way to replace the list.
        if (m_pMyViews == nullptr && document != nullptr) m_pMyViews = document->GetMyViews(0);
        if (m_pMyViews != nullptr) {
            const std::string text = LoadText(kMyViewRootText);
            CDSTreeCtrl::Node* root =
                tree.InsertItem(text.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE,
                                0, text.c_str(), kMyViewRootIcon, 0, 0, nullptr);
            for (HqMyView* view : m_pMyViews->m_views)
                if (view != nullptr)
                    AppendUnder(tree, root, view->m_strLabel, kMyViewRootIcon, view);
        }
    }
    // Walks the top-level items, so an empty tree needs no special case.
    for (CDSTreeCtrl::Node* top = tree.GetRootItem(); top != nullptr; top = top->pNext)
        tree.Expand(top, 2);
    RecalcTitleLayout();
    Repaint(tree);
}

// Fits the current tree into the pane body and hides the other. Both use the same area, so showing
// both would put one on top of the other. Trees without a window are skipped, which lets the
// layout run before OnCreate has made them.
void HqTarvexLeftView::RecalcTitleLayout() {
    CHqLeftChildView::RecalcTitleLayout();
    const int current = m_nCurrentTab == 1 ? 1 : 0;
    for (int tab = 0; tab < kTabCount; ++tab) {
        CDSTreeCtrl& tree = m_trees[tab];
        if (tree.GetSafeHwnd() == nullptr) continue;
        if (tab != current) {
            tree.ShowWindow(SW_HIDE);
            continue;
        }
        FitToPaneBody(this, &tree);
        tree.ShowWindow(SW_SHOW);
    }
}

void HqTarvexLeftView::Repaint(CDSTreeCtrl& tree) {
    if (tree.GetSafeHwnd() == nullptr) return;
    // The tree's own layout is brought up to date before the redraw is requested; FALSE leaves the
    // background unerased.
    tree.RecalcLayout();
    tree.Invalidate(FALSE);
}

// ---- Items -------------------------------------------------------------------------------------

CDSTreeCtrl::Node* HqTarvexLeftView::ItemOf(int tab, const void* data) {
    if (data == nullptr || m_trees[tab].GetSafeHwnd() == nullptr) return nullptr;
    CDSTreeCtrl::Node* root = m_trees[tab].GetRootItem();
    for (CDSTreeCtrl::Node* item = root != nullptr ? root->pChild : nullptr; item != nullptr;
         item = item->pNext)
        if (item->pData == data) return item;
    return nullptr;
}

// Renames the view's item or appends one if it has none, then selects it. Nothing is done while
// the other tab is current, because choosing this tab rebuilds its tree from the set and picks the
// change up then.
void HqTarvexLeftView::UpdateHandtailItem(CHandtailorReport* view) {
    if (m_nCurrentTab != 0 || view == nullptr) return;
    CDSTreeCtrl& tree = m_trees[0];
    CDSTreeCtrl::Node* root = tree.GetSafeHwnd() != nullptr ? tree.GetRootItem() : nullptr;
    if (root == nullptr) return;
    CDSTreeCtrl::Node* item = ItemOf(0, view);
    if (item != nullptr) {
        tree.SetItemText(item, view->m_strLabel.c_str());
        tree.SetItemTipText(item, view->m_strLabel.c_str());
    } else {
        item = AppendUnder(tree, root, view->m_strLabel, kHandtailRootIcon, view);
    }
    tree.SelectItem(item);
    tree.Expand(root, 2);
    Repaint(tree);
}

// Works as UpdateHandtailItem does, on the second tree, and relies in the same way on the rebuild
// when its tab is chosen.
void HqTarvexLeftView::UpdateMyViewItem(HqMyView* view) {
    if (m_nCurrentTab != 1 || view == nullptr) return;
    CDSTreeCtrl& tree = m_trees[1];
    CDSTreeCtrl::Node* root = tree.GetSafeHwnd() != nullptr ? tree.GetRootItem() : nullptr;
    if (root == nullptr) return;
    CDSTreeCtrl::Node* item = ItemOf(1, view);
    if (item != nullptr) {
        tree.SetItemText(item, view->m_strLabel.c_str());
        tree.SetItemTipText(item, view->m_strLabel.c_str());
    } else {
        item = AppendUnder(tree, root, view->m_strLabel, kMyViewRootIcon, view);
    }
    tree.Expand(root, 2);
    tree.SelectItem(item);
    Repaint(tree);
}

// Takes a new set in place of the cached one. If the selected view is not in it, the pane falls
// back to the group page so that no page stays open on a view that has left the set. That happens
// only while the pane is visible, so a hidden pane does not switch pages.
void HqTarvexLeftView::RefreshHandtailSet(CHandtailorSet* set) {
    if (set == nullptr) return;
    m_pSet = set;
    CDSTreeCtrl& tree = m_trees[0];
    CDSTreeCtrl::Node* selected = tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr;
    if (selected != nullptr && selected->pData != nullptr && IsWindowVisible()) {
        bool listed = false;
        // Compares addresses, so a view that was loaded again as a new object counts as missing
        // even if its label is the same.
        for (CHandtailorReport* view : m_pSet->m_views) listed |= view == selected->pData;
        if (!listed) {
            ShowPage(kHandtailGroupPage, LoadText(kHandtailTabText));
            ShowBar(kHandtailGroupBar);
        }
    }
    // Comes last because the rebuild can delete the node that `selected` points to.
    LoadTabTree();
}

// The same exchange for the second collection: pointer first, then the check of the selected view
// against the new list, then the rebuild.
void HqTarvexLeftView::RefreshMyViews(MyViewList* list) {
    if (list == nullptr) return;
    m_pMyViews = list;
    CDSTreeCtrl& tree = m_trees[1];
    CDSTreeCtrl::Node* selected = tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr;
    if (selected != nullptr && selected->pData != nullptr && IsWindowVisible()) {
        bool listed = false;
        for (HqMyView* view : m_pMyViews->m_views) listed |= view == selected->pData;
        if (!listed) {
            ShowPage(kMyViewGroupPage, LoadText(kMyViewRootText));
            ShowBar(kMyViewGroupBar);
        }
    }
    LoadTabTree();
}

// ---- The bus -----------------------------------------------------------------------------------

void HqTarvexLeftView::ShowPage(int page, const std::string& title) {
    ShowPageData data;
    data.sourceCode = kViewCodeUserViews;
    data.pageCode = page;
    data.title = title.c_str();
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, kViewCodeUserViews);
}

void HqTarvexLeftView::ShowBar(const char* key) {
    ToolBarData data;
    data.sourceCode = kUserViewBarSource;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kViewCodeUserViews);
}

// The message is dropped without a word when the page has no window. A pointer passed in lParam
// must stay valid until the page gets to the message.
void HqTarvexLeftView::PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND window = GetViewWindow(code)) ::PostMessage(window, message, wParam, lParam);
}

// Waits for the page's answer. A result of 0 can also mean that there was no window to ask, so it
// cannot be taken as proof that the page handled the message.
LRESULT HqTarvexLeftView::SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = GetViewWindow(code);
    return window != nullptr && ::IsWindow(window) ? ::SendMessage(window, message, wParam, lParam)
                                                   : 0;
}

// ---- Messages ----------------------------------------------------------------------------------

LRESULT HqTarvexLeftView::OnSetCurrentHandtail(WPARAM, LPARAM lParam) {
    m_pCurrentHandtail = reinterpret_cast<CHandtailorReport*>(lParam);
    return 0;
}

LRESULT HqTarvexLeftView::OnViewCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = static_cast<UINT>(wParam);
    // Other command ids are refused here, so a page cannot reach anything beyond edit, add and
    // delete by this message.
    if (command != kEditCommand && command != kAddCommand && command != kDeleteCommand) return 0;
    // An edit names its view: select it first, so the edit works on that one.
    if (command == kEditCommand && lParam != 0) {
        const int tab = m_nCurrentTab == 1 ? 1 : 0;
        if (CDSTreeCtrl::Node* item = ItemOf(tab, reinterpret_cast<void*>(lParam)))
            m_trees[tab].SelectItem(item);
    }
    RunCommand(command);
    return 0;
}

// The pointer serves as an address to search for and is not followed, so the message may name a
// view that no longer exists.
LRESULT HqTarvexLeftView::OnRemoveViewItem(WPARAM, LPARAM lParam) {
    // The item goes from the tree that holds the view, whichever tab is current.
    for (int tab = 0; tab < kTabCount; ++tab)
        if (CDSTreeCtrl::Node* item = ItemOf(tab, reinterpret_cast<void*>(lParam))) {
            m_trees[tab].DeleteItem(item);
            Repaint(m_trees[tab]);
        }
    return 0;
}

LRESULT HqTarvexLeftView::OnHandtailChanged(WPARAM, LPARAM lParam) {
    UpdateHandtailItem(reinterpret_cast<CHandtailorReport*>(lParam));
    return 0;
}

LRESULT HqTarvexLeftView::OnSelectViewItem(WPARAM, LPARAM lParam) {
    // Searches the current tab's tree only; a view that belongs to the other tab leaves the
    // selection as it was.
    const int tab = m_nCurrentTab == 1 ? 1 : 0;
    if (CDSTreeCtrl::Node* item = ItemOf(tab, reinterpret_cast<void*>(lParam))) {
        m_trees[tab].SelectItem(item);
        Repaint(m_trees[tab]);
    }
    return 0;
}

void HqTarvexLeftView::OnTreeDblClk(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const int tab = m_nCurrentTab == 1 ? 1 : 0;
    // The trees share a control id, so a notification from the tree that is not current is turned
    // away by its window handle.
    if (pNotify == nullptr || pNotify->hwndFrom != m_trees[tab].m_hWnd) return;
    CDSTreeCtrl::Node* item = m_trees[tab].GetSelectedItem();
    if (item == nullptr) return;
    // The root stands for the whole collection and opens the group page. The message is sent, not
    // posted, so the page is filled before the handler ends.
    if (item == m_trees[tab].GetRootItem()) {
        if (tab == 0)
            OpenHandtailGroup(false);
        else
            OpenMyViewGroup(false);
        return;
    }
    if (item->pData == nullptr) return;
    // The text is copied and the data pointer is stored before any page is shown, so nothing below
    // needs the item, even if a page makes the tree reload.
    const std::string text = item->szText;
    if (tab == 0) {
        m_pCurrentHandtail = static_cast<CHandtailorReport*>(item->pData);
        ShowPage(kHandtailViewPage, text);
        SendToView(kHandtailViewPage, kShowSetMessage, 0,
                   reinterpret_cast<LPARAM>(m_pCurrentHandtail));
        ShowBar(kHandtailViewBar);
    } else {
        m_pCurrentMyView = static_cast<HqMyView*>(item->pData);
        ShowPage(kMyViewPage, text);
        SendToView(kMyViewPage, kShowMessage, 0, reinterpret_cast<LPARAM>(m_pCurrentMyView));
        ShowBar(kMyViewBar);
    }
}

// Pairs each command with its text id. The root offers adding, a view offers editing and deleting,
// and an empty list means that no menu appears.
std::vector<std::pair<UINT, unsigned>> HqTarvexLeftView::MenuRowsFor(
    CDSTreeCtrl::Node* item) const {
    if (item == nullptr) return {};
    if (item->pParent == nullptr) return {{kAddCommand, kAddText}};
    if (item->pData == nullptr) return {};
    return {{kEditCommand, kEditText}, {kDeleteCommand, kDeleteText}};
}

void HqTarvexLeftView::OnTreeRClick(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const int tab = m_nCurrentTab == 1 ? 1 : 0;
    if (pNotify == nullptr || pNotify->hwndFrom != m_trees[tab].m_hWnd) return;
    // NMDSTREE extends the plain header, so the cast is made once the sender is known to be one of
    // the trees.
    const auto* record = reinterpret_cast<const NMDSTREE*>(pNotify);
    // The rows follow the selected item, the same one the commands will act on through
    // SelectedViewItem.
    const auto rows = MenuRowsFor(m_trees[tab].GetSelectedItem());
    if (rows.empty()) return;
    // An earlier menu loses its window before its object is replaced. The menu is a member so that
    // it outlives this handler.
    if (m_pMenu) m_pMenu->DestroyMenuWindow();
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) {
        // Clearing the pointer keeps later calls and the destructor from handling a menu that has
        // no window.
        m_pMenu.reset();
        return;
    }
    for (const auto& [command, text] : rows)
        m_pMenu->AppendMenu(LoadText(text).c_str(), CCustomMenu::kAppendItem,
                            static_cast<int>(command), nullptr);
    m_pMenu->TrackPopupMenu(0, record->pt.x, record->pt.y, this);
}

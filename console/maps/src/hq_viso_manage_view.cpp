/*
 * Shows a collection's drawings in a two-column list and carries out open, rename, delete and
 * reload on them. List notifications, the row menu and command-bar messages end in the same few
 * handlers, with OnCommandBar checking a drawing before it is passed on. The rows hold bare
 * pointers into m_pCollection, so a new collection means refilling the list, while whatever must
 * outlast a message loop is kept by name and looked up again. Dialogs, server calls and tree
 * updates go through function members set in the constructor, and each is tested for being empty
 * before it is called.
 */
#include "console/maps/hq_viso_manage_view.h"

#include <algorithm>

#include "console/common/request_dialogs.h"
#include "console/common/requests/alert_group_name_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/maps/visio_collection.h"
#include "console/navigation/hq_view_tree_view.h"
#include "platform/message_box.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr DWORD kVisoListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
constexpr int kVisoMenuCommand = 16;

CHqViewTreeView* VisoViewsTree() {
    // FromHandlePermanent finds only windows that already have a permanent MFC object, and the
    // cast turns a window of another class into null, so callers need a single null test.
    HWND tree = GetViewWindow(HqVisoManageView::kViewsTreeCode);
    return tree != nullptr ? dynamic_cast<CHqViewTreeView*>(CWnd::FromHandlePermanent(tree))
                           : nullptr;
}

std::string VisoText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

// Walks the map instead of looking the drawing up by name, because reading the name would mean
// dereferencing topo, which may already be freed.
bool HoldsVisoEntry(const CVisioCollection* collection, const CVisioTopo* topo) {
    if (collection == nullptr) return false;
    for (const auto& [name, entry] : collection->m_topos)
        if (entry.get() == topo) return true;
    return false;
}

void AppendVisoMenuEntry(DSMenuItem* root, UINT command, unsigned text) {
    const std::string shown = VisoText(text);
    AppendDSMenuSubItem(root, CreateDSMenuItem(static_cast<int>(command), kVisoMenuCommand, 0,
                                               shown.c_str(), shown.c_str(), nullptr));
}

}  // namespace

IMPLEMENT_DYNAMIC(HqVisoManageView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqVisoManageView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(HqVisoManageView::kShowCollectionMessage, OnShowCollection)
ON_MESSAGE(HqVisoManageView::kCommandBarMessage, OnCommandBarMessage)
END_MESSAGE_MAP()

HqVisoManageView::HqVisoManageView()
    : m_askName([this](const std::string& title, std::string& name) {
          // The lambda captures this, so m_hWnd is read when the dialog opens and not during
          // construction, when there is no window yet. The caller's name changes only on IDOK; a
          // cancelled dialog leaves it as it was.
          AlertGroupNameRequest request;
          request.title = title;
          request.name = name;
          if (RunDialog(m_hWnd, request) != IDOK) return false;
          name = request.name;
          return true;
      }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return ShowNoticeBox(text, caption, type);
      }),
      m_server([] {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? app->GetServerAddress() : std::string();
      }),
      m_reloadCollection([]() -> CVisioCollection* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CVisioCollection>(true)
                                : nullptr;
      }),
      m_rebuildTree([](CVisioCollection* collection) {
          if (CHqViewTreeView* tree = VisoViewsTree()) tree->OnVisioCollectionChanged(collection);
      }),
      m_hasTree([] { return VisoViewsTree() != nullptr; }),
      m_storeLabel([](const CVisioTopo& topo, const std::string& server) {
          return topo.StoreLabel(server);
      }),
      m_removeFromServer([](const CVisioTopo& topo, const std::string& server) {
          return topo.RemoveFromServer(server);
      }) {}

HqVisoManageView::~HqVisoManageView() {
    // Done in this body because m_list and the function members are destroyed only after it, so
    // messages sent while the window goes down still find them alive.
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> HqVisoManageView::Make() {
    return std::make_unique<HqVisoManageView>();
}

int HqVisoManageView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    // The list's window class has to be registered before Create can use it.
    CDSListCtrl::RegisterDSListCtrlClass();
    // Starts with an empty rectangle; OnSize gives the list its real place. Returning -1 from here
    // makes the creation of the whole view fail.
    if (!m_list.Create(kVisoListStyle, CRect(0, 0, 0, 0), this, kListId)) return -1;
    m_list.InsertColumn(0, VisoText(kLabelColumnText).c_str(), LVCFMT_LEFT, 100);
    m_list.InsertColumn(1, VisoText(kCommentColumnText).c_str(), LVCFMT_LEFT, 500);
    return 0;
}

void HqVisoManageView::OnSize(UINT nType, int cx, int cy) {
    CHqCenterChildView::OnSize(nType, cx, cy);
    // A size message may come while the list has no window yet.
    if (m_list.m_hWnd == nullptr) return;
    // Leaves 30 pixels free above the list and 1 on the other three sides: a client area of 400 by
    // 300 gives a list 398 wide and 269 high. The std::max calls keep a very small window from
    // producing negative sizes.
    m_list.MoveWindow(1, 30, std::max(0, cx - 2), std::max(0, cy - 31));
    m_list.ShowWindow(SW_SHOW);
}

LRESULT HqVisoManageView::OnShowCollection(WPARAM, LPARAM lParam) {
    // The pointer is borrowed, and the collection keeps ownership of its drawings. The result is 0
    // when a collection was shown and 1 when none was given.
    m_pCollection = reinterpret_cast<CVisioCollection*>(lParam);
    if (m_pCollection == nullptr) return 1;
    FillList();
    return 0;
}

void HqVisoManageView::FillList() {
    if (m_list.m_hWnd == nullptr) return;
    // Rows are rebuilt from nothing, so no row keeps the address of a drawing from the collection
    // shown before.
    m_list.DeleteAllItems();
    if (m_pCollection != nullptr)
        for (const auto& [name, topo] : m_pCollection->m_topos) {
            if (topo == nullptr) continue;
            const int row = m_list.InsertItem(m_list.GetItemCount(), topo->m_strLabel.c_str());
            if (row < 0) continue;
            m_list.SetItemText(row, 1, "");
            // The row stores the drawing's address, which is how RowDrawing and RowOf translate
            // between rows and drawings. It stays valid only as long as the collection holds that
            // entry.
            m_list.SetItemData(row, reinterpret_cast<LPARAM>(topo.get()));
        }
    m_list.Relayout();
    m_list.Invalidate(FALSE);
}

// Resolves the remembered name in the current collection on every call, so a drawing that vanished
// in a reload gives no stale pointer. m_bHasLast tells "nothing remembered" apart from a drawing
// whose name is empty.
CVisioTopo* HqVisoManageView::LastDrawing() const {
    if (!m_bHasLast || m_pCollection == nullptr) return nullptr;
    return m_pCollection->Find(m_strLastName);
}

void HqVisoManageView::Remember(CVisioTopo* topo) {
    m_bHasLast = topo != nullptr;
    m_strLastName = topo != nullptr ? topo->m_strName : std::string();
}

// Any row outside 0 to count - 1 gives null, so callers can pass GetSelectedIndex or a failed
// RowOf straight in.
CVisioTopo* HqVisoManageView::RowDrawing(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CVisioTopo*>(m_list.GetItemData(row));
}

int HqVisoManageView::RowOf(CVisioTopo* topo) {
    return topo != nullptr ? m_list.FindItemByData(reinterpret_cast<LPARAM>(topo)) : -1;
}

std::vector<int> HqVisoManageView::SelectedRows() {
    std::vector<int> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) rows.push_back(m_list.GetNextSelectedItem(position));
    return rows;
}

// The caller owns the returned item tree; null means that not even the root could be made.
DSMenuItem* HqVisoManageView::BuildRowMenu() {
    DSMenuItem* root = CreateDSMenuItem(0, 1, 0, nullptr, nullptr, nullptr);
    if (root == nullptr) return nullptr;
    AppendVisoMenuEntry(root, kRenameCommand, kRenameText);
    AppendVisoMenuEntry(root, kDeleteCommand, kDeleteText);
    return root;
}

void HqVisoManageView::OnListPressed() {
    const int row = m_list.GetSelectedIndex();
    static constexpr int kRenameAndDelete[] = {0, 1};
    if (row >= 0 && row < m_list.GetItemCount()) {
        Remember(RowDrawing(row));
        EnableCommandBarItems(kBarKey, kRenameAndDelete, 2, 1);
    } else {
        // Only the bar items are switched off; the drawing remembered earlier stays remembered.
        EnableCommandBarItems(kBarKey, kRenameAndDelete, 2, 0);
    }
}

void HqVisoManageView::OnListRightClick() {
    POINT at{};
    ::GetCursorPos(&at);
    CVisioTopo* topo = RowDrawing(m_list.GetSelectedIndex());
    if (topo == nullptr) return;
    // Has to happen before the menu is shown, since the chosen command finds its drawing through
    // LastDrawing.
    Remember(topo);
    DSMenuItem* items = BuildRowMenu();
    if (items == nullptr) return;
    CCustomMenu menu;
    if (!menu.Create()) {
        // No menu has taken the items at this point, so they are freed here.
        FreeDSMenuItem(items);
        return;
    }
    menu.SetMenuItem(items, true);
    menu.TrackPopupMenu(2, at.x, at.y, this);
}

void HqVisoManageView::OnListDoubleClick() {
    CVisioTopo* topo = RowDrawing(m_list.GetSelectedIndex());
    if (topo == nullptr) return;
    Remember(topo);
    // The viewer is given the entry of the current collection (a copy of the label titles the
    // page, since the events below may replace what the entry holds).
    const std::string label = topo->m_strLabel;
    // The events fired below can end with this view destroyed. Keeping the handle in a local lets
    // IsWindow be asked without touching a member.
    HWND self = m_hWnd;
    ShowPageData page;
    page.sourceCode = kViewsTreeCode;
    page.pageCode = kViewerPage;
    page.title = label.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, 6);
    if (!::IsWindow(self)) return;
    // Looked up by name again, because topo may no longer be valid after the event. The viewer's
    // window is also fetched only now, once the page has been asked for.
    CVisioTopo* shown = LastDrawing();
    if (HWND viewer = GetViewWindow(kViewerPage); viewer != nullptr && shown != nullptr)
        ::PostMessage(viewer, kShowCollectionMessage, 0, reinterpret_cast<LPARAM>(shown));
    ToolBarData bar;
    bar.sourceCode = kViewerPage;
    bar.barKey = kViewerBarKey;
    FireViewEvent(&bar, kViewEventToolBar, m_hWnd, kViewsTreeCode);
}

BOOL HqVisoManageView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kListId) {
        HWND self = m_hWnd;
        switch (header->code) {
            case DSLN_LBUTTONDOWN:
                OnListPressed();
                break;
            case NM_RCLICK:
                OnListRightClick();
                break;
            case NM_DBLCLK:
                OnListDoubleClick();
                break;
            default:
                break;
        }
        // A handler may have destroyed this window, and then neither members nor the base class
        // may be used. Otherwise the notification goes on to the base class even when it was
        // handled above.
        if (!::IsWindow(self)) return TRUE;
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, pResult);
}

BOOL HqVisoManageView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    if (command == kRenameCommand || command == kDeleteCommand) {
        HWND self = m_hWnd;
        // The menu names no drawing: the one its row was right-clicked for.
        CVisioTopo* topo = lParam != 0 ? reinterpret_cast<CVisioTopo*>(lParam) : LastDrawing();
        OnCommandBar(command, topo);
        if (!::IsWindow(self)) return TRUE;
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

LRESULT HqVisoManageView::OnCommandBarMessage(WPARAM wParam, LPARAM lParam) {
    OnCommandBar(static_cast<UINT>(wParam), reinterpret_cast<CVisioTopo*>(lParam));
    return 0;
}

// A null topo is not an error: Rename then takes the selected row and Delete takes all selected
// rows.
void HqVisoManageView::OnCommandBar(UINT command, CVisioTopo* topo) {
    // A drawing handed in counts only while the current collection holds it (compared by
    // address: an entry of a collection a reload freed is never read).
    if (topo != nullptr && !HoldsVisoEntry(m_pCollection, topo)) topo = nullptr;
    switch (command) {
        case kRenameCommand:
            Rename(topo);
            break;
        case kDeleteCommand:
            Delete(topo);
            break;
        case kReloadCommand:
            Reload();
            break;
        default:
            break;
    }
}

void HqVisoManageView::Rename(CVisioTopo* topo) {
    int row = RowOf(topo);
    if (row < 0) row = m_list.GetSelectedIndex();
    topo = RowDrawing(row);
    if (topo == nullptr) return;
    std::string name = topo->m_strLabel;
    // Both strings are copies, because the drawing may be replaced while the dialog is open; this
    // name finds it again afterwards.
    const std::string drawing = topo->m_strName;
    HWND self = m_hWnd;
    if (!m_askName || !m_askName(VisoText(kRenameText), name)) return;
    if (!::IsWindow(self) || m_pCollection == nullptr) return;
    // The dialog ran a message loop: the drawing is taken again from the current collection.
    topo = m_pCollection->Find(drawing);
    // An unchanged label ends here, without a server call or a tree rebuild.
    if (topo == nullptr || name == topo->m_strLabel) return;
    // Only the label changes. m_strName stays, so Find and the remembered name still lead to this
    // drawing.
    topo->m_strLabel = name;
    if (m_storeLabel) m_storeLabel(*topo, m_server ? m_server() : std::string());
    RebuildTree(nullptr);
    if (!::IsWindow(self)) return;
    if (const int shown = RowOf(topo); shown >= 0) m_list.SetItemText(shown, 0, name.c_str());
    m_list.Invalidate(FALSE);
}

void HqVisoManageView::DeleteRow(int row, CVisioTopo* topo) {
    // The order matters: the server call and the name comparison both read topo, so taking it out
    // of the collection comes last. A row of -1 just means that there is no list row to delete.
    if (m_removeFromServer) m_removeFromServer(*topo, m_server ? m_server() : std::string());
    if (row >= 0) m_list.DeleteItem(row);
    if (m_bHasLast && m_strLastName == topo->m_strName) Remember(nullptr);
    if (m_pCollection != nullptr) m_pCollection->Remove(topo);
}

void HqVisoManageView::Delete(CVisioTopo* topo) {
    // Names are collected instead of pointers or row numbers, which might no longer fit once the
    // question box has closed.
    std::vector<std::string> names;
    if (topo != nullptr) {
        names.push_back(topo->m_strName);
    } else {
        for (int row : SelectedRows())
            if (CVisioTopo* chosen = RowDrawing(row)) names.push_back(chosen->m_strName);
    }
    if (names.empty()) return;
    HWND self = m_hWnd;
    // Any answer but Yes cancels, and so does an empty m_notice.
    if (!m_notice || m_notice(VisoText(kDeleteQuestion), std::string(), MB_YESNO) !=
                         static_cast<unsigned>(IDYES))
        return;
    if (!::IsWindow(self) || m_pCollection == nullptr) return;
    // The last selected first; each drawing looked up again, since the box ran a message loop.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        if (CVisioTopo* chosen = m_pCollection->Find(*name)) DeleteRow(RowOf(chosen), chosen);
    m_list.Invalidate(FALSE);
    // Done once after the whole batch, not after each drawing.
    RebuildTree(nullptr);
}

void HqVisoManageView::Reload() {
    CVisioCollection* fresh = m_reloadCollection ? m_reloadCollection() : nullptr;
    if (fresh == nullptr) return;
    // The old collection is gone: nothing of it is reached from here on.
    m_pCollection = fresh;
    HWND self = m_hWnd;
    if (m_hasTree && m_hasTree()) {
        RebuildTree(fresh);
        if (!::IsWindow(self)) return;
    }
    // The rows still carry addresses from the old collection until this refill.
    FillList();
}

void HqVisoManageView::RebuildTree(CVisioCollection* collection) {
    if (m_rebuildTree) m_rebuildTree(collection);
}

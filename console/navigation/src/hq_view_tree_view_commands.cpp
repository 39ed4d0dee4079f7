// The views pane: opening items, the context menus and the commands of the management-view,
// monitor-view, Visio and topology tabs.
#include <algorithm>
#include <new>

#include "console/common/request_dialogs.h"
#include "console/common/requests/monitor_view_set_request.h"
#include "console/controls/hq_device_all_state_set_dlg.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_groups.h"
#include "console/frame/custom_menu.h"
#include "console/navigation/hq_view_tree_view.h"
#include "platform/win_app.h"
#include "platform/window.h"

namespace {

// These names equal the ones the tree builders use, so a group added by command looks like one
// loaded from the list.
constexpr const char* kGroupManageIcon = "MANA_VIEW_ROOT";
constexpr const char* kGroupMonitorIcon = "MONI_VIEW_ROOT";

// The data document's group operations for the console's server; a monitor view is deleted
// through a copy, since the delete frees the record it is given whatever the server answered.
CHqViewTreeView::GroupStore DocumentGroupStore(const std::string& server) {
    // The server address is copied into each function, so a store goes on using the address it was
    // built with even if Server() later returns another.
    CHqViewTreeView::GroupStore store;
    store.addManage = [server](ViewGroupData& group) { return AddManageView(server, group); };
    store.saveManage = [server](ViewGroupData& group) { return SaveManageView(server, group); };
    store.deleteManage = [server](ViewGroupData& group) { return DeleteManageView(server, group); };
    store.addMonitor = [server](MonitorGroupData& group) { return AddMonitorView(server, group); };
    store.saveMonitor = [server](MonitorGroupData& group) {
        return SaveMonitorView(server, group);
    };
    store.deleteMonitor = [server](MonitorGroupData& group) {
        auto* copy = new (std::nothrow) MonitorGroupData(group);
        // If the copy cannot be allocated, the server is not asked and the result is false, which
        // the caller reports as a failed delete. The caller's own record is untouched either way.
        return copy != nullptr && DeleteMonitorView(server, copy);
    };
    return store;
}

}  // namespace

// ---- Opening items -----------------------------------------------------------------------------

void CHqViewTreeView::OnTreeDblClk(NMHDR*, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    // Several trees send this notice under one id, and the notice itself is not read. The tree
    // comes from the current tab and the row from its selection.
    CDSTreeCtrl& tree = CurrentPlainTree();
    CDSTreeCtrl::Node* item = tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr;
    if (item != nullptr) OpenItem(item);
}

// True for direct children of the root in the given slot; the root, deeper rows and null fail. The
// edit and delete commands cast pData to a group type only after this test, since the root's pData
// is null.
bool CHqViewTreeView::IsGroupItem(CDSTreeCtrl::Node* item, int tree) const {
    return item != nullptr && item->pParent != nullptr &&
           item->pParent == m_trees[tree].GetRootItem();
}

void CHqViewTreeView::OpenItem(CDSTreeCtrl::Node* item) {
    const std::string text = item->szText;
    void* data = item->pData;
    // With wParam 0, lParam is the record to show. The root has no record, so it sends a code in
    // wParam instead: 1 for the management page and 2 for the monitor page. Tab 5 has no case
    // here, so opening its row does nothing.
    switch (m_nCurrentTab) {
        case 0:
            if (IsGroupItem(item, 0)) {
                ShowPage(kManageViewPage, text);
                SendToView(kManageViewPage, kShowObjectMessage, 0, reinterpret_cast<LPARAM>(data));
            } else {
                ShowPage(kManageViewPage, LoadText(kManageRootText));
                SendToView(kManageViewPage, kShowObjectMessage, 1, 0);
            }
            ShowBar("TOOL_ALLDEVICE_VIEW");
            break;
        case 1:
            if (IsGroupItem(item, 1)) {
                ShowPage(kMonitorViewPage, text);
                SendToView(kMonitorViewPage, kShowObjectMessage, 0, reinterpret_cast<LPARAM>(data));
            } else {
                ShowPage(kMonitorViewPage, LoadText(kMonitorRootText));
                SendToView(kMonitorViewPage, kShowObjectMessage, 2, 0);
            }
            ShowBar("TOOL_VIEWMONITOR_VIEW");
            break;
        case 4:
            ShowVisioSelection();
            break;
        case 6:
        case 7: {
            // The two server tabs share one path and differ in page, tree slot and tool bar. Tab 6
            // checks the row against slot 4, and tab 7 against slot 5.
            const int page = m_nCurrentTab == 6 ? kSyslogPage : kSnmpTrapPage;
            ShowPage(page, text);
            if (IsGroupItem(item, GetTreeIndex(m_nCurrentTab)))
                SendToView(page, kShowObjectMessage, 0, reinterpret_cast<LPARAM>(data));
            else
                SendToView(page, kSyslogRootMessage, 0, 0);
            ShowBar(m_nCurrentTab == 6 ? "TOOL_SYSLOGCENTER_OBJECT" : "TOOL_SNMPTRAPCENTER_OBJECT");
            break;
        }
        default:
            break;
    }
}

// ---- Context menus -----------------------------------------------------------------------------

std::vector<CHqViewTreeView::MenuRow> CHqViewTreeView::MenuRowsFor(CDSTreeCtrl::Node* item,
                                                                   bool* registryMenu) const {
    // Cleared first, so the caller gets a definite answer on the early return too.
    if (registryMenu != nullptr) *registryMenu = false;
    std::vector<MenuRow> rows;
    if (item == nullptr) return rows;
    const int tree = GetTreeIndex(m_nCurrentTab);
    const bool root = item == m_trees[tree].GetRootItem();
    const bool child = IsGroupItem(item, tree);
    if (m_nCurrentTab == 0 || m_nCurrentTab == 1) {
        if (root) {
            // The root's menu is loaded by key from the registered menus. A row is still returned,
            // because ShowContextMenu takes an empty list to mean that there is no menu.
            if (registryMenu != nullptr) *registryMenu = true;
            rows.push_back({kAddCommand, 34525, "ICON_ADD"});
        } else if (child) {
            rows.push_back({kEditCommand, 34252, "ICON_EDIT"});
            rows.push_back({kDeleteCommand, 33705, "ICON_DELETE"});
        }
    } else if (m_nCurrentTab == 4) {
        if (root) {
            rows.push_back({kVisioReloadCommand, 33401, nullptr});
        } else if (child) {
            rows.push_back({kVisioRenameCommand, 33224, nullptr});
            rows.push_back({kVisioDeleteCommand, 33520, nullptr});
        }
    }
    // Still empty for tabs other than 0, 1 and 4, and for rows that are neither the root nor its
    // direct child.
    return rows;
}

void CHqViewTreeView::OnTreeRClick(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const auto* record = reinterpret_cast<const NMDSTREE*>(pNotify);
    // The record supplies just the menu position; the row is the tree's current selection.
    if (record == nullptr) return;
    CDSTreeCtrl& tree = CurrentPlainTree();
    ShowContextMenu(tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr, record->pt);
}

void CHqViewTreeView::ShowContextMenu(CDSTreeCtrl::Node* item, POINT point) {
    bool registryMenu = false;
    const std::vector<MenuRow> rows = MenuRowsFor(item, &registryMenu);
    if (rows.empty()) return;
    // The menu is a member so that it outlives this call. Opening another menu replaces it, and
    // OnDestroy releases the last one.
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) {
        m_pMenu.reset();
        return;
    }
    if (registryMenu) {
        m_pMenu->LoadMenu("TOOL_ALERTGROUPADD");
    } else {
        // The row's command number goes into the menu item, and it must be one that the
        // Run...Command method of the current tab compares with.
        for (const MenuRow& row : rows)
            m_pMenu->AppendMenu(LoadText(row.text).c_str(), CCustomMenu::kAppendItem,
                                static_cast<int>(row.command), row.icon);
    }
    m_pMenu->TrackPopupMenu(0, point.x, point.y, this);
}

// ---- Commands ----------------------------------------------------------------------------------

BOOL CHqViewTreeView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    // A command can open dialogs and send messages, during which the pane may be destroyed. The
    // local handle is what is tested afterwards, and the base class is not called if the window
    // has gone.
    HWND self = m_hWnd;
    // The same command number can mean different things on different tabs, for example kAddCommand
    // on tabs 0 and 1, so the tab is chosen before the number is looked at.
    switch (m_nCurrentTab) {
        case 0:
            RunManageViewCommand(command);
            break;
        case 1:
            RunMonitorViewCommand(command);
            break;
        case 3:
            RunAutoTopoCommand(command);
            break;
        case 4:
            RunVisioCommand(command);
            break;
        default:
            break;
    }
    if (!::IsWindow(self)) return TRUE;
    return CHqLeftChildView::OnCommand(wParam, lParam);
}

unsigned CHqViewTreeView::ShowNotice(unsigned text, unsigned caption, int type) {
    const std::string body = LoadText(text);
    const std::string title = caption != 0 ? LoadText(caption) : std::string();
    // A function set in m_showNotice takes the place of the box and has to return the same kind of
    // answer, since the delete commands compare it with kAnswerYes.
    if (m_showNotice) return m_showNotice(body, title, type);
    return ShowNoticeBox(body, title, type);
}

void CHqViewTreeView::CloseForNoMemory() {
    ShowNotice(kNoMemoryText);
    // The close is posted and not sent, so the command that ran out of memory returns before the
    // frame starts to close.
    if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_CLOSE, 0, 0);
}

// form carries values both ways: it fills the dialog and receives the result. On any answer but
// IDOK it is left as it was, so a caller can simply return. m_manageDialog, when set, replaces the
// dialog and has to keep to the same rule.
bool CHqViewTreeView::RunManageDialog(ManageViewForm& form) {
    if (m_manageDialog) return m_manageDialog(this, form);
    HqDeviceAllStateSetDlg dialog(this);
    dialog.m_strTitle = form.title.c_str();
    dialog.m_strName = form.name.c_str();
    dialog.m_listDeviceIds.assign(form.members.begin(), form.members.end());
    dialog.m_nInterval = form.option;
    if (dialog.DoModal() != IDOK) return false;
    form.name = static_cast<const char*>(dialog.m_strName);
    form.members.assign(dialog.m_listDeviceIds.begin(), dialog.m_listDeviceIds.end());
    form.option = dialog.m_nInterval;
    return true;
}

void CHqViewTreeView::RunManageViewCommand(UINT command) {
    CDSTreeCtrl& tree = m_trees[0];
    if (tree.GetSafeHwnd() == nullptr) return;
    HWND self = m_hWnd;
    if (command == kAddCommand)
        AddManageView();
    else if (command == kEditCommand)
        EditManageView(tree.GetSelectedItem());
    else if (command == kDeleteCommand)
        DeleteManageView(tree.GetSelectedItem());
    else
        return;
    // An unknown command has already returned, so only a command that ran repaints. The window is
    // tested first because tree is a member of the pane and may be gone with it.
    if (::IsWindow(self)) Repaint(tree);
}

void CHqViewTreeView::AddManageView() {
    ManageViewForm form;
    form.title = LoadText(kAddTitle);
    if (!RunManageDialog(form)) return;
    // The record stays in the unique_ptr until the server has accepted it, so the failing returns
    // below free it.
    std::unique_ptr<ViewGroupData> group(new (std::nothrow) ViewGroupData);
    if (group == nullptr) {
        CloseForNoMemory();
        return;
    }
    group->zqLable = form.name;
    group->members = form.members;
    // Filled on first need. The assignment replaces the store as a whole, so one missing function
    // brings in the document's version of the others as well.
    if (!m_store.addManage) m_store = DocumentGroupStore(Server());
    // The list is tested first: with no list to hold the group, the server is not asked to add it.
    if (m_pManageViews == nullptr || !m_store.addManage(*group)) {
        ShowNotice(kSaveFailedText);
        return;
    }
    // From here the list and the tree row share this raw pointer, and DeleteManageView is what
    // frees it.
    ViewGroupData* kept = group.release();
    m_pManageViews->push_back(kept);
    CDSTreeCtrl::Node* item = InsertChild(m_trees[0], kept->zqLable, kGroupManageIcon, kept);
    // Without a root InsertChild returns null; the group is then in the list without a row, and
    // the page is still told to show it.
    if (item != nullptr) m_trees[0].SelectItem(item);
    ShowPage(kManageViewPage, kept->zqLable);
    SendToView(kManageViewPage, kShowObjectMessage, 0, reinterpret_cast<LPARAM>(kept));
}

void CHqViewTreeView::EditManageView(CDSTreeCtrl::Node* item) {
    // The root, a deeper row or an empty selection gives null, and the command ends without a
    // dialog.
    auto* group = IsGroupItem(item, 0) ? static_cast<ViewGroupData*>(item->pData) : nullptr;
    if (group == nullptr) return;
    ManageViewForm form;
    form.title = LoadText(kEditTitle);
    form.name = item->szText;
    form.members = group->members;
    form.option = group->zqShowNoEach;
    if (!RunManageDialog(form)) return;
    // The group changes only once the server took the new form.
    ViewGroupData edited = *group;
    edited.zqLable = form.name;
    edited.members = form.members;
    edited.zqShowNoEach = form.option;
    if (!m_store.saveManage) m_store = DocumentGroupStore(Server());
    if (!m_store.saveManage(edited)) {
        ShowNotice(kSaveFailedText);
        return;
    }
    *group = std::move(edited);
    // The record was overwritten in place, so the pointers held by the list and the row stay
    // valid. The text and tip are copies in the tree and have to be set again.
    m_trees[0].SetItemText(item, group->zqLable.c_str());
    m_trees[0].SetItemTipText(item, group->zqLable.c_str());
    m_trees[0].SetItemData(item, group);
    ShowPage(kManageViewPage, group->zqLable);
    SendToView(kManageViewPage, kShowObjectMessage, 0, reinterpret_cast<LPARAM>(group));
}

void CHqViewTreeView::DeleteManageView(CDSTreeCtrl::Node* item) {
    // Any answer but kAnswerYes, including a closed box, leaves the group alone.
    if (ShowNotice(kDeleteQuestion, kDeleteCaption, 1) != kAnswerYes) return;
    auto* group = IsGroupItem(item, 0) ? static_cast<ViewGroupData*>(item->pData) : nullptr;
    if (group == nullptr) return;
    if (!m_store.deleteManage) m_store = DocumentGroupStore(Server());
    // The server is asked before anything changes locally, so a refusal leaves the row, the list
    // and the record as they were.
    if (!m_store.deleteManage(*group)) {
        ShowNotice(kDeleteFailedText);
        return;
    }
    // The page is sent to the whole view first, so nothing still shows the group when it goes.
    m_trees[0].DeleteItem(item);
    ShowPage(kManageViewPage, LoadText(kManageRootText));
    SendToView(kManageViewPage, kShowObjectMessage, 1, 0);
    // The list holds plain pointers and frees nothing itself, so the entry is taken out first and
    // the record deleted after it.
    if (m_pManageViews != nullptr) m_pManageViews->remove(group);
    delete group;
}

void CHqViewTreeView::RunMonitorViewCommand(UINT command) {
    CDSTreeCtrl& tree = m_trees[1];
    if (tree.GetSafeHwnd() == nullptr) return;
    HWND self = m_hWnd;
    if (command == kAddCommand)
        AddMonitorView();
    else if (command == kEditCommand)
        EditMonitorView(tree.GetSelectedItem());
    else if (command == kDeleteCommand)
        DeleteMonitorView(tree.GetSelectedItem());
    else
        return;
    if (::IsWindow(self)) Repaint(tree);
}

void CHqViewTreeView::AddMonitorView() {
    MonitorViewSetRequest request;
    request.title = LoadText(kAddTitle);
    // request works like ManageViewForm: it carries the title in and brings back the name and
    // members, which are read only after IDOK.
    if (RunDialog(m_hWnd, request) != IDOK) return;
    std::unique_ptr<MonitorGroupData> group(new (std::nothrow) MonitorGroupData);
    if (group == nullptr) {
        CloseForNoMemory();
        return;
    }
    group->zqLable = request.name;
    group->members = request.members;
    if (!m_store.addMonitor) m_store = DocumentGroupStore(Server());
    // As in AddManageView, a missing list ends the command before the server is asked, and the
    // unique_ptr frees the record.
    if (m_pMonitorViews == nullptr || !m_store.addMonitor(*group)) {
        ShowNotice(kSaveFailedText);
        return;
    }
    // Ownership passes to the list here; the row added below carries the same pointer.
    MonitorGroupData* kept = group.release();
    m_pMonitorViews->push_back(kept);
    CDSTreeCtrl::Node* item = InsertChild(m_trees[1], kept->zqLable, kGroupMonitorIcon, kept);
    if (item != nullptr) m_trees[1].SelectItem(item);
    SendToView(kMonitorViewPage, kShowObjectMessage, 0, reinterpret_cast<LPARAM>(kept));
}

void CHqViewTreeView::EditMonitorView(CDSTreeCtrl::Node* item) {
    auto* group = IsGroupItem(item, 1) ? static_cast<MonitorGroupData*>(item->pData) : nullptr;
    if (group == nullptr) return;
    MonitorViewSetRequest request;
    request.title = LoadText(kEditTitle);
    request.name = item->szText;
    request.members = group->members;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    // The server is given a copy, so a refused save leaves the group and its row unchanged.
    MonitorGroupData edited = *group;
    edited.zqLable = request.name;
    edited.members = request.members;
    if (!m_store.saveMonitor) m_store = DocumentGroupStore(Server());
    if (!m_store.saveMonitor(edited)) {
        ShowNotice(kSaveFailedText);
        return;
    }
    *group = std::move(edited);
    // Sent after the record has been overwritten, so the page reads the new name and members
    // through the same pointer.
    SendToView(kMonitorViewPage, kShowObjectMessage, 0, reinterpret_cast<LPARAM>(group));
    m_trees[1].SetItemText(item, group->zqLable.c_str());
    m_trees[1].SetItemTipText(item, group->zqLable.c_str());
    m_trees[1].SetItemData(item, group);
}

void CHqViewTreeView::DeleteMonitorView(CDSTreeCtrl::Node* item) {
    if (ShowNotice(kDeleteQuestion, kDeleteCaption, 1) != kAnswerYes) return;
    auto* group = IsGroupItem(item, 1) ? static_cast<MonitorGroupData*>(item->pData) : nullptr;
    if (group == nullptr) return;
    if (!m_store.deleteMonitor) m_store = DocumentGroupStore(Server());
    // The document's version of this function deletes through a copy, so after success the record
    // still exists and is freed at the end of this method.
    if (!m_store.deleteMonitor(*group)) {
        ShowNotice(kDeleteFailedText);
        return;
    }
    CDSTreeCtrl& tree = m_trees[1];
    tree.DeleteItem(item);
    ShowPage(kMonitorViewPage, LoadText(kMonitorRootText));
    // Code 3 carries no record. The message is sent and not posted, so the page has handled it
    // before the group is freed below.
    SendToView(kMonitorViewPage, kShowObjectMessage, 3, 0);
    // The selected row has just been deleted, so the root takes over the selection.
    if (CDSTreeCtrl::Node* root = tree.GetRootItem()) tree.SelectItem(root);
    if (m_pMonitorViews != nullptr) m_pMonitorViews->remove(group);
    delete group;
}

void CHqViewTreeView::RunVisioCommand(UINT command) {
    if (command != kVisioRenameCommand && command != kVisioDeleteCommand &&
        command != kVisioReloadCommand)
        return;
    CDSTreeCtrl& tree = m_trees[2];
    CDSTreeCtrl::Node* item = tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr;
    // A reload acts on the whole collection and is allowed on the root, whose pData is null.
    // Rename and delete need a topology behind the row.
    if (item == nullptr || (item->pData == nullptr && command != kVisioReloadCommand)) return;
    // Worked out before the message is sent, because handling the command may delete the row or
    // rebuild the tree; afterwards item can no longer be relied on.
    const bool current = item == m_pCurrentVisioItem;
    HWND self = m_hWnd;
    // The list page does the work and gets the command number and the topology's pointer. If that
    // page has no window, SendToView does nothing.
    SendToView(kVisioListPage, kPageCommandMessage, command, reinterpret_cast<LPARAM>(item->pData));
    // The shown page is renewed only when the command was run on the topology on display.
    // ShowVisioSelection reads the selection afresh, so it copes with a row that has gone.
    if (current && ::IsWindow(self)) ShowVisioSelection();
}

// The tree's own numbers: 483 starts a topology discovery's scan, 484 a device search.
void CHqViewTreeView::RunAutoTopoCommand(UINT command) {
    if (m_autoTopo.GetSafeHwnd() == nullptr) return;
    if (command == kNewSubTopologyCommand)
        m_autoTopo.SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandAddMap, 0);
    else if (command == kDiscoveryCommand)
        m_autoTopo.SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandDeviceSearch, 0);
    else if (command == kDeviceSearchCommand)
        m_autoTopo.SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandDiscovery, 0);
}

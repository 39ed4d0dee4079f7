// The user views pane: edit, add and delete of hand-tailored views and my-views, stored first.
#include <algorithm>
#include <memory>

#include "console/controls/hq_handtail_view_dlg.h"
#include "console/core/handtailor.h"
#include "console/core/my_view.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/navigation/hq_tarvex_left_view.h"
#include "platform/message_box.h"

namespace {

// The server the document's collections were read from.
std::string UserViewServer() { return GetDataHost().GetServerAddress(); }

// Gives the edit, add and delete commands one uniform set of storage calls, each answering true on
// success whatever the function behind it returns. Leases are locals of the lambdas, so each lasts
// for one call. The commands go through this table and not to the storage functions directly, so
// another table can take its place.
HqTarvexLeftView::ViewStore DocumentViewStore() {
    HqTarvexLeftView::ViewStore store;
    store.addHandtail = [](CHandtailorReport& view) {
        return AddHandtailorReport(view, UserViewServer());
    };
    store.saveHandtail = [](CHandtailorReport& view) {
        CKeyHandleLease lease;
        // Success is exactly 1; any other result counts as a failed save.
        if (AcquireKeyHandle(&lease, "ZQ_INI", UserViewServer()) != 1) return false;
        return SaveHandtailorReport(view, lease.Key());
    };
    store.removeHandtail = [](CHandtailorReport& view) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQ_INI", UserViewServer()) != 1) return false;
        // The chart windows are kept aside while the key goes, and come back when it stays.
        auto windows = std::move(view.m_windows);
        // A moved-from container may still hold something, so it is cleared to make sure that
        // Remove sees no windows.
        view.m_windows.clear();
        if (view.Remove(lease.Key())) return true;
        view.m_windows = std::move(windows);
        return false;
    };
    store.addMyView = [](HqMyView& view) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQ_INI", UserViewServer()) != 1) return false;
        // The function reports failure as -1, so every other value counts as stored.
        return ::AddMyView(view, lease.Key(), UserViewServer()) != -1;
    };
    store.saveMyView = [](HqMyView& view) { return SaveMyView(view, UserViewServer()) != -1; };
    store.deleteMyView = [](HqMyView& view) { return ::DeleteMyView(view, UserViewServer()); };
    return store;
}

// Copies the form into the dialog and back. The form is written only after IDOK, so a cancelled
// dialog leaves the caller's values as they were. The title goes in but is not read back.
bool RunHandtailViewDialog(CWnd* owner, HqTarvexLeftView::ViewForm& form) {
    HqHandtailViewDlg dialog(owner);
    dialog.m_strTitle = form.title.c_str();
    dialog.m_strName = form.name.c_str();
    dialog.m_strRemark = form.remark.c_str();
    dialog.m_nLayout = form.style;
    dialog.m_nInterval = form.interval;
    if (dialog.DoModal() != IDOK) return false;
    form.name = dialog.m_strName.GetString();
    form.remark = dialog.m_strRemark.GetString();
    form.style = dialog.m_nLayout;
    form.interval = dialog.m_nInterval;
    return true;
}

}  // namespace

BOOL HqTarvexLeftView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word holds the command id; the high word can carry a notification code and would
    // spoil the comparison.
    const UINT command = LOWORD(wParam);
    if (command == kEditCommand || command == kAddCommand || command == kDeleteCommand) {
        RunCommand(command);
        return TRUE;
    }
    return CHqLeftChildView::OnCommand(wParam, lParam);
}

void HqTarvexLeftView::RunCommand(UINT command) {
    // The defaults are filled in on first use, so a store or dialog set earlier is kept. The test
    // looks at addHandtail alone: a store without that entry is replaced as a whole, including the
    // entries it does have.
    if (!m_store.addHandtail) m_store = DocumentViewStore();
    if (!m_dialog) m_dialog = RunHandtailViewDialog;
    // Any tab value other than 1 means the hand-tailored views, the same rule the trees follow.
    const bool handtail = m_nCurrentTab != 1;
    switch (command) {
        case kEditCommand:
            handtail ? EditHandtail() : EditMyView();
            break;
        case kAddCommand:
            handtail ? AddHandtail() : AddMyView();
            break;
        case kDeleteCommand:
            handtail ? DeleteHandtail() : DeleteMyView();
            break;
        default:
            break;
    }
}

// Returns the selected item only if it stands for a view. The root has no parent and no data, so
// it is ruled out, and callers may cast pData without a further check.
CDSTreeCtrl::Node* HqTarvexLeftView::SelectedViewItem(int tab) {
    CDSTreeCtrl& tree = m_trees[tab];
    CDSTreeCtrl::Node* item = tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr;
    return item != nullptr && item->pParent != nullptr && item->pData != nullptr ? item : nullptr;
}

// A caption of 0 means an empty title. A display function set on the pane takes the place of the
// message box and supplies the answer.
unsigned HqTarvexLeftView::ShowNotice(unsigned text, unsigned caption, int type) {
    const std::string body = LoadText(text);
    const std::string title = caption != 0 ? LoadText(caption) : std::string();
    if (m_showNotice) return m_showNotice(body, title, type);
    return ShowNoticeBox(body, title, type);
}

// ---- Hand-tailored views -----------------------------------------------------------------------

void HqTarvexLeftView::EditHandtail() {
    CDSTreeCtrl::Node* item = SelectedViewItem(0);
    if (item == nullptr) return;
    auto* view = static_cast<CHandtailorReport*>(item->pData);
    m_pCurrentHandtail = view;
    // The form is a copy, so the view keeps its old values while the dialog is open.
    ViewForm form{LoadText(kEditHandtailTitle), view->m_strLabel, view->m_strRemark,
                  view->m_nWindowStyle, view->m_nInterval};
    if (!m_dialog(this, form)) return;
    // Read from the view before the assignments below; the form already holds the new values by
    // now.
    const ViewForm before{form.title, view->m_strLabel, view->m_strRemark, view->m_nWindowStyle,
                          view->m_nInterval};
    view->m_strLabel = form.name;
    view->m_strRemark = form.remark;
    view->m_nWindowStyle = form.style;
    view->m_nInterval = form.interval;
    // The view has to carry the new values before the save, because the store writes what is in
    // the view. On failure all four fields go back, so that the view matches what is stored.
    if (!m_store.saveHandtail(*view)) {
        view->m_strLabel = before.name;
        view->m_strRemark = before.remark;
        view->m_nWindowStyle = before.style;
        view->m_nInterval = before.interval;
        ShowNotice(kSaveFailedText, 0, 0);
        return;
    }
    // Looks the item up again by its view instead of using `item`, which a reload of the tree
    // would have made invalid.
    UpdateHandtailItem(view);
    // The tree, the list of views and the view's own page each get the change, all of them after
    // the save.
    SendToView(kHandtailGroupPage, kShowSetMessage, 0, reinterpret_cast<LPARAM>(m_pSet));
    SendToView(kHandtailViewPage, kShowSetMessage, 0, reinterpret_cast<LPARAM>(view));
}

void HqTarvexLeftView::AddHandtail() {
    // Without a set there is nothing to hold the new view, so the dialog is not even opened.
    if (m_pSet == nullptr) return;
    // A new view starts with an empty name and remark, style 5 and interval 120, in the order of
    // the form's fields.
    ViewForm form{LoadText(kAddTitle), std::string(), std::string(), 5, 120};
    if (!m_dialog(this, form)) return;
    // Owned by the smart pointer until it is stored, so a failed add frees it on return.
    auto view = std::make_unique<CHandtailorReport>();
    view->m_strLabel = form.name;
    view->m_strRemark = form.remark;
    view->m_nWindowStyle = form.style;
    view->m_nInterval = form.interval;
    if (!m_store.addHandtail(*view)) {
        ShowNotice(kSaveFailedText, 0, 0);
        return;
    }
    // Ownership is given up here, and the set's list of plain pointers takes the view on the next
    // line.
    CHandtailorReport* added = view.release();
    m_pSet->m_views.push_back(added);
    UpdateHandtailItem(added);
    HWND page = GetViewWindow(kHandtailViewPage);
    // The page's title changes only if that page is already on screen, so adding a view does not
    // switch the user to another page.
    if (page != nullptr && ::IsWindowVisible(page)) ShowPage(kHandtailViewPage, added->m_strLabel);
    SendToView(kHandtailViewPage, kRebindMessage, 0, reinterpret_cast<LPARAM>(added));
    SendToView(kHandtailGroupPage, kShowSetMessage, 0, reinterpret_cast<LPARAM>(m_pSet));
}

void HqTarvexLeftView::DeleteHandtail() {
    if (ShowNotice(kDeleteHandtailQuestion, kDeleteHandtailCaption, MB_YESNO) == kAnswerNo) return;
    // The selection is read after the question, so the item is the one selected when the answer
    // comes, not one that changed while the box was open.
    CDSTreeCtrl::Node* item = SelectedViewItem(0);
    if (item == nullptr || m_pSet == nullptr) return;
    auto* view = static_cast<CHandtailorReport*>(item->pData);
    // The chart page lets go of the view's chart windows before the store frees them.
    SendToView(kHandtailViewPage, kShowSetMessage, 0, 0);
    if (!m_store.removeHandtail(*view)) {
        ShowNotice(kDeleteFailedText, 0, 0);
        return;
    }
    // The item goes after the store has agreed, so a refused deletion leaves the view in the tree.
    m_trees[0].DeleteItem(item);
    Repaint(m_trees[0]);
    // Retired, not freed: the group page's rows point at it until they are rebuilt below.
    m_pSet->Retire(view);
    // Clears the remembered view if it was this one, so that no later use finds a retired view.
    if (m_pCurrentHandtail == view) m_pCurrentHandtail = nullptr;
    ShowPage(kHandtailGroupPage, LoadText(kHandtailRootText));
    // Makes the group page build its rows from the set again, now without the retired view.
    SendToView(kHandtailGroupPage, kShowSetMessage, 0, reinterpret_cast<LPARAM>(m_pSet));
    ShowBar("TOOL_HANDTAIL_GROUP");
}

// ---- My-views ----------------------------------------------------------------------------------

void HqTarvexLeftView::EditMyView() {
    CDSTreeCtrl::Node* item = SelectedViewItem(1);
    if (item == nullptr) return;
    auto* view = static_cast<HqMyView*>(item->pData);
    m_pCurrentMyView = view;
    ViewForm form{LoadText(kEditMyViewTitle), view->m_strLabel, view->m_strRemark,
                  view->m_nWindowStyle, view->m_nInterval};
    if (!m_dialog(this, form)) return;
    const std::string oldLabel = view->m_strLabel, oldRemark = view->m_strRemark;
    const int oldStyle = view->m_nWindowStyle, oldInterval = view->m_nInterval;
    // Decided while the view still has its old style. The answer is needed after the save, when
    // the old and new values can no longer be told apart in the view.
    const bool styleChanged = form.style != oldStyle;
    view->m_strLabel = form.name;
    view->m_strRemark = form.remark;
    view->m_nInterval = form.interval;
    if (styleChanged) view->m_nWindowStyle = form.style;
    // On failure the four fields return to their old values, and no page or tree item has seen the
    // new ones.
    if (!m_store.saveMyView(*view)) {
        view->m_strLabel = oldLabel;
        view->m_strRemark = oldRemark;
        view->m_nWindowStyle = oldStyle;
        view->m_nInterval = oldInterval;
        ShowNotice(kSaveFailedText, 0, 0);
        return;
    }
    // The pages are told only when the style changed. A new name, remark or interval alone goes no
    // further than the tree item.
    if (styleChanged) {
        SendToView(kMyViewPage, kShowMessage, 0, reinterpret_cast<LPARAM>(view));
        SendToView(kMyViewGroupPage, kMyViewChangedMessage, 0, reinterpret_cast<LPARAM>(view));
    }
    UpdateMyViewItem(view);
}

void HqTarvexLeftView::AddMyView() {
    if (m_pMyViews == nullptr) return;
    ViewForm form{LoadText(kAddTitle), std::string(), std::string(), 5, 120};
    if (!m_dialog(this, form)) return;
    auto view = std::make_unique<HqMyView>();
    // The view takes the user id of the list it joins, and has to have it before it is stored.
    view->m_strUserId = m_pMyViews->m_strUserId;
    view->m_strLabel = form.name;
    view->m_strRemark = form.remark;
    view->m_nWindowStyle = form.style;
    view->m_nInterval = form.interval;
    if (!m_store.addMyView(*view)) {
        ShowNotice(kSaveFailedText, 0, 0);
        return;
    }
    // The list takes over from the smart pointer once the store has accepted the view.
    HqMyView* added = view.release();
    m_pMyViews->m_views.push_back(added);
    UpdateMyViewItem(added);
    HWND page = GetViewWindow(kMyViewPage);
    if (page != nullptr && ::IsWindowVisible(page)) ShowPage(kMyViewPage, added->m_strLabel);
    // The group page is given the one new view, not the whole list as on the other tab. The view
    // page then gets the view to bind to.
    SendToView(kMyViewGroupPage, kMyViewAddedMessage, 0, reinterpret_cast<LPARAM>(added));
    SendToView(kMyViewPage, kRebindMessage, 0, reinterpret_cast<LPARAM>(added));
}

void HqTarvexLeftView::DeleteMyView() {
    if (ShowNotice(kDeleteMyViewQuestion, kDeleteMyViewCaption, MB_YESNO) == kAnswerNo) return;
    CDSTreeCtrl::Node* item = SelectedViewItem(1);
    if (item == nullptr || m_pMyViews == nullptr) return;
    auto* view = static_cast<HqMyView*>(item->pData);
    // Nothing has been changed at this point, so a refused deletion needs no undo.
    if (!m_store.deleteMyView(*view)) {
        ShowNotice(kDeleteFailedText, 0, 0);
        return;
    }
    // The pointer is still sent to the group page and compared below, so the view must outlive
    // this call: Retire takes it off the list but may not free it.
    m_pMyViews->Retire(view);
    SendToView(kMyViewGroupPage, kMyViewDeletedMessage, 0, reinterpret_cast<LPARAM>(view));
    if (m_pCurrentMyView == view) m_pCurrentMyView = nullptr;
    // The my-view page forgets its changes (2036) and then the view, without asking to save a
    // view that is gone.
    SendToView(kMyViewPage, kShowSetMessage, 0, 0);
    SendToView(kMyViewPage, kShowMessage, 0, 0);
    ShowPage(kMyViewGroupPage, LoadText(kMyViewRootText));
    ShowBar("TOOL_MYVIEW_GROUP");
    // The item is removed last, after the pages have let go of the view it points to.
    m_trees[1].DeleteItem(item);
    Repaint(m_trees[1]);
}

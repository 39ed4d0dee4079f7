// The reports pane: choosing a tab, clicking an item, following a page's selection, and the
// rights and the bus they go through.
#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/navigation/hq_report_tree_view.h"
#include "console/navigation/tree_release_guard.h"
#include "platform/window.h"

using namespace report_tree;

// ---- Rights --------------------------------------------------------------------------------

namespace {

// Null without an application object or without a current user, and both rights below then come
// out as refused.
const CUser* ReportUser() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetCurrentUser() : nullptr;
}

}  // namespace

bool CHqReportTreeView::MayView() const {
    // An installed canView decides alone, and the current user is not consulted. MayEdit works the
    // same way with canEdit, so either right can be replaced without the other.
    if (m_rights.canView) return m_rights.canView();
    const CUser* user = ReportUser();
    return user != nullptr && user->CanOperateReports();
}

bool CHqReportTreeView::MayEdit() const {
    if (m_rights.canEdit) return m_rights.canEdit();
    const CUser* user = ReportUser();
    return user != nullptr && user->CanUseReports();
}

// ---- Labels --------------------------------------------------------------------------------

bool CHqReportTreeView::TextIs(const Node* item, unsigned text) const {
    // Items are recognised by comparing their label with the loaded text, so a category's label
    // has to stay exactly the resource text or its routes and menus are no longer found. A null
    // item matches nothing.
    return item != nullptr && LoadText(text) == item->szText;
}

bool CHqReportTreeView::IsRoot(const Node* item) const {
    return item != nullptr && item->pParent == nullptr;
}

// ---- The bus and the pages -----------------------------------------------------------------

void CHqReportTreeView::ShowPage(int page, const std::string& title) {
    ShowPageData data;
    data.sourceCode = kViewCodeReportTree;
    data.pageCode = page;
    // Only borrows the buffer of title, which is good until this call returns; a receiver that
    // wants to keep the title has to copy it.
    data.title = title.c_str();
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, kViewCodeReportTree);
}

void CHqReportTreeView::ShowBar(const char* key) {
    ToolBarData data;
    data.sourceCode = kViewCodeReportTree;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kViewCodeReportTree);
}

void CHqReportTreeView::PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    // Returns before the message is handled, so a pointer in lParam must still be valid later.
    // That is why the deletes in this pane tell pages about a dying definition through SendToView.
    if (HWND window = GetViewWindow(code)) ::PostMessage(window, message, wParam, lParam);
}

LRESULT CHqReportTreeView::SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = GetViewWindow(code);
    // 0 is the answer for a missing page as well as a possible answer of the page itself; callers
    // that take 0 as a refusal treat the two alike.
    return window != nullptr && ::IsWindow(window) ? ::SendMessage(window, message, wParam, lParam)
                                                   : 0;
}

LPARAM CHqReportTreeView::RouteLParam(RouteData data, Node* item) const {
    // Without a family the page receives 0 in place of a collection.
    auto collection = [this](ReportFamilyKind kind) -> LPARAM {
        ReportFamily* family = Family(kind);
        return family != nullptr ? reinterpret_cast<LPARAM>(family->Collection()) : 0;
    };
    switch (data) {
        case RouteData::kZero:
            return 0;
        case RouteData::kRealTimeTypes:
            return reinterpret_cast<LPARAM>(&m_realTimeTypes);
        case RouteData::kTraffic:
            return collection(ReportFamilyKind::kTraffic);
        case RouteData::kTopN:
            return collection(ReportFamilyKind::kTopN);
        case RouteData::kAvgReports:
            return reinterpret_cast<LPARAM>(&m_avgReports);
        case RouteData::kAnalyReports:
            return reinterpret_cast<LPARAM>(&m_analyReports);
        case RouteData::kDefinition:
            return item != nullptr ? reinterpret_cast<LPARAM>(item->pData) : 0;
    }
    return 0;
}

// The bar first, then the page, then its message; a handler that destroys the pane ends it.
void CHqReportTreeView::Follow(const ReportRoute& route, Node* item) {
    HWND self = m_hWnd;
    // Title and lParam are worked out before the first event goes out, since a handler may remove
    // the item. The title is a copy for the same reason. A route without its own title uses the
    // item's label, or an empty string when there is no item, as when SelectTab calls.
    const std::string title =
        route.title != 0 ? LoadText(route.title) : std::string(item != nullptr ? item->szText : "");
    const LPARAM lParam = RouteLParam(route.data, item);
    ShowBar(route.bar);
    if (!::IsWindow(self)) return;
    ShowPage(route.page, title);
    // A route with message 0 ends once its page is shown; OnTreeSelChanged uses this to open a
    // page without sending it anything.
    if (!::IsWindow(self) || route.message == 0) return;
    if (route.send == RouteSend::kSend)
        SendToView(route.page, route.message, 0, lParam);
    else if (route.send == RouteSend::kPost)
        PostToView(route.page, route.message, 0, lParam);
}

// ---- Tabs ----------------------------------------------------------------------------------

BOOL CHqReportTreeView::SelectTab(int index) {
    if (index < 0 || index >= kTabCount) return FALSE;
    if (!IsTabEnabled(index)) return FALSE;
    // Comes before the rights check, so a user who may not view reports still sees the tree switch
    // but gets neither bar nor page.
    ShowCurrentTree();
    if (!MayView()) return 0;
    const ReportTab& tab = kTabs[static_cast<std::size_t>(index)];
    HWND self = m_hWnd;
    Follow(tab.route, nullptr);
    // A pane that had no window to begin with has not been destroyed, so a null handle does not
    // end the method here.
    if (self != nullptr && !::IsWindow(self)) return 1;
    if (!m_bCreated || index == kPollingTab) return 1;
    CDSTreeCtrl& tree = GetTree(index);
    Node* root = tree.GetRootItem();
    if (root == nullptr) return 1;
    // Depending on the tab the root or its first child is selected; a root without children gives
    // null here.
    tree.SelectItem(tab.selectsRoot ? root : root->pChild);
    return 1;
}

// ---- Tree notifications --------------------------------------------------------------------

BOOL CHqReportTreeView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const int tab = m_nCurrentTab;
    // Only the tree of the current tab is served. Notifications from any other window, or from
    // before the trees exist, go to the base class.
    if (header == nullptr || !m_bCreated || tab < 0 || tab >= kTabCount ||
        header->hwndFrom != GetTree(tab).m_hWnd)
        return CHqLeftChildView::OnNotify(wParam, lParam, pResult);
    Node* item = GetTree(tab).GetSelectedItem();
    // Set before either branch, because RunCommand later takes its definition from this item when
    // a command of the menu arrives.
    m_pContextItem = item;
    if (pResult != nullptr) *pResult = 0;
    if (header->code == DSTN_SELCHANGED) {
        OnTreeSelChanged(tab, item);
    } else if (header->code == DSTN_RCLICK) {
        // The menu belongs to the item the right press selected, the one under the pointer.
        const auto* record = reinterpret_cast<const NMDSTREE*>(lParam);
        if (ReleaseOverSelectedItem(GetTree(tab), record->pt)) OpenMenu(tab, item, record->pt);
    }
    return TRUE;
}

void CHqReportTreeView::OnTreeSelChanged(int tab, Node* item) {
    if (!MayView() || item == nullptr) return;
    Node* root = GetTree(tab).GetRootItem();
    if (item == root) {
        // Of the roots, only the one labelled with the device report text leads to a page.
        if (TextIs(root, kDeviceReportsText)) Follow(kDeviceReportRootRoute, item);
        return;
    }
    Node* parent = item->pParent;
    if (parent == root) {
        // The first route whose text equals the label wins. The device report fallback below is
        // reached only when none fits, because there the children are entries with names of their
        // own.
        for (const ReportRoute& route : kCategoryRoutes) {
            if (TextIs(item, route.text)) {
                Follow(route, item);
                return;
            }
        }
        if (TextIs(root, kDeviceReportsText)) Follow(kDeviceReportRoute, item);
        return;
    }
    for (const DeepRoute& deep : kDeepRoutes) {
        // ownText decides whose label is compared: the item's own for fixed entries, otherwise the
        // parent's, which covers all definitions below one category.
        if (!TextIs(deep.ownText ? item : parent, deep.route.text)) continue;
        if (deep.route.message == 0 || item->pData != nullptr || deep.sendWithoutDefinition) {
            Follow(deep.route, item);
        } else {
            // The route needs a definition and the item has none, so a copy with message 0 is
            // followed: bar and page appear, but the page is not sent an empty lParam.
            ReportRoute silent = deep.route;
            silent.message = 0;
            Follow(silent, item);
        }
        return;
    }
}

// ---- A page's selection --------------------------------------------------------------------

LRESULT CHqReportTreeView::OnSelectDefinition(WPARAM wParam, LPARAM lParam) {
    const int tab = m_nCurrentTab;
    if (!m_bCreated || tab < 0 || tab >= kTabCount) return 0;
    CDSTreeCtrl& tree = GetTree(tab);
    Node* root = tree.GetRootItem();
    // The current tab alone decides what type lParam is cast to, so a page must send a definition
    // that belongs to the tab now shown.
    void* definition = reinterpret_cast<void*>(lParam);
    for (Node* child = root != nullptr ? root->pChild : nullptr; child != nullptr;
         child = child->pNext) {
        Node* item = nullptr;
        bool matches = false;
        if (tab == 0 && TextIs(child, kRealTimeText)) {
            matches = true;
            if (definition != nullptr)
                item =
                    static_cast<Node*>(static_cast<CRealMonitorTypeData*>(definition)->m_pTreeItem);
        } else if (tab == 3 &&
                   (TextIs(child, kAvgReportsText) || TextIs(child, kAnalyReportsText))) {
            // On tab 3 both categories match and lead to the same item, since the item is read
            // from the report and not searched for under the category.
            matches = true;
            if (definition != nullptr)
                item = static_cast<Node*>(static_cast<CRealReport*>(definition)->m_pTreeItem);
        } else if ((tab == 1 && TextIs(child, kHistoryFlowText)) ||
                   (tab == 2 && TextIs(child, kFaultStatisText))) {
            matches = true;
            ReportFamily* family =
                Family(tab == 1 ? ReportFamilyKind::kTraffic : ReportFamilyKind::kFaultStatis);
            if (definition != nullptr && family != nullptr)
                item = static_cast<Node*>(family->Item(definition));
        } else if (tab == 4) {
            const unsigned texts[] = {kTopNText, kTopNAlertText, kTopNDeviceText};
            const int which = static_cast<int>(wParam);
            // On tab 4 wParam names the category, counted from 1: 2 picks texts[1], the alert
            // list. A value outside 1 to 3 matches no child.
            if (which >= 1 && which <= 3 && TextIs(child, texts[which - 1])) {
                matches = true;
                if (definition != nullptr) item = ChildWithData(child, definition);
            }
        }
        if (!matches) continue;
        // A null definition ends the search at the first matching category and leaves the
        // selection as it was.
        if (definition == nullptr) return 0;
        if (item != nullptr) tree.SelectItem(item);
    }
    tree.Invalidate(FALSE);
    return 0;
}

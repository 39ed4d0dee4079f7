// The reports pane: its context menus and the commands they raise.
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/frame/custom_menu.h"
#include "console/frame/hq_center_view.h"
#include "console/navigation/hq_report_tree_view.h"
#include "platform/window.h"

using namespace report_tree;

namespace {

// The request commands of the document lists' pages: the page asked, and what its answer does.
struct ListRequest {
    // RunFamilyRequest finds the row by this id and then sends the same number to the page as the
    // message itself.
    UINT command;
    int page;
    // Names the family whose Label gives the item its text. Edit and delete also compare it with
    // nUser2 of the selected item, because tab 4 holds entries of several families side by side.
    ReportFamilyKind kind;
    int tab;        // the tree concerned
    bool tab4Only;  // only while tab 4 is current
    // Goes out only with an edit or a delete; a create sends 0 whatever the row says.
    WPARAM wParam;
};
// Each family has three rows, but the table does not say which row does what: RunFamilyRequest
// knows by number that 585, 258 and 623 create, and that 586, 257 and 624 edit. Any other row is
// handled as a delete, so a new create or edit command must be added to those tests as well as
// here.
constexpr ListRequest kListRequests[] = {
    {585, 119, ReportFamilyKind::kTopNAlert, 4, false, 0},
    {586, 119, ReportFamilyKind::kTopNAlert, 4, false, 0},
    {587, 119, ReportFamilyKind::kTopNAlert, 4, false, 0},
    {258, 121, ReportFamilyKind::kTopNDevice, 4, true, 0},
    {257, 121, ReportFamilyKind::kTopNDevice, 4, true, 0},
    {271, 121, ReportFamilyKind::kTopNDevice, 4, true, 0},
    {623, 133, ReportFamilyKind::kDeviceReport, 6, false, 0},
    {624, 133, ReportFamilyKind::kDeviceReport, 6, false, 0},
    {625, 133, ReportFamilyKind::kDeviceReport, 6, false, 9},
};

// Matches on the loaded text, because the callers have only an item's label to go by. The first
// matching row wins, and the result points into the caller's table, so nothing has to be freed.
const MenuRow* FindMenuRow(const MenuRow* rows, std::size_t count, const std::string& text) {
    for (std::size_t i = 0; i < count; ++i)
        if (LoadText(rows[i].text) == text) return &rows[i];
    return nullptr;
}

}  // namespace

// ---- Outside services ----------------------------------------------------------------------

unsigned CHqReportTreeView::ShowNotice(const std::string& text, const std::string& caption,
                                       int type) {
    // An installed m_showNotice replaces the box for the whole pane. Tell and Confirm come through
    // here too, so its return value must follow the same convention, with 1 meaning yes.
    if (m_showNotice) return m_showNotice(text, caption, type);
    return ::ShowNoticeBox(text, caption, type);
}

void CHqReportTreeView::Tell(unsigned text) { ShowNotice(LoadText(text), std::string(), 0); }

bool CHqReportTreeView::Confirm(unsigned text) {
    // Only an answer of exactly 1 counts as consent; every other value leaves the caller's data
    // alone.
    return ShowNotice(LoadText(text), LoadText(kConfirmCaption), 1) == 1;
}

void CHqReportTreeView::EnsurePage(int page) {
    // Creates the page only when it has no window yet. If the centre view cannot be found either,
    // nothing happens, and a later SendToView to that page answers 0.
    if (GetViewWindow(page) != nullptr) return;
    auto* center =
        dynamic_cast<CHqCenterView*>(CWnd::FromHandlePermanent(GetViewWindow(kViewCodeCenterView)));
    if (center != nullptr) center->CreatePage(-1, page);
}

std::string CHqReportTreeView::Server() const {
    // The pane's own address wins over the application's. With neither available the result is an
    // empty string, which the storage calls then receive as their server.
    if (!m_strServer.empty()) return m_strServer;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetServerAddress() : std::string();
}

// ---- Menus ---------------------------------------------------------------------------------

void CHqReportTreeView::OpenMenu(int tab, Node* item, POINT screen) {
    // Dropped before any check, so that each early return below leaves m_pMenu empty instead of
    // holding the menu of an earlier item.
    m_pMenu.reset();
    if (!MayView() || item == nullptr || !MayEdit()) return;
    Node* root = GetTree(tab).GetRootItem();
    const MenuRow* row = nullptr;
    // The depth of the item picks the table: the root, a child of the root by its own label,
    // anything deeper by its parent's label. A definition under the real-time category is
    // therefore looked up by the category's text and not by its own name.
    if (item == root) {
        if (TextIs(root, kDeviceReportsText)) row = &kDeviceReportRootMenu;
    } else if (item->pParent == root) {
        row = FindMenuRow(kCategoryMenus.data(), kCategoryMenus.size(), item->szText);
        // Under the device report root the children are the entries themselves, with no category
        // level between, so a label unknown to kCategoryMenus gets the entry menu there.
        if (row == nullptr && TextIs(root, kDeviceReportsText)) row = &kDeviceReportMenu;
    } else if (item->pParent != nullptr) {
        row = FindMenuRow(kDefinitionMenus.data(), kDefinitionMenus.size(), item->pParent->szText);
    }
    if (row == nullptr) return;
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) {
        m_pMenu.reset();
        return;
    }
    // A row has two forms: with a registry key the menu is loaded by that key and the row's items
    // are not looked at; without one it is built from the items.
    if (row->registry != nullptr) {
        m_pMenu->LoadMenu(row->registry);
    } else {
        for (std::size_t i = 0; i < row->count; ++i)
            m_pMenu->AppendMenu(LoadText(row->items[i].text).c_str(), CCustomMenu::kAppendItem,
                                static_cast<int>(row->items[i].command), row->items[i].icon);
    }
    m_pMenu->TrackPopupMenu(0, screen.x, screen.y, this);
}

// ---- Commands ------------------------------------------------------------------------------

BOOL CHqReportTreeView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A menu command arrives with lParam 0, while a control's notification carries the control's
    // window there and is not run. The base class gets the message in both cases.
    if (lParam == 0) RunCommand(LOWORD(wParam));
    return CHqLeftChildView::OnCommand(wParam, lParam);
}

void CHqReportTreeView::RunCommand(UINT command) {
    if (!m_bCreated) return;
    // pData is untyped, and its real type follows from nUser1 and, for families, nUser2. The three
    // lambdas below check these before they hand the pointer out, so a case should go through them
    // and not cast the definition itself. A command that does not fit the item gets null and does
    // nothing: 348 with a fault definition as context item, for example, ends without a dialog.
    void* definition = m_pContextItem != nullptr ? m_pContextItem->pData : nullptr;
    auto familyDefinition = [&](ReportFamilyKind kind) -> void* {
        if (m_pContextItem == nullptr || m_pContextItem->nUser1 != kFamilyItem ||
            m_pContextItem->nUser2 != static_cast<int>(kind))
            return nullptr;
        return definition;
    };
    auto realTime = [&]() -> CRealMonitorTypeData* {
        return m_pContextItem != nullptr && m_pContextItem->nUser1 == kRealTimeItem
                   ? static_cast<CRealMonitorTypeData*>(definition)
                   : nullptr;
    };
    auto report = [&]() -> CRealReport* {
        return m_pContextItem != nullptr && m_pContextItem->nUser1 == kReportItem
                   ? static_cast<CRealReport*>(definition)
                   : nullptr;
    };
    switch (command) {
        case 339:
            AddRealTimeType();
            return;
        case 340:
            if (CRealMonitorTypeData* type = realTime()) EditRealTimeType(type);
            return;
        case 341:
            if (CRealMonitorTypeData* type = realTime()) DeleteRealTimeType(type);
            return;
        case 348:
            if (void* traffic = familyDefinition(ReportFamilyKind::kTraffic))
                EditTrafficReport(traffic);
            return;
        case 349:
            if (void* traffic = familyDefinition(ReportFamilyKind::kTraffic))
                DeleteTrafficReport(traffic);
            return;
        case 354:
            AddTrafficReport();
            return;
        case 356:
            // Only passed on as the page's own command; the tree is not changed here.
            SendToView(39, WM_COMMAND, 356, 0);
            return;
        case 358:
            if (void* fault = familyDefinition(ReportFamilyKind::kFaultStatis))
                EditFaultStatis(fault);
            return;
        case 359:
            SendToView(41, WM_COMMAND, 359, 0);
            return;
        case 360:
            if (void* fault = familyDefinition(ReportFamilyKind::kFaultStatis))
                DeleteFaultStatis(fault);
            return;
        case 493:
            AddStatReport("avgreport");
            return;
        case 495:
            if (CRealReport* stat = report()) EditStatReport(stat);
            return;
        case 496:
            if (CRealReport* stat = report()) DeleteStatReport(stat);
            return;
        case 502:
            AddStatReport("analyreport");
            return;
        case 581:
            SendToView(46, WM_COMMAND, 581, 0);
            return;
        case 582:
            if (void* topN = familyDefinition(ReportFamilyKind::kTopN))
                SendToView(46, kTopNRenamedMessage, 0, reinterpret_cast<LPARAM>(topN));
            return;
        case 583:
            if (void* topN = familyDefinition(ReportFamilyKind::kTopN)) {
                if (!Confirm(kTopNConfirmText)) return;
                // The handle is copied because the page's handler may destroy this pane. After
                // that no member may be read, and only the local copy can still be tested with
                // IsWindow.
                HWND self = m_hWnd;
                SendToView(46, kTopNDeleteMessage, 0, reinterpret_cast<LPARAM>(topN));
                if (!::IsWindow(self)) return;
                ShowPage(46, LoadText(kTopNText));
            }
            return;
        case 622: {
            // Takes the selection of the device report tree and not m_pContextItem, which follows
            // whichever tab was current at the last notification.
            Node* selected = GetTree(kDeviceReportTab).GetSelectedItem();
            if (selected != nullptr && selected->nUser1 == kFamilyItem)
                PostToView(134, 622, 9, reinterpret_cast<LPARAM>(selected->pData));
            return;
        }
        case 629:
            PostToView(133, kRefreshMessage, 629, 0);
            return;
        default:
            RunFamilyRequest(command);
            return;
    }
}

// The requests of the document lists' pages (585-587, 257/258/271, 623-625): the page makes,
// edits or deletes the entry, the tree follows its answer.
void CHqReportTreeView::RunFamilyRequest(UINT command) {
    const ListRequest* request = nullptr;
    for (const ListRequest& row : kListRequests)
        if (row.command == command) request = &row;
    if (request == nullptr) return;
    if (request->tab4Only && m_nCurrentTab != 4) return;
    CDSTreeCtrl& tree = GetTree(request->tab);
    // 0 stands for the device reports, whose entries hang directly under the root and need no
    // category.
    const unsigned categoryText = request->kind == ReportFamilyKind::kTopNAlert    ? kTopNAlertText
                                  : request->kind == ReportFamilyKind::kTopNDevice ? kTopNDeviceText
                                                                                   : 0;
    Node* category = categoryText != 0 ? CategoryItem(categoryText) : tree.GetRootItem();
    // Checked before the page is asked, so that no entry is created that the tree would have no
    // place for.
    if (category == nullptr) return;
    HWND self = m_hWnd;
    const bool create = command == 585 || command == 258 || command == 623;
    // SendToView answers 0 for a page without a window, which would look like a refusal below, so
    // the page is created first.
    if (!create && request->tab == 4) EnsurePage(request->page);
    if (create) {
        // The answer to a create is the new entry's address, and 0 means that there is none. The
        // entry becomes the pData of its item, which is how later edits and deletes find it.
        void* entry = reinterpret_cast<void*>(SendToView(request->page, command, 0, 0));
        if (!::IsWindow(self) || entry == nullptr) return;
        ReportFamily* family = Family(request->kind);
        const std::string label = family != nullptr ? family->Label(entry) : std::string();
        InsertDefinition(request->tab, category, label, kFamilyItem,
                         static_cast<int>(request->kind), entry);
        if (command == 258) tree.Expand(category, 2);
        if (command == 623) tree.Expand(category, 3);
        Redraw(request->tab);
        return;
    }
    // Edit and delete act on the selected item of the family's tree, when it is an entry.
    Node* selected = tree.GetSelectedItem();
    // Tab 4 shows three families, so the kind must match too: 587 with a device entry selected
    // (kTopNDevice against kTopNAlert) stops here and sends nothing.
    if (selected == nullptr || selected->nUser1 != kFamilyItem ||
        selected->nUser2 != static_cast<int>(request->kind))
        return;
    void* entry = selected->pData;
    // Any nonzero answer means that the page did the work. After a delete the entry may be gone,
    // so that branch touches only the item; the edit branch reads the new label from the entry.
    const bool done =
        SendToView(request->page, command, request->wParam, reinterpret_cast<LPARAM>(entry)) != 0;
    if (!::IsWindow(self) || !done) return;
    ReportFamily* family = Family(request->kind);
    const bool edit = command == 586 || command == 257 || command == 624;
    if (edit) {
        if (command == 586) PostToView(120, 586, 0, reinterpret_cast<LPARAM>(entry));
        if (command == 257) PostToView(122, 257, 0, reinterpret_cast<LPARAM>(entry));
        if (family != nullptr) Relabel(request->tab, selected, family->Label(entry));
    } else {
        RemoveItem(request->tab, selected);
        // A delete on tab 4 brings its list page back to the front and has it refresh. For 625 the
        // removed item is all that changes here.
        if (command == 587) {
            ShowPage(119, LoadText(kTopNAlertText));
            PostToView(119, kRefreshMessage, 0, 0);
        } else if (command == 271) {
            ShowPage(121, LoadText(kTopNDeviceText));
            PostToView(121, kRefreshMessage, 0, 0);
            ShowBar("TOOL_TOPN_DMNG_MENU");
        }
    }
    Redraw(request->tab);
}

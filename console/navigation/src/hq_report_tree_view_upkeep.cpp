// The reports pane: adding, editing and deleting definitions, and the messages with which the
// report pages keep the tree in step. Storage comes first: an item, a collection entry and the
// pages follow only what storage took, and a definition storage refused is freed, never kept
// half made. Pages hear of a definition before it is freed.
#include <memory>
#include <utility>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/real_monitor_request.h"
#include "console/common/requests/report_label_request.h"
#include "console/core/resource_ini.h"
#include "console/navigation/hq_report_tree_view.h"
#include "platform/window.h"

using namespace report_tree;

namespace {

constexpr int kRealTimeListPage = 34;
constexpr int kRealTimeReportPage = 35;
constexpr int kTrafficListPage = 125;
constexpr int kTrafficReportPage = 126;
constexpr int kFaultReportPage = 40;
constexpr int kFaultStatisPage = 41;
// These three travel as wParam and tell the list page what happened to the report. They are the
// numbers of the menu commands that start the same action in RunCommand.
constexpr WPARAM kTrafficAdded = 354;
constexpr WPARAM kTrafficChanged = 348;
constexpr WPARAM kTrafficDeleted = 349;
// The wParam values for averaged and analysis reports, again equal to the commands 493, 495 and
// 496.
constexpr WPARAM kReportAdded = 493;
constexpr WPARAM kReportChanged = 495;
constexpr WPARAM kReportDeleted = 496;

// The one test that separates the two kinds: "avgreport" is averaged, and every other key, such as
// "analyreport", counts as analysis. Collection, category and pages all follow from it.
bool IsAveraged(const CRealReport& report) { return report.m_strMainKey == "avgreport"; }
// For "avgreport" this gives list page 43 and, in the next function, report page 127; for
// "analyreport" it gives 123 and 128.
int ListPageOf(const CRealReport& report) { return IsAveraged(report) ? 43 : 123; }
int ReportPageOf(const CRealReport& report) { return IsAveraged(report) ? 127 : 128; }

}  // namespace

// ---- Real-time statistic types -------------------------------------------------------------

void CHqReportTreeView::AddRealTimeType() {
    Node* category = CategoryItem(kRealTimeText);
    RealMonitorRequest request;
    // Both conditions are needed: the dialog must end with OK and must also have left a new type
    // in the request.
    if (RunDialog(m_hWnd, request) == IDOK && request.created) {
        std::unique_ptr<CRealMonitorTypeData> type = std::move(request.created);
        if (type->AddNew(Server())) {
            // The raw pointer stays good after the move into the collection, because moving a
            // unique_ptr changes the owner and not the object's address. The page is told last,
            // when the type has both its item and its owner.
            CRealMonitorTypeData* added = type.get();
            added->m_pTreeItem =
                InsertDefinition(0, category, added->m_strLabel, kRealTimeItem, 0, added);
            m_realTimeTypes.Add(std::move(type));
            SendToView(kRealTimeListPage, kAddRealTimeMessage, 0, reinterpret_cast<LPARAM>(added));
        } else {
            // Not stored: the dialog's new type goes with this scope.
            Tell(kTypeNotStoredText);
        }
    }
    // Runs after a cancelled or refused dialog as well.
    if (category != nullptr) GetTree(0).Expand(category, 2);
    Redraw(0);
}

void CHqReportTreeView::EditRealTimeType(CRealMonitorTypeData* type) {
    RealMonitorRequest request;
    request.edit = 1;
    // The dialog gets the live type and not a copy. Save then stores that same object, and the new
    // label is read from it.
    request.type = type;
    if (RunDialog(m_hWnd, request) == IDOK) {
        if (type->Save(Server())) {
            Relabel(0, static_cast<Node*>(type->m_pTreeItem), type->m_strLabel);
            // A view made for the type clears and reloads itself from it.
            if (type->m_pView != nullptr && type->m_pView->GetSafeHwnd() != nullptr)
                type->m_pView->SendMessage(kEditRealTimeMessage, 0, reinterpret_cast<LPARAM>(type));
            SendToView(kRealTimeListPage, kEditRealTimeMessage, 0, reinterpret_cast<LPARAM>(type));
            // Posted without the pointer, so nothing can go stale if the type is deleted before
            // the page gets to the message.
            PostToView(kRealTimeReportPage, kEditRealTimeMessage, 0, 0);
        } else {
            Tell(kTypeNotSavedText);
        }
    }
    Redraw(0);
}

void CHqReportTreeView::DeleteRealTimeType(CRealMonitorTypeData* type) {
    if (!Confirm(kConfirmText)) return;
    // Storage decides first: on a refusal no page has been told, and item and type are still in
    // place.
    if (!type->Delete(Server())) {
        Tell(kNotDeletedText);
        Redraw(0);
        return;
    }
    const LPARAM lParam = reinterpret_cast<LPARAM>(type);
    // Sent and not posted, so the page has finished with the type before it is freed at the end of
    // this method.
    SendToView(kRealTimeListPage, kDeleteRealTimeMessage, 0, lParam);
    ShowPage(kRealTimeListPage, LoadText(kRealTimeText));
    if (type->m_pView != nullptr)
        SendToView(kRealTimeReportPage, kDeleteRealTimeMessage, 0, lParam);
    // The item is known only through the type, so it has to go before Take. After Take neither
    // type nor lParam may be used.
    RemoveItem(0, static_cast<Node*>(type->m_pTreeItem));
    m_realTimeTypes.Take(type->m_nId);  // freed here, after every page heard of it
    Redraw(0);
}

LRESULT CHqReportTreeView::OnAddRealTimeType(WPARAM, LPARAM) {
    if (m_bCreated) AddRealTimeType();
    return 0;
}

LRESULT CHqReportTreeView::OnEditRealTimeType(WPARAM, LPARAM lParam) {
    auto* type = reinterpret_cast<CRealMonitorTypeData*>(lParam);
    // The id is read through the pointer, so lParam must point to a living type. The collection
    // must then hold this very object under that id; another object with the same id is turned
    // away.
    if (type != nullptr && m_realTimeTypes.Find(type->m_nId) == type) EditRealTimeType(type);
    return 0;
}

LRESULT CHqReportTreeView::OnDeleteRealTimeType(WPARAM, LPARAM lParam) {
    auto* type = reinterpret_cast<CRealMonitorTypeData*>(lParam);
    // The same ownership check as for an edit. It matters more here, since Take removes by id and
    // would otherwise free a different object than the one passed in.
    if (type != nullptr && m_realTimeTypes.Find(type->m_nId) == type) DeleteRealTimeType(type);
    return 0;
}

// ---- Traffic reports -----------------------------------------------------------------------

void CHqReportTreeView::AddTrafficReport() {
    ReportFamily* family = Family(ReportFamilyKind::kTraffic);
    Node* category = CategoryItem(kHistoryFlowText);
    // Checked before the dialog, so the user is not asked for a report that could not be stored or
    // shown.
    if (family == nullptr || category == nullptr) return;
    ReportLabelRequest request;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    // Create makes and stores in one step; null means that storage refused, and there is nothing
    // to undo.
    void* report = family->Create(Server(), request.label, request.remark);
    if (report == nullptr) {
        Tell(kReportNotStoredText);
        return;
    }
    // The page gets the pointer later, from its message queue, by which time the report must still
    // exist. It does, because only a delete releases it.
    PostToView(kTrafficListPage, kTrafficRenamedMessage, kTrafficAdded,
               reinterpret_cast<LPARAM>(report));
    InsertFamilyDefinition(1, category, ReportFamilyKind::kTraffic, report);
    GetTree(1).Expand(category, 2);
    Redraw(1);
}

void CHqReportTreeView::EditTrafficReport(void* report) {
    ReportFamily* family = Family(ReportFamilyKind::kTraffic);
    if (family == nullptr) return;
    ReportLabelRequest request;
    // With mode 1 the dialog starts from the present label and remark. They are copies, so a
    // cancel leaves the report as it was.
    request.mode = 1;
    request.label = family->Label(report);
    request.remark = family->Remark(report);
    if (RunDialog(m_hWnd, request) != IDOK) return;
    if (!family->Rewrite(Server(), report, request.label, request.remark)) {
        Tell(kReportNotStoredText);
        return;
    }
    PostToView(kTrafficListPage, kTrafficRenamedMessage, kTrafficChanged,
               reinterpret_cast<LPARAM>(report));
    PostToView(kTrafficReportPage, kTrafficRenamedMessage, 0, reinterpret_cast<LPARAM>(report));
    // The label is asked from the family again and not taken from the request, so the item shows
    // what the report now holds.
    Relabel(1, static_cast<Node*>(family->Item(report)), family->Label(report));
    Redraw(1);
}

void CHqReportTreeView::DeleteTrafficReport(void* report) {
    ReportFamily* family = Family(ReportFamilyKind::kTraffic);
    if (family == nullptr || !Confirm(kConfirmText)) return;
    // Nothing has been changed up to here, so a refusal can simply return.
    if (!family->Delete(Server(), report)) return;
    // Sent, not posted: the page forgets the report before it is freed below.
    SendToView(kTrafficListPage, kTrafficRenamedMessage, kTrafficDeleted,
               reinterpret_cast<LPARAM>(report));
    ShowPage(kTrafficListPage, LoadText(kHistoryFlowText));
    // The family finds the item through the report, so this must come before Release, after which
    // the report may not be used.
    RemoveItem(1, static_cast<Node*>(family->Item(report)));
    family->Release(report);
    Redraw(1);
}

// A page hands over a report it stored: the family takes it (answer 1) even before the trees
// exist, so that nothing is left without an owner; 0 when no family can take it.
LRESULT CHqReportTreeView::OnTrafficReportAdded(WPARAM, LPARAM lParam) {
    ReportFamily* family = Family(ReportFamilyKind::kTraffic);
    void* report = reinterpret_cast<void*>(lParam);
    if (family == nullptr || report == nullptr) return 0;
    family->Adopt(report);
    // Without a category the report is adopted all the same and the answer stays 1; only the item
    // is left out.
    if (Node* category = CategoryItem(kHistoryFlowText)) {
        InsertFamilyDefinition(1, category, ReportFamilyKind::kTraffic, report);
        GetTree(1).Expand(category, 2);
        Redraw(1);
    }
    return 1;
}

LRESULT CHqReportTreeView::OnTrafficReportRenamed(WPARAM, LPARAM lParam) {
    ReportFamily* family = Family(ReportFamilyKind::kTraffic);
    void* report = reinterpret_cast<void*>(lParam);
    // Only a report the family holds is relabelled. The page has already changed the report, so
    // just the item has to catch up.
    if (family == nullptr || report == nullptr || !family->Holds(report)) return 0;
    Relabel(1, static_cast<Node*>(family->Item(report)), family->Label(report));
    Redraw(1);
    return 0;
}

// The page asks for the delete: storage first; a refusal keeps the report, its item and its
// entry, and says so.
LRESULT CHqReportTreeView::OnTrafficReportDeleteRequest(WPARAM, LPARAM lParam) {
    ReportFamily* family = Family(ReportFamilyKind::kTraffic);
    void* report = reinterpret_cast<void*>(lParam);
    if (family == nullptr || report == nullptr || !family->Holds(report)) return 0;
    if (!family->Delete(Server(), report)) {
        Tell(kReportNotStoredText);
        return 0;
    }
    // No page is told here, since the asking page is waiting for the answer. After a 1 the report
    // has been released, and the page must not use its pointer again.
    RemoveItem(1, static_cast<Node*>(family->Item(report)));
    family->Release(report);
    Redraw(1);
    return 1;
}

// ---- Fault report definitions --------------------------------------------------------------

void CHqReportTreeView::EditFaultStatis(void* definition) {
    ReportFamily* family = Family(ReportFamilyKind::kFaultStatis);
    if (family == nullptr) return;
    HWND self = m_hWnd;
    // The edit happens inside this call, on the page. Its handler may close the pane or delete the
    // definition, so both are tested before anything else is touched.
    SendToView(kFaultStatisPage, kFaultChangedMessage, 0, reinterpret_cast<LPARAM>(definition));
    if (!::IsWindow(self) || !family->Holds(definition)) return;
    PostToView(kFaultReportPage, kFaultChangedMessage, 0, reinterpret_cast<LPARAM>(definition));
    // Reached only while the family still holds the definition, so Item and Label can be asked for
    // it.
    Relabel(2, static_cast<Node*>(family->Item(definition)), family->Label(definition));
    Redraw(2);
}

void CHqReportTreeView::DeleteFaultStatis(void* definition) {
    ReportFamily* family = Family(ReportFamilyKind::kFaultStatis);
    if (family == nullptr || !Confirm(kConfirmText)) return;
    if (!family->Delete(Server(), definition)) {
        Tell(kNotDeletedText);
        return;
    }
    // The page hears of it while the definition still exists, and being sent, the message is
    // finished before Release below.
    SendToView(kFaultStatisPage, kFaultDeletedMessage, 0, reinterpret_cast<LPARAM>(definition));
    RemoveItem(2, static_cast<Node*>(family->Item(definition)));
    ShowPage(kFaultStatisPage, LoadText(kFaultStatisText));
    family->Release(definition);
    Redraw(2);
}

LRESULT CHqReportTreeView::OnFaultStatisAdded(WPARAM, LPARAM lParam) {
    Node* category = CategoryItem(kFaultStatisText);
    if (lParam == 0 || category == nullptr) return 0;
    // Unlike OnTrafficReportAdded this adopts nothing: the definition gets its item, and the
    // answer is 0 in every case.
    InsertFamilyDefinition(2, category, ReportFamilyKind::kFaultStatis,
                           reinterpret_cast<void*>(lParam));
    GetTree(2).Expand(category, 2);
    Redraw(2);
    return 0;
}

LRESULT CHqReportTreeView::OnFaultStatisChanged(WPARAM, LPARAM lParam) {
    ReportFamily* family = Family(ReportFamilyKind::kFaultStatis);
    void* definition = reinterpret_cast<void*>(lParam);
    if (family == nullptr || definition == nullptr) return 0;
    // Looks for the item by its data below the category and does not ask the family for it; the
    // family supplies only the label.
    Relabel(2, ChildWithData(CategoryItem(kFaultStatisText), definition),
            family->Label(definition));
    Redraw(2);
    return 0;
}

LRESULT CHqReportTreeView::OnFaultStatisDeleted(WPARAM, LPARAM lParam) {
    if (lParam == 0) return 0;
    // The pointer serves only as the key of the search and the family is not asked, so the item
    // can still go when the family has already dropped the definition.
    RemoveItem(2, ChildWithData(CategoryItem(kFaultStatisText), reinterpret_cast<void*>(lParam)));
    Redraw(2);
    return 0;
}

// ---- Averaged and analysis reports ---------------------------------------------------------

bool CHqReportTreeView::IsOwnReport(const CRealReport* report) const {
    if (report == nullptr) return false;
    // Key and id are read through the pointer, so the report must be alive. The key picks the one
    // collection to search, and the address has to match as well as the id.
    const CRealReportCollection& reports = IsAveraged(*report) ? m_avgReports : m_analyReports;
    return reports.Find(report->m_nId) == report;
}

CRealReportCollection& CHqReportTreeView::ReportsOf(const CRealReport& report) {
    // The collection is worked out from the key each time, so the key must not change while a
    // report is stored, or later lookups would search the other collection.
    return IsAveraged(report) ? m_avgReports : m_analyReports;
}

void CHqReportTreeView::InsertStatReport(CRealReport* report) {
    Node* category = CategoryItem(IsAveraged(*report) ? kAvgReportsText : kAnalyReportsText);
    // The item is remembered in the report, which lets edit, delete and selection reach it without
    // searching the tree. The caller has to put the report into its collection, as both callers do
    // before coming here.
    report->m_pTreeItem = InsertDefinition(3, category, report->m_strLabel, kReportItem, 0, report);
    if (category != nullptr) GetTree(3).Expand(category, 2);
}

void CHqReportTreeView::AddStatReport(const std::string& mainKey) {
    ReportLabelRequest request;
    request.title = LoadText(mainKey == "avgreport" ? kAvgTitleText : kAnalyTitleText);
    if (RunDialog(m_hWnd, request) != IDOK) return;
    // The key is fixed when the report is made and decides from then on which collection and pages
    // it belongs to.
    auto report = std::make_unique<CRealReport>(mainKey);
    report->m_strLabel = request.label;
    report->m_strRemark = request.remark;
    if (!report->AddNew(Server())) {
        Tell(kReportNotStoredText);  // the report goes with this scope
        return;
    }
    CRealReport* added = report.get();
    // Handed to the collection before the page or the tree hears of it, so both only ever get a
    // pointer that has an owner. added stays valid through the move.
    ReportsOf(*added).Add(std::move(report));
    PostToView(ListPageOf(*added), kReportChangedMessage, kReportAdded,
               reinterpret_cast<LPARAM>(added));
    InsertStatReport(added);
    Redraw(3);
}

void CHqReportTreeView::EditStatReport(CRealReport* report) {
    ReportLabelRequest request;
    request.title = LoadText(IsAveraged(*report) ? kAvgTitleText : kAnalyTitleText);
    request.mode = 1;
    request.label = report->m_strLabel;
    request.remark = report->m_strRemark;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    // WriteProperties takes its values from the report itself, so the new texts must be in place
    // before the call. The old ones are moved aside and put back if storage refuses, so that label
    // and remark again match what is stored.
    std::string label = std::move(report->m_strLabel);
    std::string remark = std::move(report->m_strRemark);
    report->m_strLabel = request.label;
    report->m_strRemark = request.remark;
    if (!report->WriteProperties(Server())) {
        // Refused: the report keeps what is stored.
        report->m_strLabel = std::move(label);
        report->m_strRemark = std::move(remark);
        Tell(kReportNotStoredText);
        return;
    }
    const LPARAM lParam = reinterpret_cast<LPARAM>(report);
    HWND self = m_hWnd;
    SendToView(ListPageOf(*report), kReportChangedMessage, kReportChanged, lParam);
    // The list page's handler may have destroyed the pane; from here on members are used, so that
    // has to be ruled out first.
    if (!::IsWindow(self)) return;
    PostToView(ReportPageOf(*report), kReportChangedMessage, 0, lParam);
    Relabel(3, static_cast<Node*>(report->m_pTreeItem), report->m_strLabel);
    Redraw(3);
}

// The store frees a report's curves whatever the server answers: a refused delete must leave
// the report as it was, curves and all.
bool CHqReportTreeView::DeleteStoredReport(CRealReport* report) {
    // The curves are held here during the call, so the store finds none to free. After a refusal
    // they move back: a report with three curves has the same three again. After a success they
    // are freed when this method returns, and the report remains without curves until the caller
    // removes it.
    std::vector<std::unique_ptr<COneParam>> curves = std::move(report->m_params);
    report->m_params.clear();
    if (report->Delete(Server())) return true;
    report->m_params = std::move(curves);
    return false;
}

void CHqReportTreeView::DeleteStatReport(CRealReport* report) {
    if (!Confirm(kConfirmText)) return;
    // On a refusal the report is whole again, and no page or item has been touched.
    if (!DeleteStoredReport(report)) return;
    const bool averaged = IsAveraged(*report);
    HWND self = m_hWnd;
    // The report is still alive, though without its curves, while the page handles this; being
    // sent, the message is over before Take below.
    SendToView(ListPageOf(*report), kReportChangedMessage, kReportDeleted,
               reinterpret_cast<LPARAM>(report));
    if (!::IsWindow(self)) return;
    ShowPage(averaged ? 43 : 123, LoadText(averaged ? kAvgListTitle : kAnalyReportsText));
    if (!::IsWindow(self)) return;
    RemoveItem(3, static_cast<Node*>(report->m_pTreeItem));
    ReportsOf(*report).Take(report->m_nId);  // freed here
    Redraw(3);
}

// A page asks for the delete (its row goes only on a nonzero answer): the edit right first,
// then storage.
LRESULT CHqReportTreeView::OnStatReportDeleteRequest(WPARAM, LPARAM lParam) {
    auto* report = reinterpret_cast<CRealReport*>(lParam);
    // Ownership is tested before the right. Either failure answers 0, which tells the page to keep
    // its row.
    if (!IsOwnReport(report) || !MayEdit()) return 0;
    if (!DeleteStoredReport(report)) {
        Redraw(3);
        return 0;
    }
    const bool averaged = IsAveraged(*report);
    ShowPage(averaged ? 43 : 123, LoadText(averaged ? kAvgListTitle : kAnalyReportsText));
    RemoveItem(3, static_cast<Node*>(report->m_pTreeItem));
    // The report is freed here, and the 1 below tells the page to drop its row without using the
    // pointer again.
    ReportsOf(*report).Take(report->m_nId);
    Redraw(3);
    return 1;
}

LRESULT CHqReportTreeView::OnStatReportAdded(WPARAM, LPARAM lParam) {
    auto* report = reinterpret_cast<CRealReport*>(lParam);
    // A report that is already held is turned away: a second unique_ptr for the same object would
    // free it twice.
    if (report == nullptr || IsOwnReport(report)) return 0;
    // The page hands the stored report over to the tree (also before the trees exist).
    ReportsOf(*report).Add(std::unique_ptr<CRealReport>(report));
    InsertStatReport(report);
    CDSTreeCtrl& tree = GetTree(3);
    // Goes through the whole top level of the tree and not only the first root.
    for (Node* top = tree.GetRootItem(); top != nullptr; top = top->pNext) tree.Expand(top, 3);
    Redraw(3);
    return 0;
}

LRESULT CHqReportTreeView::OnStatReportRenamed(WPARAM, LPARAM lParam) {
    auto* report = reinterpret_cast<CRealReport*>(lParam);
    // A pointer the collections do not hold is ignored. For a held one the page has already
    // changed the label, and the item takes it over.
    if (!IsOwnReport(report)) return 0;
    Relabel(3, static_cast<Node*>(report->m_pTreeItem), report->m_strLabel);
    Redraw(m_nCurrentTab);
    return 0;
}

// ---- TopN definitions ----------------------------------------------------------------------

LRESULT CHqReportTreeView::OnTopNAdded(WPARAM, LPARAM lParam) {
    ReportFamily* family = Family(ReportFamilyKind::kTopN);
    Node* category = CategoryItem(kTopNText);
    void* definition = reinterpret_cast<void*>(lParam);
    // All three are tested before Adopt, so a definition is not taken over while its category is
    // missing.
    if (family == nullptr || category == nullptr || definition == nullptr) return 0;
    family->Adopt(definition);
    InsertFamilyDefinition(4, category, ReportFamilyKind::kTopN, definition);
    GetTree(4).Expand(category, 2);
    Redraw(4);
    return 0;
}

LRESULT CHqReportTreeView::OnTopNRenamed(WPARAM, LPARAM lParam) {
    ReportFamily* family = Family(ReportFamilyKind::kTopN);
    void* definition = reinterpret_cast<void*>(lParam);
    if (family == nullptr || definition == nullptr || !family->Holds(definition)) return 0;
    // Needs no search, because the family knows the item of each definition it holds, which was
    // tested just above.
    Relabel(4, static_cast<Node*>(family->Item(definition)), family->Label(definition));
    Redraw(m_nCurrentTab);
    return 0;
}

// Storage first: a refused delete keeps the definition, its item and its entry.
LRESULT CHqReportTreeView::OnTopNDeleteRequest(WPARAM, LPARAM lParam) {
    ReportFamily* family = Family(ReportFamilyKind::kTopN);
    void* definition = reinterpret_cast<void*>(lParam);
    if (family == nullptr || definition == nullptr || !family->Holds(definition)) return 0;
    if (!family->Delete(Server(), definition)) {
        Tell(kTopNNotDeletedText);
        return 0;
    }
    // Item first, then Release: the item is found through the definition, which may not be used
    // once it is released.
    RemoveItem(4, static_cast<Node*>(family->Item(definition)));
    family->Release(definition);
    Redraw(4);
    return 1;
}

// ---- Entries of the document's lists -------------------------------------------------------

void CHqReportTreeView::RebuildDeviceReportTree() {
    CDSTreeCtrl& tree = GetTree(kDeviceReportTab);
    // The context item was taken from the current tab's tree, so it can point into this one only
    // when this tab is current. It is cleared before the items go, or RunCommand would read a
    // deleted item.
    if (m_nCurrentTab == kDeviceReportTab) m_pContextItem = nullptr;
    tree.DeleteAllItems();
    // Rebuilt with its entries whatever the rights: none of the replaced list may stay.
    BuildDeviceReportTree(true);
}

void CHqReportTreeView::ChangeListEntry(ReportFamilyKind kind, int how, void* entry) {
    // Both TopN lists live on tab 4; the device reports have a tab of their own, where the root
    // itself is the parent.
    const int tab = kind == ReportFamilyKind::kDeviceReport ? kDeviceReportTab : 4;
    CDSTreeCtrl& tree = GetTree(tab);
    Node* parent = kind == ReportFamilyKind::kTopNAlert    ? CategoryItem(kTopNAlertText)
                   : kind == ReportFamilyKind::kTopNDevice ? CategoryItem(kTopNDeviceText)
                                                           : tree.GetRootItem();
    if (parent == nullptr) return;
    ReportFamily* family = Family(kind);
    Node* item = ChildWithData(parent, entry);
    if (how == 0) {
        // An entry that already has an item is not inserted again, so a repeated message leaves
        // one item and not two.
        if (item == nullptr && family != nullptr)
            InsertDefinition(tab, parent, family->Label(entry), kFamilyItem, static_cast<int>(kind),
                             entry);
    } else if (how == 1) {
        if (item != nullptr && family != nullptr) Relabel(tab, item, family->Label(entry));
    } else {
        // A removal needs no family and does not read the entry, which may already have left its
        // list.
        RemoveItem(tab, item);
    }
    if (tab == kDeviceReportTab) tree.Expand(tree.GetRootItem(), 3);
    Redraw(tab);
}

// The family is the one whose list holds the entry (an added or relabelled one), or the one
// whose items carry it (a removed one, which its list may have dropped already): never the
// current tab, so an entry is never filed under the other family nor left behind.
LRESULT CHqReportTreeView::OnReportListChanged(WPARAM wParam, LPARAM lParam) {
    if (!m_bCreated) return 0;
    // No entry means that the list as a whole was replaced, so the device report tree is built
    // anew.
    if (lParam == 0) {
        RebuildDeviceReportTree();
        return 0;
    }
    void* entry = reinterpret_cast<void*>(lParam);
    // wParam is unsigned, so a page's -1 arrives as a very large number; going through the signed
    // INT_PTR turns it back into -1.
    const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
    if (code == 258 || code == 257 || code == 271) {
        // The device list speaks in its command numbers, which become the how of ChangeListEntry:
        // 258 gives 0 for add, 257 gives 1 for relabel, 271 gives -1 for remove.
        ChangeListEntry(ReportFamilyKind::kTopNDevice,
                        code == 258   ? 0
                        : code == 257 ? 1
                                      : -1,
                        entry);
        return 0;
    }
    // Of the remaining codes, only 0 (add), 1 (relabel) and -1 (remove) have a meaning.
    if (code != 0 && code != 1 && code != -1) return 0;
    const ReportFamilyKind kinds[] = {ReportFamilyKind::kTopNAlert,
                                      ReportFamilyKind::kDeviceReport};
    for (ReportFamilyKind kind : kinds) {
        ReportFamily* family = Family(kind);
        const bool held = family != nullptr && family->Holds(entry);
        Node* parent = kind == ReportFamilyKind::kTopNAlert
                           ? CategoryItem(kTopNAlertText)
                           : GetTree(kDeviceReportTab).GetRootItem();
        const bool shown = ChildWithData(parent, entry) != nullptr;
        // With code 1 and an entry held by the device reports, the alert round finds nothing and
        // the second round relabels it. With -1 the list is not asked, only whether an item still
        // carries the entry.
        if ((code == -1 && shown) || (code != -1 && held)) ChangeListEntry(kind, code, entry);
    }
    return 0;
}

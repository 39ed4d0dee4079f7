// The reports pane: its tabs, the seven trees and how they are built.
#include "console/navigation/hq_report_tree_view.h"

#include <utility>

#include "console/core/resource_ini.h"
#include "console/frame/custom_menu.h"
#include "console/frame/left_pane_table.h"
#include "platform/window.h"

using namespace report_tree;

BEGIN_MESSAGE_MAP(CHqReportTreeView, CHqLeftChildView)
ON_WM_DESTROY()
ON_MESSAGE(kBuildReportTreesMessage, OnCreateTrees)
ON_MESSAGE(CHqReportTreeView::kSelectDefinitionMessage, OnSelectDefinition)
ON_MESSAGE(CHqReportTreeView::kListChangedMessage, OnReportListChanged)
ON_MESSAGE(CHqReportTreeView::kAddRealTimeMessage, OnAddRealTimeType)
ON_MESSAGE(CHqReportTreeView::kEditRealTimeMessage, OnEditRealTimeType)
ON_MESSAGE(CHqReportTreeView::kDeleteRealTimeMessage, OnDeleteRealTimeType)
ON_MESSAGE(CHqReportTreeView::kTrafficAddedMessage, OnTrafficReportAdded)
ON_MESSAGE(CHqReportTreeView::kTrafficDeleteMessage, OnTrafficReportDeleteRequest)
ON_MESSAGE(CHqReportTreeView::kTrafficRenamedMessage, OnTrafficReportRenamed)
ON_MESSAGE(CHqReportTreeView::kFaultDeletedMessage, OnFaultStatisDeleted)
ON_MESSAGE(CHqReportTreeView::kFaultChangedMessage, OnFaultStatisChanged)
ON_MESSAGE(CHqReportTreeView::kFaultAddedMessage, OnFaultStatisAdded)
ON_MESSAGE(CHqReportTreeView::kReportDeleteMessage, OnStatReportDeleteRequest)
ON_MESSAGE(CHqReportTreeView::kReportAddedMessage, OnStatReportAdded)
ON_MESSAGE(CHqReportTreeView::kReportRenamedMessage, OnStatReportRenamed)
ON_MESSAGE(CHqReportTreeView::kTopNAddedMessage, OnTopNAdded)
ON_MESSAGE(CHqReportTreeView::kTopNRenamedMessage, OnTopNRenamed)
ON_MESSAGE(CHqReportTreeView::kTopNDeleteMessage, OnTopNDeleteRequest)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE;

// Where each category sits: its tab.
struct CategoryPlace {
    unsigned text;
    int tab;
};
constexpr CategoryPlace kCategoryPlaces[] = {
    {kRealTimeText, 0},    {kHistoryFlowText, 1}, {kFaultCategoriesText, 2},
    {kFaultStatisText, 2}, {kUrlFaultText, 2},    {kMonitorStatisText, 3},
    {kDutyText, 3},        {kAvgReportsText, 3},  {kAnalyReportsText, 3},
    {kTopNText, 4},        {kTopNAlertText, 4},   {kTopNDeviceText, 4},
};

}  // namespace

CHqReportTreeView::CHqReportTreeView() {
    for (int kind = 0; kind < kReportFamilyCount; ++kind)
        m_families[static_cast<std::size_t>(kind)] =
            MakeReportFamily(static_cast<ReportFamilyKind>(kind));
}

CHqReportTreeView::~CHqReportTreeView() = default;

// ---- Tabs ----------------------------------------------------------------------------------

int CHqReportTreeView::GetTabCount() { return kTabCount; }

CString CHqReportTreeView::GetTabTitle(int index) {
    if (index < 0 || index >= kTabCount) return CString();
    return CString(LoadText(kTabs[static_cast<std::size_t>(index)].titleText).c_str());
}

const char* CHqReportTreeView::GetTabIcon(int index) {
    if (index < 0 || index >= kTabCount) return nullptr;
    return kTabs[static_cast<std::size_t>(index)].icon;
}

void CHqReportTreeView::RecalcTitleLayout() {
    CHqLeftChildView::RecalcTitleLayout();
    if (!m_bCreated) return;
    for (CDSTreeCtrl& tree : m_trees) {
        if (tree.GetSafeHwnd() == nullptr) continue;
        FitToPaneBody(this, &tree);
        tree.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    }
    ShowCurrentTree();
}

void CHqReportTreeView::ShowCurrentTree() {
    if (!m_bCreated) return;
    for (int tab = 0; tab < kTabCount; ++tab) {
        CDSTreeCtrl& tree = GetTree(tab);
        if (tree.GetSafeHwnd() != nullptr)
            tree.ShowWindow(tab == m_nCurrentTab ? SW_SHOW : SW_HIDE);
    }
}

// ---- Creating and building the trees -------------------------------------------------------

LRESULT CHqReportTreeView::OnCreateTrees(WPARAM, LPARAM) {
    if (m_bCreated) return 0;
    CDSTreeCtrl::RegisterDSTreeCtrlClass();
    const RECT none{0, 0, 0, 0};
    for (int tab = 0; tab < kTabCount; ++tab) {
        if (!GetTree(tab).Create(WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP | kTreeStyleBits, none,
                                 this, kFirstTreeId + static_cast<UINT>(tab)))
            return 0;
    }
    m_bCreated = true;
    RebuildAllTrees();
    RecalcTitleLayout();
    return 0;
}

void CHqReportTreeView::RebuildAllTrees() {
    const bool withDefinitions = MayView();
    BuildRealTimeTree(withDefinitions);
    BuildTrafficTree(withDefinitions);
    BuildFaultTree(withDefinitions);
    BuildStatisticsTree(withDefinitions);
    BuildTopNTree(withDefinitions);
    BuildPollingTree();
    BuildDeviceReportTree(withDefinitions);
}

CHqReportTreeView::Node* CHqReportTreeView::InsertPlain(int tab, Node* parent, unsigned text) {
    const std::string label = LoadText(text);
    return GetTree(tab).InsertItem(label.c_str(), parent, nullptr, kItemShow, 0, label.c_str(),
                                   kTabs[static_cast<std::size_t>(tab)].imageKey, kPlainItem, 0,
                                   nullptr);
}

CHqReportTreeView::Node* CHqReportTreeView::InsertDefinition(int tab, Node* parent,
                                                             const std::string& label,
                                                             ItemKind kind, int family,
                                                             void* definition) {
    if (parent == nullptr) return nullptr;
    return GetTree(tab).InsertItem(label.c_str(), parent, nullptr, kItemShow, 0, label.c_str(),
                                   kTabs[static_cast<std::size_t>(tab)].imageKey, kind, family,
                                   definition);
}

CHqReportTreeView::Node* CHqReportTreeView::InsertFamilyDefinition(int tab, Node* parent,
                                                                   ReportFamilyKind kind,
                                                                   void* definition) {
    ReportFamily* family = Family(kind);
    if (family == nullptr || definition == nullptr) return nullptr;
    Node* item = InsertDefinition(tab, parent, family->Label(definition), kFamilyItem,
                                  static_cast<int>(kind), definition);
    if (item != nullptr) family->SetItem(definition, item);
    return item;
}

void CHqReportTreeView::FillFamily(int tab, Node* category, ReportFamilyKind kind) {
    ReportFamily* family = Family(kind);
    if (family == nullptr) return;
    family->Load(Server(), m_hScratchKey);
    family->Walk(
        [&](void* definition) { InsertFamilyDefinition(tab, category, kind, definition); });
}

void CHqReportTreeView::FinishTree(int tab) {
    CDSTreeCtrl& tree = GetTree(tab);
    for (Node* top = tree.GetRootItem(); top != nullptr; top = top->pNext) tree.Expand(top, 3);
    tree.RecalcLayout();
    tree.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CHqReportTreeView::BuildRealTimeTree(bool withDefinitions) {
    Node* root = InsertPlain(0, nullptr, kTabs[0].rootText);
    Node* category = InsertPlain(0, root, kRealTimeText);
    if (withDefinitions) {
        m_realTimeTypes.LoadAll(Server());
        for (auto& [number, type] : m_realTimeTypes.m_types) {
            type->m_pTreeItem =
                InsertDefinition(0, category, type->m_strLabel, kRealTimeItem, 0, type.get());
        }
    }
    FinishTree(0);
}

void CHqReportTreeView::BuildTrafficTree(bool withDefinitions) {
    Node* root = InsertPlain(1, nullptr, kTabs[1].rootText);
    Node* category = InsertPlain(1, root, kHistoryFlowText);
    if (withDefinitions) FillFamily(1, category, ReportFamilyKind::kTraffic);
    FinishTree(1);
}

void CHqReportTreeView::BuildFaultTree(bool withDefinitions) {
    Node* root = InsertPlain(2, nullptr, kTabs[2].rootText);
    InsertPlain(2, root, kFaultCategoriesText);
    Node* statis = InsertPlain(2, root, kFaultStatisText);
    InsertPlain(2, root, kUrlFaultText);
    if (withDefinitions) FillFamily(2, statis, ReportFamilyKind::kFaultStatis);
    FinishTree(2);
}

void CHqReportTreeView::BuildStatisticsTree(bool withDefinitions) {
    Node* root = InsertPlain(3, nullptr, kTabs[3].rootText);
    InsertPlain(3, root, kMonitorStatisText);
    Node* duty = InsertPlain(3, root, kDutyText);
    InsertPlain(3, duty, kMaintenanceText);
    InsertPlain(3, duty, kAttendantText);
    Node* averaged = InsertPlain(3, root, kAvgReportsText);
    if (withDefinitions) {
        m_avgReports.LoadAll("avgreport", Server());
        for (auto& [number, report] : m_avgReports.m_reports)
            report->m_pTreeItem =
                InsertDefinition(3, averaged, report->m_strLabel, kReportItem, 0, report.get());
    }
    Node* analysis = InsertPlain(3, root, kAnalyReportsText);
    if (withDefinitions) {
        m_analyReports.LoadAll("analyreport", Server());
        for (auto& [number, report] : m_analyReports.m_reports)
            report->m_pTreeItem =
                InsertDefinition(3, analysis, report->m_strLabel, kReportItem, 0, report.get());
    }
    FinishTree(3);
}

void CHqReportTreeView::BuildTopNTree(bool withDefinitions) {
    Node* root = InsertPlain(4, nullptr, kTabs[4].rootText);
    Node* topN = InsertPlain(4, root, kTopNText);
    if (withDefinitions) {
        FillFamily(4, topN, ReportFamilyKind::kTopN);
        FillFamily(4, InsertPlain(4, root, kTopNAlertText), ReportFamilyKind::kTopNAlert);
        FillFamily(4, InsertPlain(4, root, kTopNDeviceText), ReportFamilyKind::kTopNDevice);
    }
    FinishTree(4);
}

void CHqReportTreeView::BuildPollingTree() {
    InsertPlain(kPollingTab, nullptr, kTabs[kPollingTab].rootText);
    FinishTree(kPollingTab);
}

void CHqReportTreeView::BuildDeviceReportTree(bool withDefinitions) {
    Node* root = InsertPlain(kDeviceReportTab, nullptr, kTabs[kDeviceReportTab].rootText);
    if (withDefinitions) FillFamily(kDeviceReportTab, root, ReportFamilyKind::kDeviceReport);
    FinishTree(kDeviceReportTab);
}

// ---- Items ---------------------------------------------------------------------------------

CDSTreeCtrl::Node* CHqReportTreeView::CategoryItem(unsigned text) const {
    if (!m_bCreated) return nullptr;
    for (const CategoryPlace& place : kCategoryPlaces) {
        if (place.text != text) continue;
        const CDSTreeCtrl& tree = m_trees[static_cast<std::size_t>(place.tab)];
        Node* root = tree.GetRootItem();
        for (Node* child = root != nullptr ? root->pChild : nullptr; child != nullptr;
             child = child->pNext)
            if (child->nUser1 == kPlainItem && TextIs(child, text)) return child;
    }
    return nullptr;
}

CDSTreeCtrl::Node* CHqReportTreeView::ChildWithData(Node* parent, void* definition) {
    for (Node* child = parent != nullptr ? parent->pChild : nullptr; child != nullptr;
         child = child->pNext)
        if (child->pData == definition) return child;
    return nullptr;
}

void CHqReportTreeView::RemoveItem(int tab, Node* item) {
    if (item == nullptr) return;
    if (m_pContextItem == item) m_pContextItem = nullptr;
    GetTree(tab).DeleteItem(item);
}

void CHqReportTreeView::Relabel(int tab, Node* item, const std::string& label) {
    if (item == nullptr) return;
    GetTree(tab).SetItemText(item, label.c_str());
    GetTree(tab).SetItemTipText(item, label.c_str());
}

void CHqReportTreeView::Redraw(int tab) {
    CDSTreeCtrl& tree = GetTree(tab);
    if (tree.GetSafeHwnd() == nullptr) return;
    tree.RecalcLayout();
    tree.Invalidate(FALSE);
}

// ---- Destruction ---------------------------------------------------------------------------

void CHqReportTreeView::OnDestroy() {
    CHqLeftChildView::OnDestroy();
    // A type's report view belongs to the page that made it (which frees it): the pane only
    // closes its window and lets go of it, so the type it reads is never read after this.
    for (auto& [number, type] : m_realTimeTypes.m_types) {
        CWnd* view = type->m_pView;
        type->m_pView = nullptr;
        if (view != nullptr && view->GetSafeHwnd() != nullptr) view->DestroyWindow();
    }
    for (auto& family : m_families)
        if (family) family->CloseWindows();
    m_pContextItem = nullptr;
}

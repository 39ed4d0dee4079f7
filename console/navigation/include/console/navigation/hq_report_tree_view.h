// CHqReportTreeView: the reports pane (pane code 9): the operator's entry to every report. Seven
// tabs, each with a tree of its own (ids 301-307): real-time statistic types (0), traffic
// reports (1), fault reports (2), statistics with the averaged and analysis reports (3), TopN
// (4), polling (5) and device reports (6). The trees are made and filled on the first 2137 the
// left frame sends and never rebuilt as a whole again, but for tab 6 (2099 with no entry).
//
// Choosing a tab or clicking an item (the routes of report_tree_routes.h) fires the command-bar
// event 9, then the show-page event 1, then gives the page its data; all three only for a user
// with the view right. Pages are reached through the window table by their codes.
//
// Ownership: the pane owns the statistic types and the averaged and analysis report definitions
// (the collections below) and, through the family objects, the traffic and TopN definitions; the
// document owns its lists (TopN alert, TopN device, device reports, fault definitions). Items
// carry their definition as data (nUser1 its kind) and a definition of the pane remembers its
// item. A definition leaves its item, its collection and storage together; the pages hear of it
// before it is freed.
//
// Messages from the pages (lParam the definition; 0 is ignored but by 2119 and 2099):
//   2099  an entry of a document list was added (0 TopN alert / device report, 258 TopN
//         device), relabelled (1, 257) or removed (-1, 271); lParam 0: tab 6 rebuilt
//   2119 / 2120 / 2121  add / edit / delete a statistic type
//   2126 / 2127 / 2129  a traffic report stored (answers 1 when the family took it) / to delete
//         (answers 1 when it was deleted) / relabelled
//   2138 / 2139 / 2140  a fault definition deleted / changed / made
//   2152  delete a report definition: answers 1 when it was deleted (the page drops its row
//         only then), 0 otherwise (no edit right, refused)
//   2153 / 2154  a report definition stored / relabelled
//   2217  select the item of a definition (wParam in tab 4: 1 TopN, 2 alert entry, 3 device)
//   2224 / 2225 / 2226  a TopN definition made / relabelled / to delete
//
// User-interface thread only. The pane lives as long as the left frame.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "console/common/real_monitor_type_collection.h"
#include "console/common/real_report_collection.h"
#include "console/frame/hq_left_child_view.h"
#include "console/navigation/report_family.h"
#include "console/navigation/report_tree_routes.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCustomMenu;

class CHqReportTreeView : public CHqLeftChildView {
public:
    static constexpr UINT kFirstTreeId = 301;
    static constexpr DWORD kTreeStyleBits = 0x103;
    static constexpr int kTabCount = 7;

    // Item kinds (nUser1).
    enum ItemKind {
        kPlainItem = 0,  // a root or a category
        kRealTimeItem,   // a CRealMonitorTypeData
        kReportItem,     // a CRealReport (averaged or analysis)
        kFamilyItem,     // a family's definition: nUser2 the ReportFamilyKind
    };

    // Messages.
    static constexpr UINT kListChangedMessage = 2099;
    static constexpr UINT kAddRealTimeMessage = 2119;
    static constexpr UINT kEditRealTimeMessage = 2120;
    static constexpr UINT kDeleteRealTimeMessage = 2121;
    static constexpr UINT kTrafficAddedMessage = 2126;
    static constexpr UINT kTrafficDeleteMessage = 2127;
    static constexpr UINT kTrafficRenamedMessage = 2129;
    static constexpr UINT kFaultDeletedMessage = 2138;
    static constexpr UINT kFaultChangedMessage = 2139;
    static constexpr UINT kFaultAddedMessage = 2140;
    static constexpr UINT kReportChangedMessage = 2151;  // to the report pages
    static constexpr UINT kReportDeleteMessage = 2152;
    static constexpr UINT kReportAddedMessage = 2153;
    static constexpr UINT kReportRenamedMessage = 2154;
    static constexpr UINT kSelectDefinitionMessage = 2217;
    static constexpr UINT kTopNAddedMessage = 2224;
    static constexpr UINT kTopNRenamedMessage = 2225;
    static constexpr UINT kTopNDeleteMessage = 2226;
    static constexpr UINT kRefreshMessage = 2029;

    // Texts.
    static constexpr unsigned kConfirmText = 34836;
    static constexpr unsigned kConfirmCaption = 199;
    static constexpr unsigned kTopNConfirmText = 34343;
    static constexpr unsigned kTypeNotStoredText = 34366;
    static constexpr unsigned kTypeNotSavedText = 33328;
    static constexpr unsigned kNotDeletedText = 32968;
    static constexpr unsigned kReportNotStoredText = 34477;
    static constexpr unsigned kTopNNotDeletedText = 33625;
    static constexpr unsigned kAvgTitleText = 61285;
    static constexpr unsigned kAnalyTitleText = 61286;

    // The rights the pane asks about; by default the logged-in user's (view: "report",
    // "viewreport" or "opreport"; edit: "report" or "opreport").
    struct Rights {
        std::function<bool()> canView;
        std::function<bool()> canEdit;
    };
    // How the pane shows a box (text, caption, type; the button pressed); by default
    // ShowNoticeBox.
    using NoticeShower = std::function<unsigned(const std::string&, const std::string&, int)>;

    CHqReportTreeView();
    ~CHqReportTreeView() override;

    BOOL SelectTab(int index) override;
    int GetTabCount() override;
    CString GetTabTitle(int index) override;
    const char* GetTabIcon(int index) override;
    void RecalcTitleLayout() override;

    void SetRights(Rights rights) { m_rights = std::move(rights); }
    void SetNoticeShower(NoticeShower shower) { m_showNotice = std::move(shower); }
    // The data server's address the definitions are stored on; by default the login's.
    void SetServer(std::string server) { m_strServer = std::move(server); }

    bool TreesCreated() const { return m_bCreated; }
    CDSTreeCtrl& GetTree(int tab) { return m_trees[static_cast<std::size_t>(tab)]; }
    CDSTreeCtrl::Node* GetContextItem() const { return m_pContextItem; }
    CRealMonitorTypeCollection& RealTimeTypes() { return m_realTimeTypes; }
    CRealReportCollection& AvgReports() { return m_avgReports; }
    CRealReportCollection& AnalyReports() { return m_analyReports; }
    ReportFamily* Family(ReportFamilyKind kind) const {
        return m_families[static_cast<std::size_t>(kind)].get();
    }
    // The category item of `text` (one of report_tree's category texts); null before the trees.
    CDSTreeCtrl::Node* CategoryItem(unsigned text) const;
    // The menu the item would open, as its rows; null when it opens none.
    CCustomMenu* LastMenu() const { return m_pMenu.get(); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    LRESULT OnCreateTrees(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectDefinition(WPARAM wParam, LPARAM lParam);
    LRESULT OnReportListChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddRealTimeType(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditRealTimeType(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteRealTimeType(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrafficReportAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrafficReportDeleteRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrafficReportRenamed(WPARAM wParam, LPARAM lParam);
    LRESULT OnFaultStatisDeleted(WPARAM wParam, LPARAM lParam);
    LRESULT OnFaultStatisChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnFaultStatisAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnStatReportDeleteRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnStatReportAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnStatReportRenamed(WPARAM wParam, LPARAM lParam);
    LRESULT OnTopNAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnTopNRenamed(WPARAM wParam, LPARAM lParam);
    LRESULT OnTopNDeleteRequest(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    using Node = CDSTreeCtrl::Node;

    // Trees (hq_report_tree_view.cpp).
    void RebuildAllTrees();
    void BuildRealTimeTree(bool withDefinitions);
    void BuildTrafficTree(bool withDefinitions);
    void BuildFaultTree(bool withDefinitions);
    void BuildStatisticsTree(bool withDefinitions);
    void BuildTopNTree(bool withDefinitions);
    void BuildPollingTree();
    void BuildDeviceReportTree(bool withDefinitions);
    Node* InsertPlain(int tab, Node* parent, unsigned text);
    Node* InsertDefinition(int tab, Node* parent, const std::string& label, ItemKind kind,
                           int family, void* definition);
    Node* InsertFamilyDefinition(int tab, Node* parent, ReportFamilyKind kind, void* definition);
    void FillFamily(int tab, Node* category, ReportFamilyKind kind);
    void FinishTree(int tab);
    void ShowCurrentTree();
    void Redraw(int tab);
    void RemoveItem(int tab, Node* item);
    void Relabel(int tab, Node* item, const std::string& label);
    // The child of `parent` whose data is `definition`; null for none.
    static Node* ChildWithData(Node* parent, void* definition);

    // Selection (hq_report_tree_view_select.cpp).
    void OnTreeSelChanged(int tab, Node* item);
    void Follow(const report_tree::ReportRoute& route, Node* item);
    LPARAM RouteLParam(report_tree::RouteData data, Node* item) const;
    void ShowPage(int page, const std::string& title);
    void ShowBar(const char* key);
    void PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    bool MayView() const;
    bool MayEdit() const;
    bool TextIs(const Node* item, unsigned text) const;
    bool IsRoot(const Node* item) const;

    // Menus and commands (hq_report_tree_view_commands.cpp).
    void OpenMenu(int tab, Node* item, POINT screen);
    void RunCommand(UINT command);
    void RunFamilyRequest(UINT command);
    bool Confirm(unsigned text);
    unsigned ShowNotice(const std::string& text, const std::string& caption, int type);
    void Tell(unsigned text);
    std::string Server() const;
    // Has the centre frame make page `page` when it has no window yet.
    void EnsurePage(int page);

    // Definition upkeep (hq_report_tree_view_upkeep.cpp).
    void AddRealTimeType();
    void EditRealTimeType(CRealMonitorTypeData* type);
    void DeleteRealTimeType(CRealMonitorTypeData* type);
    void AddTrafficReport();
    void EditTrafficReport(void* report);
    void DeleteTrafficReport(void* report);
    void EditFaultStatis(void* definition);
    void DeleteFaultStatis(void* definition);
    void AddStatReport(const std::string& mainKey);
    void EditStatReport(CRealReport* report);
    void DeleteStatReport(CRealReport* report);
    bool DeleteStoredReport(CRealReport* report);
    void InsertStatReport(CRealReport* report);
    bool IsOwnReport(const CRealReport* report) const;
    CRealReportCollection& ReportsOf(const CRealReport& report);
    void RebuildDeviceReportTree();
    void ChangeListEntry(ReportFamilyKind kind, int how, void* entry);

    std::array<CDSTreeCtrl, kTabCount> m_trees;
    bool m_bCreated = false;
    Node* m_pContextItem = nullptr;
    CRealMonitorTypeCollection m_realTimeTypes;
    CRealReportCollection m_avgReports;
    CRealReportCollection m_analyReports;
    std::array<std::unique_ptr<ReportFamily>, kReportFamilyCount> m_families;
    void* m_hScratchKey = reinterpret_cast<void*>(-1);
    std::unique_ptr<CCustomMenu> m_pMenu;

    Rights m_rights;
    NoticeShower m_showNotice;
    std::string m_strServer;
};

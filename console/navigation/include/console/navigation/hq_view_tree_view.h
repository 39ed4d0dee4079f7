// CHqViewTreeView: the views pane (pane code 7): the operator's views of the monitored system.
// Eight tabs, each with its own tree in the pane's body:
//   0 management views (groups of devices; page 60)      4 Visio drawings (pages 58, 59)
//   1 monitor views (groups of monitors; page 61)         5 alert events (page 57)
//   2 logic maps (pages 111, 112; cannot be chosen)       6 syslog centre (page 64)
//   3 topologies (pages 44, 109; cannot be chosen)        7 SNMP-trap centre (page 65)
// Tabs 0, 1 and 4 to 7 use plain trees 0 to 5 (id 301); tab 2 the logic-map tree (303), made by
// its window class "DS_LOGIC_TREECTRL", which the map editors register (logic_tree_source.h;
// without them the pane has none); tab 3 the auto-topology tree (CAotuTopoTreeCtrl, 302), whose
// maps a loader thread reads from the local copy when the pane is made.
//
// Every plain tree has one root and, for tabs 0, 1, 4, 6 and 7, one child per record (item data
// the record). The records belong to the data document: the management and monitor view groups
// (ManageViewList, MonitorViewList), the Visio collection (through the maps area's source,
// topo_map_source.h) and the task servers (PollingServerList). The pane caches the lists on the
// first build of their tab and replaces them only through OnViewGroupsLoaded and
// OnMonitorGroupsLoaded, which also set the reload flag: the next build of a tab empties its
// tree first.
//
// Opening: a double click (or the tab) fires view event 1 {7, page, title}, then gives the page
// its object (2034; 2033 for the Visio pages) and fires view event 9 with the page's command bar.
//
// Group changes go to the server first: the tree and the cached list change only when the
// server took the add, save or delete; a refusal shows 34301 (add, save) or 33625 (delete) and
// keeps the group as it was. A group is freed only after its page and everyone else was told.
//
// Threads: the loader thread only loads the topology maps and then posts 2241 to the
// auto-topology tree; it is joined before the pane's window goes. Everything else runs on the
// user-interface thread.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "console/frame/hq_left_child_view.h"
#include "console/navigation/aotu_topo_tree_ctrl.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCustomMenu;
class CHqDataDocoment;
class ManageViewList;
class MonitorViewList;
class PollingServerList;
struct MonitorGroupData;
struct ViewGroupData;

class CHqViewTreeView : public CHqLeftChildView {
public:
    static constexpr int kTabCount = 8;
    static constexpr int kPlainTrees = 6;
    static constexpr UINT kPlainTreeId = 301;
    static constexpr UINT kAutoTopoTreeId = 302;
    static constexpr UINT kLogicTreeId = 303;
    static constexpr int kRowHeight = 20;

    // Messages it handles.
    static constexpr UINT kShowObjectMessage = 2034;
    static constexpr UINT kShowVisioMessage = 2033;
    static constexpr UINT kSelectTopologyMessage = 2038;
    static constexpr UINT kAddTopologyMessage = 2143;
    static constexpr UINT kRenameTopologyMessage = 2165;
    static constexpr UINT kDeleteTopologyMessage = 2166;
    static constexpr UINT kNewSubTopologyMessage = 2167;
    static constexpr UINT kLogicMapMessage = 2171;   // 0x87B: passed on as 2060 (0x80C)
    static constexpr UINT kLogicTreeMessage = 2173;  // 0x87D: passed on unchanged
    static constexpr UINT kLogicSelectNodeMessage = 2060;
    static constexpr UINT kStartListenerMessage = 2201;
    static constexpr UINT kDeleteTopologiesMessage = 2204;
    static constexpr UINT kTopologyFieldMessage = 2205;
    static constexpr UINT kAutoTopoTargetMessage = 2208;
    static constexpr UINT kDiscoveryMessage = 2258;
    static constexpr UINT kDeviceSearchMessage = 2259;
    // Sent to pages.
    static constexpr UINT kPageCommandMessage = 2045;
    static constexpr UINT kSyslogRootMessage = 2211;

    // Commands.
    static constexpr UINT kAddCommand = 279;
    static constexpr UINT kEditCommand = 282;
    static constexpr UINT kDeleteCommand = 287;
    static constexpr UINT kVisioRenameCommand = 270;
    static constexpr UINT kVisioDeleteCommand = 271;
    static constexpr UINT kVisioReloadCommand = 309;
    static constexpr UINT kNewSubTopologyCommand = 375;
    static constexpr UINT kDiscoveryCommand = 379;
    static constexpr UINT kDeviceSearchCommand = 380;

    // Pages.
    static constexpr int kAlertEventPage = 57;
    static constexpr int kVisioPage = 58;
    static constexpr int kVisioListPage = 59;
    static constexpr int kManageViewPage = 60;
    static constexpr int kMonitorViewPage = 61;
    static constexpr int kSyslogPage = 64;
    static constexpr int kSnmpTrapPage = 65;
    static constexpr int kTopologyListPage = 44;
    static constexpr int kTopologyEditorPage = 109;
    static constexpr int kLogicMapPage = 111;
    static constexpr int kLogicMapListPage = 112;

    // Texts.
    static constexpr unsigned kManageRootText = 33624;
    static constexpr unsigned kMonitorRootText = 34168;
    static constexpr unsigned kVisioRootText = 33256;
    static constexpr unsigned kAlertRootText = 32806;
    static constexpr unsigned kSyslogRootText = 61379;
    static constexpr unsigned kSnmpTrapRootText = 61378;
    static constexpr unsigned kAlertEventTitle = 33710;
    static constexpr unsigned kLogicMapsTitle = 34259;
    static constexpr unsigned kTopologyListTitle = 33772;
    static constexpr unsigned kFirstTopologyText = 34310;
    static constexpr unsigned kAddTitle = 34430;
    static constexpr unsigned kEditTitle = 33158;
    static constexpr unsigned kDeleteQuestion = 33767;
    static constexpr unsigned kDeleteCaption = 186;
    static constexpr unsigned kNoMemoryText = 34534;
    static constexpr unsigned kSaveFailedText = 34301;
    static constexpr unsigned kDeleteFailedText = 33625;
    static constexpr unsigned kAnswerYes = 1;

    // What a management-view group's dialog edits; the dialog answers true on OK.
    struct ManageViewForm {
        std::string title;
        std::string name;
        std::list<std::string> members;
        int option = 0;  // the display option (zqShowNoEach)
    };
    using ManageViewDialog = std::function<bool(CWnd* owner, ManageViewForm& form)>;
    // Where the groups are stored; each answers true when the server took the change. By default
    // the data document's operations for the console's server.
    struct GroupStore {
        std::function<bool(ViewGroupData&)> addManage, saveManage, deleteManage;
        std::function<bool(MonitorGroupData&)> addMonitor, saveMonitor, deleteMonitor;
    };
    // Whether the operator may see the Visio drawing of that key name; by default
    // CUser::HasVisioEntry of the logged-in user, which reads the login's Visio grants (every
    // drawing without a user).
    using VisioRight = std::function<bool(const std::string& keyName)>;
    // How the pane shows a box (text, caption, type; the button pressed); by default
    // ShowNoticeBox.
    using NoticeShower = std::function<unsigned(const std::string&, const std::string&, int)>;

    CHqViewTreeView();
    ~CHqViewTreeView() override;

    BOOL SelectTab(int index) override;
    int GetTabCount() override;
    CString GetTabTitle(int index) override;
    const char* GetTabIcon(int index) override;
    BOOL IsTabEnabled(int index) override;
    void RecalcTitleLayout() override;

    // The document whose lists the pane shows and the console's server; by default the
    // application's. Set before the window is made.
    void UseDocument(CHqDataDocoment* document, const std::string& server);
    void SetManageViewDialog(ManageViewDialog dialog) { m_manageDialog = std::move(dialog); }
    void SetGroupStore(GroupStore store) { m_store = std::move(store); }
    void SetVisioRight(VisioRight right) { m_visioRight = std::move(right); }
    void SetNoticeShower(NoticeShower shower) { m_showNotice = std::move(shower); }

    // Builds the current tab's tree (see the header comment).
    void LoadViewTree();
    // A reloaded list from the document: cached, the reload flag set, the tree built; null is
    // ignored.
    void OnViewGroupsLoaded(ManageViewList* list);
    void OnMonitorGroupsLoaded(MonitorViewList* list);
    // The Visio drawings changed (renamed, deleted, or reloaded into `collection` when not
    // null): the Visio tree is emptied and built again, whatever tab is current.
    void OnVisioCollectionChanged(void* collection);
    // Sets the text of the current plain tree's selected item; 1.
    int RenameSelectedItem(const std::string& text);
    // Deletes the current plain tree's selected item after posting 2033 to page 58 with the next
    // sibling's data (0 without one); 1, or 0 when nothing is selected.
    int RemoveSelectedVisioItem();

    // The plain tree of a tab (0 to 5 by GetTreeIndex), the special trees.
    static int GetTreeIndex(int tab);
    CDSTreeCtrl& PlainTree(int index) { return m_trees[index]; }
    CDSTreeCtrl& CurrentPlainTree() { return m_trees[GetTreeIndex(m_nCurrentTab)]; }
    CAotuTopoTreeCtrl& AutoTopoTree() { return m_autoTopo; }
    // The logic-map tree's window and its control (null when the class was not there).
    HWND LogicTreeWindow() const { return m_hLogicTree; }
    CDSTreeCtrl* LogicTree() const;
    bool ReloadPending() const { return m_bReload; }
    ManageViewList* CachedManageViews() const { return m_pManageViews; }
    MonitorViewList* CachedMonitorViews() const { return m_pMonitorViews; }
    void* CachedVisioCollection() const { return m_pVisio; }
    CDSTreeCtrl::Node* CurrentVisioItem() const { return m_pCurrentVisioItem; }
    void* AutoTopoTarget() const { return m_pAutoTopoTarget; }
    int AutoTopoMode() const { return m_nAutoTopoMode; }
    // Whether the loader thread is still to be joined.
    bool LoaderRunning() const { return m_loader.joinable(); }

    // The menu a right click on `item` of the current plain tree shows, as (command, text id)
    // rows, and whether it is the command bar "TOOL_ALERTGROUPADD"; empty for none.
    struct MenuRow {
        UINT command;
        unsigned text;
        const char* icon;
    };
    std::vector<MenuRow> MenuRowsFor(CDSTreeCtrl::Node* item, bool* registryMenu) const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    LRESULT OnShowObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectTopology(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddTopology(WPARAM wParam, LPARAM lParam);
    LRESULT OnRenameTopology(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteTopology(WPARAM wParam, LPARAM lParam);
    LRESULT OnNewSubTopology(WPARAM wParam, LPARAM lParam);
    LRESULT OnLogicMap(WPARAM wParam, LPARAM lParam);
    LRESULT OnLogicTree(WPARAM wParam, LPARAM lParam);
    LRESULT OnStartListener(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteTopologies(WPARAM wParam, LPARAM lParam);
    LRESULT OnTopologyField(WPARAM wParam, LPARAM lParam);
    LRESULT OnAutoTopoTarget(WPARAM wParam, LPARAM lParam);
    LRESULT OnDiscovery(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceSearch(WPARAM wParam, LPARAM lParam);
    void OnTreeDblClk(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeRClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Trees and tabs (hq_view_tree_view.cpp).
    CDSTreeCtrl::Node* InsertRoot(CDSTreeCtrl& tree, unsigned text, const char* icon);
    CDSTreeCtrl::Node* InsertChild(CDSTreeCtrl& tree, const std::string& text, const char* icon,
                                   void* data);
    bool BeginBuild(CDSTreeCtrl& tree, bool always);
    void FinishBuild(CDSTreeCtrl& tree);
    void BuildManageViews();
    void BuildMonitorViews();
    void BuildVisio();
    void BuildTaskServers(int tab);
    void ShowLogicMapTab();
    void ShowAutoTopoTab();
    void ShowVisioSelection();
    std::string SelectedTextOr(int tree, unsigned text);
    CHqDataDocoment* Document();
    std::string Server() const;

    // The bus (hq_view_tree_view.cpp).
    void ShowPage(int page, const std::string& title, void* object = nullptr);
    void ShowBar(const char* key);
    void PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam);

    // Opening items, menus and commands (hq_view_tree_view_commands.cpp).
    void OpenItem(CDSTreeCtrl::Node* item);
    void ShowContextMenu(CDSTreeCtrl::Node* item, POINT point);
    void RunManageViewCommand(UINT command);
    void RunMonitorViewCommand(UINT command);
    void RunVisioCommand(UINT command);
    void RunAutoTopoCommand(UINT command);
    void AddManageView();
    void EditManageView(CDSTreeCtrl::Node* item);
    void DeleteManageView(CDSTreeCtrl::Node* item);
    void AddMonitorView();
    void EditMonitorView(CDSTreeCtrl::Node* item);
    void DeleteMonitorView(CDSTreeCtrl::Node* item);
    bool RunManageDialog(ManageViewForm& form);
    bool IsGroupItem(CDSTreeCtrl::Node* item, int tree) const;
    bool MayViewVisio(const std::string& keyName) const;
    unsigned ShowNotice(unsigned text, unsigned caption = 0, int type = 0);
    void CloseForNoMemory();
    void Repaint(CDSTreeCtrl& tree);

    CDSTreeCtrl m_trees[kPlainTrees];
    CAotuTopoTreeCtrl m_autoTopo;
    HWND m_hLogicTree = nullptr;  // a child of the pane: destroyed with it, its control with it
    ManageViewList* m_pManageViews = nullptr;
    MonitorViewList* m_pMonitorViews = nullptr;
    void* m_pVisio = nullptr;
    PollingServerList* m_pTaskServers = nullptr;
    bool m_bReload = false;
    CDSTreeCtrl::Node* m_pCurrentVisioItem = nullptr;
    void* m_pAutoTopoTarget = nullptr;
    int m_nAutoTopoMode = 0;
    std::thread m_loader;
    std::unique_ptr<CCustomMenu> m_pMenu;

    CHqDataDocoment* m_pDocument = nullptr;
    std::string m_strServer;
    bool m_bOwnServer = false;
    ManageViewDialog m_manageDialog;
    GroupStore m_store;
    VisioRight m_visioRight;
    NoticeShower m_showNotice;
};

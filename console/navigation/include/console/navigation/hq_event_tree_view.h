// CHqEventTreeView: the events pane (pane code 8): the navigation of alerts, events and logs.
// Its four tabs are alert management (0: the tree of alert groups and their rules, driving the
// alert pages 51 and 52), the alert log (1, page 54), the event log (2, page 55) and the
// operation log (3, page 53); a fifth mode, the syslog (4, page 56), has no tab and is reached
// only by SelectTab(4). In the log modes the tree is hidden and a column of buttons sends a
// time-span query (EventQueryParam, message 2029) to the page of the mode.
//
// The tree (id 301): a root (text 34112) with one item per alert group the user may view, and
// under each group one item per rule. Groups and rules are the pane's own copies of what the
// alert area's rules source (console/common/alert_rules_source.h) listed, kept current by the
// messages below; the items point at them (nUser1 tells a group from a rule). A group keeps its own
// item; groups and rules are found by id in two maps of their own, as the alert service numbers
// groups and rules apart and one id may name both a group and a rule.
//
// Messages (all answered 0; "an alert" is a const AlertRuleInfo* of the sender's, read during the
// call only; "a group" is the group's id):
//   2026  wParam -1: delete the group lParam without asking; 0: add a group; 1: rename lParam
//   2030  lParam an alert: its item shows its name, then as 2046 with 2 (enabled) or 1
//   2031  wParam a group, lParam an alert: a new rule item under the group
//   2032  lParam an alert: its item goes
//   2034  wParam 1: the item of the id lParam expanded with its parent and selected; 2: its
//         parent expanded and the item selected (1 looks for a group of that id first, 2 for
//         a rule first: 1 is sent for groups, 2 for rules)
//   2045  nothing
//   2046  wParam an image index 0-3, lParam an alert: the item's icon, its group recounted (the
//         rule's disabled flag taken from the record), the group's folder, then 2046 (0, 0) to 51
// An id the maps do not hold and a wParam outside the listed values change nothing.
//
// Groups are added and deleted through the rules source only when the alert service took the
// change; a refusal changes neither the collection, the tree nor the user's rights and says so
// (texts kAddFailedText, kDeleteFailedText). A rename goes to the service first
// (/addgroup.se?content=<the group's JSON, id and new name, percent-encoded>); a refusal changes
// nothing and says nothing.
//
// User-interface thread only. The pane lives as long as the left frame.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/frame/hq_left_child_view.h"
#include "console/navigation/event_tree_rules.h"
#include "foundation/values/time_face.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCustomMenu;
struct AlertRuleInfo;
struct DSMenuItem;
struct EventQueryParam;

class CHqEventTreeView : public CHqLeftChildView {
public:
    static constexpr UINT kTreeId = 301;
    static constexpr DWORD kTreeStyleBits = 0x103;
    // The toggle and the five query buttons, in their column.
    static constexpr UINT kToggleButton = 500;
    static constexpr UINT kTodayButton = 501;
    static constexpr UINT kYesterdayButton = 502;
    static constexpr UINT kThreeDaysButton = 503;
    static constexpr UINT kSevenDaysButton = 504;
    static constexpr UINT kAdvancedButton = 505;
    static constexpr int kButtonWidth = 130;
    static constexpr int kButtonHeight = 27;

    // Messages it handles.
    static constexpr UINT kGroupCommandMessage = 2026;
    static constexpr UINT kAlertChangedMessage = 2030;
    static constexpr UINT kAlertAddedMessage = 2031;
    static constexpr UINT kAlertRemovedMessage = 2032;
    static constexpr UINT kShowItemMessage = 2034;
    static constexpr UINT kPageCommandMessage = 2045;
    static constexpr UINT kAlertImageMessage = 2046;
    // Sent to the log pages and the alert pages.
    static constexpr UINT kQueryMessage = 2029;

    // Commands.
    static constexpr UINT kEditAlertCommand = 257;
    static constexpr UINT kAddAlertCommand = 258;
    static constexpr UINT kTestAlertCommand = 259;
    static constexpr UINT kDisableAlertCommand = 264;
    static constexpr UINT kDisableAllCommand = 266;
    static constexpr UINT kEnableAlertCommand = 267;
    static constexpr UINT kEnableAllCommand = 269;
    static constexpr UINT kDeleteAlertCommand = 271;
    static constexpr UINT kAddGroupCommand = 279;
    static constexpr UINT kRenameGroupCommand = 282;
    static constexpr UINT kDeleteGroupCommand = 287;
    static constexpr UINT kRefreshCommand = 309;

    // The pages it opens and tells.
    static constexpr int kGroupsPage = 51;
    static constexpr int kRulesPage = 52;
    static constexpr int kOperateLogPage = 53;
    static constexpr int kAlertReportPage = 54;
    static constexpr int kEventLogPage = 55;
    static constexpr int kSyslogPage = 56;

    // Texts.
    static constexpr unsigned kRootText = 34112;
    static constexpr unsigned kNewGroupTitle = 33131;
    static constexpr unsigned kRenameGroupTitle = 33832;
    static constexpr unsigned kDeleteQuestion = 34431;
    static constexpr unsigned kDeleteCaption = 191;
    static constexpr unsigned kNoLogRightText = 34253;
    static constexpr unsigned kAddFailedText = 61600;
    static constexpr unsigned kDeleteFailedText = 61601;

    // Item kinds (nUser1 of an item).
    static constexpr int kRootItem = 0;
    static constexpr int kGroupItem = 1;
    static constexpr int kAlertItem = 2;

    // The pane's copies of a group and a rule.
    struct Alert {
        int id = -1;
        int groupId = -1;
        std::string name;
        bool disabled = false;
    };
    struct Group {
        int id = 0;
        std::string name;
        std::list<Alert> alerts;  // a list: items point at its entries
        EventTreeCounts counts;
        CDSTreeCtrl::Node* item = nullptr;  // the group's own item; null until inserted
    };

    // The rights the pane asks about; by default the logged-in user's.
    struct Rights {
        std::function<bool(const std::string& id)> canViewGroup;
        std::function<bool(const std::string& id)> canOperateGroup;  // "Alert" for the root
        std::function<bool()> canViewLog;
        std::function<void(const std::string& id)> grant;
        std::function<void(const std::string& id)> remove;
    };
    // How the pane shows a box (text, caption, type; the button pressed); by default
    // ShowNoticeBox.
    using NoticeShower = std::function<unsigned(const std::string&, const std::string&, int)>;
    // The data server's clock; by default the application's GetServerTime.
    using ServerClock = std::function<vorn::TimeFace()>;
    // The keys of every monitor of the document, in its map order; by default the document's.
    using MonitorIds = std::function<std::list<std::string>()>;
    // Sends a GET to the alert service; true with the reply when sent and read. By default
    // CHttpRequest to the login server's web port.
    using ServiceRequest = std::function<bool(const std::string& url, std::string& reply)>;
    // Runs the advanced search for a mode (1 alert log, 2 event log, 3 operation log); by
    // default the modal CAdvSearchDlg.
    using AdvancedSearch = std::function<void(CWnd* owner, int mode)>;

    CHqEventTreeView();
    ~CHqEventTreeView() override;

    BOOL SelectTab(int index) override;
    int GetTabCount() override;
    CString GetTabTitle(int index) override;
    const char* GetTabIcon(int index) override;
    void RecalcTitleLayout() override;

    void SetRights(Rights rights) { m_rights = std::move(rights); }
    void SetNoticeShower(NoticeShower shower) { m_showNotice = std::move(shower); }
    void SetServerClock(ServerClock clock) { m_clock = std::move(clock); }
    void SetMonitorIds(MonitorIds ids) { m_monitorIds = std::move(ids); }
    void SetServiceRequest(ServiceRequest request) { m_request = std::move(request); }
    void SetAdvancedSearch(AdvancedSearch search) { m_advancedSearch = std::move(search); }

    // Fills the tree from the rules source when it is not filled (reload: the source reloads
    // the collection first).
    void FillTree(bool reload = false);
    bool IsTreeFilled() const { return m_bTreeFilled; }
    bool TimeButtonsShown() const { return m_bTimeButtons; }
    CDSTreeCtrl& GetTree() { return m_tree; }
    // The button of id 500-505; null for another id.
    CDSButton* GetButton(UINT id);
    // The item of the group, or of the rule, of that id; null when there is none.
    CDSTreeCtrl::Node* FindGroupItem(int id) const;
    CDSTreeCtrl::Node* FindAlertItem(int id) const;
    const Group* CurrentGroup() const { return m_pCurrentGroup; }
    const Group* FindGroup(int id) const;
    // The menu of the item's kind, as the right button shows it (owned by the caller); null when
    // the item offers none.
    DSMenuItem* BuildContextMenu(CDSTreeCtrl::Node* item);
    // The query of button 501-504 at server time `now`, to the page of the current mode; false
    // (nothing sent) without the log right, in mode 0 or for another id.
    bool SendTimeQuery(UINT button);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnGroupCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnAlertChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnAlertAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnAlertRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnAlertImage(WPARAM wParam, LPARAM lParam);
    void OnTreeSelect(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeRClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Creation, modes and the tree (hq_event_tree_view.cpp).
    void PlaceButtons();
    void ShowButtons();
    void ToggleTimeButtons();
    CDSTreeCtrl::Node* InsertGroupItem(Group& group, CDSTreeCtrl::Node* after);
    CDSTreeCtrl::Node* InsertAlertItem(Group& group, Alert& alert);
    void SetAlertImage(CDSTreeCtrl::Node* item, int index);
    void UpdateGroupItem(Group& group);
    Group* GroupOfItem(CDSTreeCtrl::Node* item) const;
    Alert* AlertOfItem(CDSTreeCtrl::Node* item) const;
    Group* MutableGroup(int id);
    void UpdateCommandBar();
    void Repaint();
    void ShowPage(int source, int page, const std::string& title);
    void ShowBar(int source, const char* key);
    void PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    bool HasView(int code) const;

    // The menus and commands (hq_event_tree_view_commands.cpp).
    void RunAlertCommand(UINT command, CDSTreeCtrl::Node* item);
    void RunGroupSwitch(UINT command, Group& group);
    void AddGroup();
    void RenameGroup(Group& group);
    void DeleteGroup(Group& group, bool ask);
    void Refresh();
    void OpenAdvancedSearch();
    bool MayOperate(const std::string& id) const;
    bool MayView(const std::string& id) const;
    bool MayViewLog() const;
    unsigned ShowNotice(const std::string& text, const std::string& caption, int type);
    vorn::TimeFace ServerTime();
    std::list<std::string> MonitorKeys();
    bool AskService(const std::string& pathAndQuery, std::string& reply);

    CDSTreeCtrl m_tree;
    CDSButton m_buttons[6];
    bool m_bTimeButtons = false;
    bool m_bTreeFilled = false;
    bool m_bSourceTaken = false;  // the collection was asked for once (reload only after that)
    std::list<Group> m_groups;
    Group* m_pCurrentGroup = nullptr;
    std::unordered_map<int, Group*> m_groupsById;              // entries of m_groups
    std::unordered_map<int, CDSTreeCtrl::Node*> m_alertItems;  // rule id to its item
    std::unique_ptr<CCustomMenu> m_pMenu;

    Rights m_rights;
    NoticeShower m_showNotice;
    ServerClock m_clock;
    MonitorIds m_monitorIds;
    ServiceRequest m_request;
    AdvancedSearch m_advancedSearch;
};

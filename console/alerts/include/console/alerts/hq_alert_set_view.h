// CHqAlertSetView: the alert rules page (centre page 52). It lists the rules of the alert group
// it was handed (message 2026, from the event tree or the alert groups page) and adds, edits,
// deletes, switches and tests them. Every change goes to the alert service first (the rule
// requests); only what the service took is mirrored in the model, announced on "alertmq"
// ("Add", "Edit", "Delete"), told to the event tree and the groups page and written to the
// operation log.
//
// Ownership: the groups and rules belong to the data document's alert collection; rows point at
// rules. An edit works on a copy of the rule, so a refused or unreadable edit leaves the rule as
// it was; a deleted rule is taken out of its row, its group and the collection's index, and the
// event tree is told, before it is freed. A rule made for an object is listed only when it was
// written, in a group the operator may change. The "alertmq" handle is opened on the first
// announcement and kept for the page's life.
//
// User-interface thread only; the requests block it for their time-out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/alert_collection.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

struct TreeData;

namespace alerts {

class CHqAlertSetView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqAlertSetView)
public:
    static constexpr int kPageCode = 52;
    static constexpr UINT kListId = 900;
    static constexpr const char* kBarKey = "TOOL_ALERTSETVIEW";
    static constexpr UINT kShowGroupMessage = 2026;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr UINT kClientUpdateMessage = 2070;
    enum Command : UINT {
        kCmdAdd = 258,
        kCmdEdit = 257,
        kCmdDelete = 271,
        kCmdEditGroup = 282,
        kCmdDeleteGroup = 287,
        kCmdEnableGroup = 268,
        kCmdDisableGroup = 265,
        kCmdEnable = 267,
        kCmdDisable = 264,
        kCmdTest = 259,
        kCmdRefresh = 309,
        kCmdAddForObject = 297,
    };
    // How the rule dialog is opened.
    enum EditMode { kModeAdd = 0, kModeEdit = 1, kModeObject = 2 };

    CHqAlertSetView();
    ~CHqAlertSetView() override;

    // ---- Seams (the console's by default) ----------------------------------------------------
    std::function<CAlertCollection*()> m_collection;
    std::function<bool(int groupId)> m_canOperate;
    // Runs the rule dialog on `rule` (a copy the page owns) in `mode`; for an object the node
    // and, out, the group chosen. True on OK.
    std::function<bool(CAlert& rule, EditMode mode, TreeData* node, CAlertGroup*& chosen)>
        m_editRule;
    std::function<void(int alertId)> m_testRule;
    // Writes a rule made for an object into the tree of keys (CAlert::Save); 1 when written.
    std::function<int(CAlert& rule)> m_saveRule;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    std::function<void(int type, const std::string& description)> m_operateLog;
    // The number of monitor types the console knows.
    std::function<int()> m_monitorTypeCount;
    std::function<TreeData*()> m_currentNode;
    std::function<std::string()> m_server;
    // Windows of the window table: the event tree (8), the groups page (51), the send log (54).
    std::function<HWND(int code)> m_window;

    CDSListCtrl& List() { return m_list; }
    CAlertGroup* CurrentGroup() const { return m_pGroup; }
    CAlert* CurrentRule() const { return m_pAlert; }
    // The rule of a row, null for none; the row of a rule, -1 for none.
    CAlert* RuleAt(int row);
    int RowOf(const CAlert* rule);

    // The number of devices a rule covers: each monitor's device once, each device, and the
    // devices below each group, as the document's tree has them.
    int CountDevices(const CAlert& rule);
    // The actions by kind, each "<kind>(<count>)" or the kind's own pattern, without separator.
    std::string ActionSummary(const CAlert& rule);

    // Runs one command as message 2045 does; 1 when something changed or is shown as done.
    int RunCommand(UINT command, LPARAM argument);
    void UpdateCommandBar();
    void BuildList();
    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnShowGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnClientUpdate(WPARAM wParam, LPARAM lParam);
    void OnDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    void FillRuleRow(int row, CAlert& rule);
    int AddRule();
    int EditRule(CAlert* rule);
    int SwitchRules(UINT command, CAlert* rule);
    int DeleteRules(CAlert* rule);
    int AddRuleForObject(TreeData* node);
    bool DeleteOne(CAlert* rule);
    void ListNewRule(CAlertGroup& group, std::unique_ptr<CAlert> rule);
    void Announce(const std::string& label, const std::string& body);
    std::string RuleKeyText(const CAlertGroup& group, const CAlert& rule) const;
    void Send(int code, UINT message, WPARAM wParam, LPARAM lParam);
    void Post(int code, UINT message, WPARAM wParam, LPARAM lParam);
    std::vector<int> SelectedIndexes();

    CDSListCtrl m_list;
    CAlertGroup* m_pGroup = nullptr;
    CAlert* m_pAlert = nullptr;
    int m_nRow = -1;
    std::vector<std::string> m_devices;
    void* m_hQueue = nullptr;
};

}  // namespace alerts

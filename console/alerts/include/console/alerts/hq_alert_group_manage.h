// HqAlertGroupManage: the alert groups page (centre page 51). It lists the groups of the
// console's alert collection that the operator may see, a folder image (grey when every rule of
// the group is switched off) and the rule counts. It changes no group itself: adding, editing and
// deleting go to the event tree (window 8), switching a group's rules on or off to the alert
// rules page (52); the event tree tells it of changes (2031 add, 2030 update, 2032 delete, 2046
// recount).
//
// The collection and its groups belong to the data document; rows point at groups, and a group
// is taken out of the list (2032) before the tree frees it. Every update recomputes which of the
// bar's positions 0-5 are enabled, so a right that holds for one selection never sticks to the
// next. User-interface thread only.
#pragma once

#include <functional>

#include "console/alerts/alert_collection.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

namespace alerts {

class HqAlertGroupManage : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqAlertGroupManage)
public:
    static constexpr int kPageCode = 51;
    static constexpr UINT kListId = 500;
    static constexpr const char* kBarKey = "TOOL_ALERTGROUP";
    static constexpr UINT kLoadMessage = 2034;
    static constexpr UINT kUpdateMessage = 2030;
    static constexpr UINT kAddMessage = 2031;
    static constexpr UINT kDeleteMessage = 2032;
    static constexpr UINT kRecountMessage = 2046;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr UINT kGroupMessage = 2026;
    enum Command : UINT {
        kCmdAdd = 279,
        kCmdEdit = 282,
        kCmdDelete = 287,
        kCmdEnableAll = 267,
        kCmdDisableAll = 264,
        kCmdRefresh = 309,
    };

    HqAlertGroupManage();
    ~HqAlertGroupManage() override;

    // ---- Seams (the console's by default) ----------------------------------------------------
    std::function<CAlertCollection*()> m_collection;
    // The operator's rights on a group id ("Alert" as a whole is asked as -1).
    std::function<bool(int groupId)> m_canView;
    std::function<bool(int groupId)> m_canOperate;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_ask;
    // The event tree and the alert rules page, as the window table has them.
    std::function<HWND()> m_eventTree;
    std::function<HWND()> m_rulesPage;

    CDSListCtrl& List() { return m_list; }
    CAlertGroup* RememberedGroup() const { return m_pGroup; }
    // The row holding `group`, -1 for none.
    int RowOf(const CAlertGroup* group);

    void UpdateCommandBar();
    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnLoad(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecount(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarCommand(WPARAM wParam, LPARAM lParam);
    void OnDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    // The row's cells; `countSortsByText`: the count column sorts by its text (after an add or
    // an update) instead of the total.
    void FillGroupRow(int row, CAlertGroup& group, bool countSortsByText);
    void RefreshCounts();
    void RunCommand(UINT command);
    void SwitchSelectedGroups(UINT command);
    std::vector<int> SelectedIndexes();
    CAlertGroup* GroupAt(int row);

    CDSListCtrl m_list;
    CAlertCollection* m_pCollection = nullptr;
    CAlertGroup* m_pGroup = nullptr;
};

}  // namespace alerts

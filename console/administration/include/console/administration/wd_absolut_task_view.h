// CWDAbsolutTaskView: the absolute-time schedule page (centre page 25, title 34734): the task
// plans of type 1 kept in the server's tree (AbsoluteScheduleStore) in a list (name,
// description), added, edited and deleted through the editor CTaskAbsoManage.
//
// Messages: 2029 with both parameters 0 loads the page the first time; 2071 (the server says the
// plans changed) reloads a page that has loaded; 2045 and WM_COMMAND carry the commands 257 edit,
// 258 add, 271 delete, 309 reload. The bar TOOL_TASK_ABSOLUT's edit, delete and refresh
// (positions 1, 2, 4) follow the selection on a click; a right click offers edit and delete on a
// selected row, else add.
//
// After every change the task servers are told ("TASK:ADDNEW" or "TASK:UPDATE" with the id) and,
// after an add or an edit, the alert service when the plan is the dashboard's. A failed save
// shows 33676 (a new plan is dropped; an edited one keeps the values typed, its row the old
// texts). Deletes ask first (33180, OK and Cancel): only OK deletes, so a box that could not be
// shown deletes nothing; rows go bottom first, a plan that cannot be reached is skipped, a failed
// delete shows 33797 and keeps its row.
//
// The page owns every CAbsSch its rows point to. User-interface thread only; the tree requests
// block it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/abs_sch.h"
#include "console/administration/absolute_schedule_store.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CWDAbsolutTaskView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CWDAbsolutTaskView)
public:
    static constexpr int kPageCode = 25;
    static constexpr UINT kListId = 900;
    static constexpr UINT kRefreshMessage = 2029;
    static constexpr UINT kChangedMessage = 2071;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr const char* kBarKey = "TOOL_TASK_ABSOLUT";
    enum Command : UINT { kCmdEdit = 257, kCmdAdd = 258, kCmdDelete = 271, kCmdReload = 309 };
    static constexpr int kTitleText = 34734;
    static constexpr int kNameColumnText = 34186;
    static constexpr int kDesColumnText = 34433;
    static constexpr int kUnreadableText = 34624;
    static constexpr int kNotSavedText = 33676;
    static constexpr int kAddTitleText = 145;
    static constexpr int kEditTitleText = 34332;
    static constexpr int kDeleteQuestion = 33180;
    static constexpr int kDeleteCaption = 192;
    static constexpr int kNotDeletedText = 33797;
    static constexpr int kMenuEditText = 33158;
    static constexpr int kMenuDeleteText = 33520;
    static constexpr int kMenuAddText = 34430;
    static constexpr int kOk = 1;

    CWDAbsolutTaskView();
    ~CWDAbsolutTaskView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Seams (the console's by default) -----------------------------------------------------
    std::function<AbsoluteScheduleStore()> m_store;
    // A box of the console (ShowNoticeBox): 1 OK, 2 Cancel, -1 none could be shown.
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    // The editor: true on OK with `record`'s name, description and days replaced; `adding`
    // gives it the add title (145), else the edit title (34332).
    std::function<bool(CAbsSch& record, bool adding)> m_edit;
    std::function<void(const std::vector<int>& positions, bool enable)> m_enableBar;

    void LoadSchedules();
    void ReloadSchedules();
    void AddSchedule();
    void EditSchedule();
    void DeleteSchedules();
    bool Command(UINT id);
    bool HasLoaded() const { return m_bLoaded; }

    CDSListCtrl& List() { return m_list; }
    const std::vector<std::unique_ptr<CAbsSch>>& Records() const { return m_records; }
    void RecalcTitleLayout() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    LRESULT OnChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool Save(CAbsSch& record);
    void AppendRow(CAbsSch* record);
    void SetRowTexts(int row, const CAbsSch& record);
    void UpdateBar();
    void ShowRows();
    void ShowMenu();
    int FirstSelectedRow();
    void FreeRecord(const CAbsSch* record);

    CDSListCtrl m_list;
    std::vector<std::unique_ptr<CAbsSch>> m_records;
    bool m_bLoaded = false;
};

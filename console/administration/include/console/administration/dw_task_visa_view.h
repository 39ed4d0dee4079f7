// CDWTaskVisaView: the range-schedule page (centre page 24): the weekly range schedules (task
// plans of type 2) of the web service in a list (name, description), added, edited and deleted
// through the editor CTaskVisaManage and RangeScheduleService. Plan 4 is the built-in
// around-the-clock plan: never edited (33675) nor deleted (33304).
//
// Messages: 2029 with both parameters 0 loads the page the first time; 2071 (the server says the
// plans changed) reloads a page that has loaded; 2045 and WM_COMMAND carry the commands 257 edit,
// 258 add, 271 delete, 309 reload. The bar TOOL_TASK_VISA's edit and delete (positions 1, 2)
// follow the selection on a click; a right click opens the bar as a pop-up menu.
//
// Saves: only a positive decimal id from the service is a save; a failure shows 33676 (a new plan
// is dropped, an edited one keeps the values typed, its row the old texts). Deletes ask first
// (119, OK and Cancel): only OK deletes, so a box that could not be shown deletes nothing; rows
// go bottom first, each on exactly "ok", and a request without an answer ends the deletion.
//
// The page owns every CRangeSch its rows point to. User-interface thread only; the requests
// block it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/range_sch.h"
#include "console/administration/range_schedule_service.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CDWTaskVisaView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CDWTaskVisaView)
public:
    static constexpr int kPageCode = 24;
    static constexpr UINT kListId = 900;
    static constexpr UINT kRefreshMessage = 2029;
    static constexpr UINT kChangedMessage = 2071;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr const char* kBarKey = "TOOL_TASK_VISA";
    enum Command : UINT { kCmdEdit = 257, kCmdAdd = 258, kCmdDelete = 271, kCmdReload = 309 };
    static constexpr int kFixedPlan = 4;
    static constexpr int kNameColumnText = 34186;
    static constexpr int kDesColumnText = 34433;
    static constexpr int kDeleteQuestion = 119;
    static constexpr int kDeleteCaption = 192;
    static constexpr int kFixedNoDeleteText = 33304;
    static constexpr int kFixedNoEditText = 33675;
    static constexpr int kNotSavedText = 33676;
    static constexpr int kEditTitleText = 34218;
    static constexpr const char* kDeleteErrorText = "CDWTaskVisaView::OnDeleteSch() error";
    static constexpr int kOk = 1;

    CDWTaskVisaView();
    ~CDWTaskVisaView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Seams (the console's by default) -----------------------------------------------------
    std::function<RangeScheduleService()> m_service;
    // A box of the console (ShowNoticeBox): 1 OK, 2 Cancel, -1 none could be shown.
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    // The plain system box of a refused deletion.
    std::function<void(const std::string& text)> m_systemBox;
    // The editor: true on OK with `record`'s name, description and cells replaced; `editing`
    // gives it the edit title (34218), else it keeps its own (an add).
    std::function<bool(CRangeSch& record, bool editing)> m_edit;
    // The bar's items at positions `positions` enabled or not (EnableCommandBarItems).
    std::function<void(const std::vector<int>& positions, bool enable)> m_enableBar;

    void LoadSchedules();
    void ReloadSchedules();
    void AddSchedule();
    void EditSchedule();
    void DeleteSchedules();
    bool Command(UINT id);
    bool HasLoaded() const { return m_bLoaded; }

    CDSListCtrl& List() { return m_list; }
    const std::vector<std::unique_ptr<CRangeSch>>& Records() const { return m_records; }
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
    void AppendRow(CRangeSch* record);
    void SetRowTexts(int row, const CRangeSch& record);
    void UpdateBar();
    void ShowRows();
    int FirstSelectedRow();
    void FreeRecord(const CRangeSch* record);

    CDSListCtrl m_list;
    std::vector<std::unique_ptr<CRangeSch>> m_records;
    bool m_bLoaded = false;
};

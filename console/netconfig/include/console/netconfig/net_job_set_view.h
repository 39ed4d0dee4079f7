// CNetJobSetView: the centre page of the configuration backup jobs (page 101, title 61346): one
// row per job of the job model (state, name, job state, first day, last day, comment; sortable),
// and the commands of the bar "TOOL_NETCFG_JOBMENU": add (258), edit (257, or a double click),
// delete (271), disable (264), enable (267) and refresh (309: the rows again from the model,
// without reading the server).
//
// The rows point at the model's jobs; the model is the data document's (CreateNetJobModel). The
// first refresh message (0x7ED) while the list is empty loads the model. Every server operation
// leases a ZQ_INI key handle of the console's server for itself. Edits, enables and disables work
// on a copy of the row's job, which the model takes only once the server stored it: a refused
// update leaves the job as the server has it. A row goes only when its delete was done; a refused
// delete is told (33797) and the row stays.
//
// The bar's items are hidden by mask (bit i + 1 hides item i): 108 without a selected row, 66 on
// an enabled job, 34 on a disabled one; the pop-up menu of a right click leaves hidden items out.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CCustomMenu;
class CKeyHandleLease;
class NetConfigJob;
class NetConfigJobModel;

class CNetJobSetView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CNetJobSetView)
public:
    static constexpr int kPageCode = 101;
    static constexpr UINT kListId = 900;
    static constexpr UINT kRefreshMessage = 0x7ED;
    static constexpr const char* kBarKey = "TOOL_NETCFG_JOBMENU";
    static constexpr int kBarSourceCode = 58;
    enum Command : UINT {
        kCmdAdd = 258,
        kCmdEdit = 257,
        kCmdDelete = 271,
        kCmdEnable = 267,
        kCmdDisable = 264,
        kCmdRebuild = 309
    };
    static constexpr std::uint32_t kNoSelectionMask = 108;
    static constexpr std::uint32_t kEnabledJobMask = 66;
    static constexpr std::uint32_t kDisabledJobMask = 34;
    static constexpr int kStateColumnText = 34919;
    static constexpr int kNameColumnText = 34186;
    static constexpr int kJobStateColumnText = 33861;
    static constexpr int kBeginColumnText = 33757;
    static constexpr int kEndColumnText = 34789;
    static constexpr int kCommentsColumnText = 34433;
    static constexpr int kEnabledText = 34802;
    static constexpr int kDisabledText = 33020;
    static constexpr int kWaitingText = 259;
    static constexpr int kRunningText = 260;
    static constexpr int kFinishedText = 261;
    static constexpr int kDayPatternText = 258;
    static constexpr int kAddFailedText = 35403;
    static constexpr int kUpdateFailedText = 34301;
    static constexpr int kDeleteQuestionText = 34832;
    static constexpr int kDeleteFailedText = 33797;
    static constexpr unsigned kAnswerYes = 6;

    CNetJobSetView();
    ~CNetJobSetView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // Seams, each the console's own unless set: the job model, the leased key handle of the
    // console's server (true when one was had), the job dialog (the job to edit or null to add;
    // true for OK, `made` then holding a new job), and the notice box (its answer).
    std::function<NetConfigJobModel*()> m_model;
    std::function<bool(CKeyHandleLease& lease)> m_lease;
    std::function<bool(NetConfigJob* edit, std::unique_ptr<NetConfigJob>& made)> m_jobDialog;
    std::function<unsigned(const std::string& text, int type)> m_notice;

    // Shows `job` in row `row` (-1, or at or past the end: a new row at the end); the row.
    int ShowJobRow(NetConfigJob* job, int row);
    // The job state's text: 259-261 for 1-3, the number itself for any other.
    static std::string JobStateText(int jobstate);
    // Hides the bar's items for the selected row (or none) and publishes the bar.
    void UpdateItemStates();
    // The mask for a selected row's job (null: no selection).
    static std::uint32_t HiddenMaskFor(const NetConfigJob* job);

    CDSListCtrl& List() { return m_list; }
    NetConfigJob* RowJob(int row);
    CCustomMenu* PopupMenu() const { return m_pMenu.get(); }

    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnRefreshMessage(WPARAM wParam, LPARAM lParam);
    void OnAddJob();
    void OnEditJob();
    void OnDeleteJobs();
    void OnEnableJobs();
    void OnDisableJobs();
    void OnRebuildRows();
    DECLARE_MESSAGE_MAP()

private:
    NetConfigJobModel* Model();
    bool Lease(CKeyHandleLease& lease);
    unsigned Notice(const std::string& text, int type);
    // Selected rows in ascending order.
    std::vector<int> SelectedRows();
    // Whether the first selected row is a row of the list.
    bool HasSelectedRow();
    void SetEnabled(int wanted);
    void ShowAllRows();
    void ShowPopupMenu();
    bool RunJobDialog(NetConfigJob* edit, std::unique_ptr<NetConfigJob>& made);

    CDSListCtrl m_list;
    std::unique_ptr<CCustomMenu> m_pMenu;
};

// CNetJobSetDlg: one backup job (template 21031): its name (21038), comment (21064), active flag
// (21065), devices (the network-configuration check tree of combo 4001), first and last day
// (date pickers 21062, 21063) and run times of day (a multiple-selection list in place of 4037:
// a click marks or unmarks an entry). Command 1248 asks for a run time (CNetJobTimeAdd), 4017
// removes the marked ones after a yes.
//
// The job list page opens it without a job to add one, or on a copy of a row's job to edit it:
// the dialog changes nothing but the job it was given, and that only when OK succeeds, so Cancel
// or a refused save leaves the model's job as it was. OK needs a run time (257), a device (256)
// and a first day not after the last (152); it then writes local midnights of the two days, the
// flag, the current user, the texts, the time of the confirmation and the run times as "time0"..
// in list order. After OK for an add, TakeNewJob hands over the job the dialog made.
//
// The combo's first report of its choice (2117) is its own opening and is skipped; each later
// one replaces the device ids by the ticked devices, in the combo's order. A stored day that is
// no calendar date shows today. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/monitor_combo_ex.h"
#include "console/netconfig/net_config_job.h"
#include "platform/cstring.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CNetJobSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21031;
    static constexpr int kLabelEdit = 21038;
    static constexpr int kCommentsEdit = 21064;
    static constexpr int kEnabledCheck = 21065;
    static constexpr int kDeviceCombo = 4001;
    static constexpr int kBeginPicker = 21062;
    static constexpr int kEndPicker = 21063;
    static constexpr int kTimeListPlace = 4037;
    static constexpr UINT kTimeListId = 4038;
    static constexpr int kAddTimeCommand = 1248;
    static constexpr int kRemoveTimesCommand = 4017;
    static constexpr int kNoRunTimeText = 257;
    static constexpr int kNoDeviceText = 256;
    static constexpr int kBeginAfterEndText = 152;
    static constexpr int kAskDeleteText = 61271;
    static constexpr int kTimeText = 33151;
    static constexpr int kSeveralText = 61261;
    static constexpr unsigned kAnswerYes = 6;

    explicit CNetJobSetDlg(CWnd* parent = nullptr,
                           CMonitorComboEx::Source source = CMonitorComboEx::DocumentSource());
    ~CNetJobSetDlg() override;

    // The job an OK of an add made; null before that or when editing.
    std::unique_ptr<NetConfigJob> TakeNewJob() { return std::move(m_newJob); }

    // "%H:%m:%S" of a run time.
    static std::string RunTimeText(vorn::TimeFace time);

    CMonitorComboEx& DeviceChooser() { return m_cbDevices; }
    CDSListBox& RunTimes() { return m_lbTimes; }
    CDateTimeCtrl& BeginPicker() { return m_dtBegin; }
    CDateTimeCtrl& EndPicker() { return m_dtEnd; }
    // The run times in list order (the list's entries show them).
    const std::vector<vorn::TimeFace>& RunTimeValues() const { return m_times; }

    // Set by the caller before the dialog runs: the job to edit (the caller's copy), or null.
    NetConfigJob* m_pJob = nullptr;
    CString m_strLabel;
    CString m_strComments;
    int m_bEnabled = 1;
    std::vector<std::string> m_deviceIds;
    // Seams (defaults: notice boxes, CNetJobTimeAdd, the clock, the logged-in user).
    std::function<void(const std::string& text)> m_notice;
    std::function<unsigned(const std::string& text)> m_ask;
    std::function<bool(vorn::TimeFace& time)> m_pickRunTime;
    std::function<vorn::TimeFace()> m_now;
    std::function<int()> m_userId;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    LRESULT OnDevicesChosen(WPARAM wParam, LPARAM lParam);
    void OnAddTime();
    void OnRemoveTimes();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void CreateTimeList();
    void FillFromJob();
    void ShowDay(CDateTimeCtrl& picker, const vorn::TimeFace* day);
    void AppendRunTime(vorn::TimeFace time);
    // The local midnight of a picker's day; false when it shows none.
    static bool PickedDay(CDateTimeCtrl& picker, vorn::TimeFace& day);
    void Notice(const std::string& text);
    vorn::TimeFace Now() const;

    CMonitorComboEx::Source m_source;
    CMonitorComboEx m_cbDevices;
    CDateTimeCtrl m_dtBegin;
    CDateTimeCtrl m_dtEnd;
    CDSListBox m_lbTimes;
    std::vector<vorn::TimeFace> m_times;
    std::unique_ptr<NetConfigJob> m_newJob;
    bool m_bFirstChoiceSeen = false;
};

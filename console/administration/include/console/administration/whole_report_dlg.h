// CWholeReportDlg (template 21013): the scheduled mailing of the whole report. ZQ_INI Config
// SendDash (box 4009: 1 sends on a schedule) and DashSch (the schedule, combo 4008: the
// absolute-time plans, type 1, of ZQ_INI task\*Schedule_*, by label); combo 4183 lists the
// administrators' addresses of the mail senders (tongxun\email\send\*: adminemail, Id), and
// 4012 sends the report to the chosen one now ("SendDashBoard" with its Id on "alertmq").
//
// OK stores both values; a value whose read failed (DashSch -1, SendDash 0) is written only when
// the operator changed what the dialog showed for it, so a default never replaces what the
// server holds. A write the service refuses shows 34301 and the dialog stays open. When the
// flag or the schedule differs from what the server held (as far as it could be read: else from
// what was shown), "UpdateDashBoard" goes on "alertmq".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CWholeReportDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21013;
    static constexpr int kAdminCombo = 4183;
    static constexpr int kSendBox = 4009;
    static constexpr int kScheduleCombo = 4008;
    static constexpr int kSendNowButton = 4012;
    static constexpr int kNoAddressText = 34449;
    static constexpr int kQueueFailedText = 34988;
    static constexpr int kSentText = 34577;
    static constexpr int kNoScheduleText = 34818;
    static constexpr int kSchedulesUnreadableText = 34624;
    static constexpr int kSaveFailedText = 34301;

    explicit CWholeReportDlg(CWnd* parent = nullptr);

    std::function<void(const std::string&)> m_notice;

    CDSComboBox& Admins() { return m_cbAdmins; }
    CDSComboBox& Schedules() { return m_cbSchedules; }
    const std::vector<int>& ScheduleIds() const { return m_scheduleIds; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSendBoxClicked();
    void OnSendNow();
    DECLARE_MESSAGE_MAP()

    void FillSchedules();
    void FillAdmins();
    void EnableSchedules();
    void Notice(const std::string& text);

    CDSComboBox m_cbAdmins;
    CDSComboBox m_cbSchedules;
    std::vector<int> m_scheduleIds;  // by combo index
    std::vector<int> m_adminIds;
    int m_nDashSch = -1;  // as read (-1 when the read failed)
    int m_nSendDash = 0;  // as read (0 when the read failed)
    bool m_bSchRead = false;
    bool m_bSendRead = false;
    int m_nShownSch = -1;  // what the controls showed when the dialog opened
    int m_nShownSend = 0;
};

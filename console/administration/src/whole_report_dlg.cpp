/*
 * Edits two stored settings, DashSch (a schedule id) and SendDash (1 for on), and can also queue a
 * dashboard message at once for a chosen address. OnInitDialog reads both settings, fills the
 * combos and records what the dialog then shows; OnOK uses that record to decide what to write and
 * whether to announce a change. A combo index is used directly as an index into m_scheduleIds or
 * m_adminIds, so each string and its id must be added as a pair.
 */
#include "console/administration/whole_report_dlg.h"

#include "console/administration/system_setting_values.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/data/db_wei_request.h"

BEGIN_MESSAGE_MAP(CWholeReportDlg, CDSDialog)
ON_BN_CLICKED(CWholeReportDlg::kSendBox, OnSendBoxClicked)
ON_BN_CLICKED(CWholeReportDlg::kSendNowButton, OnSendNow)
END_MESSAGE_MAP()

CWholeReportDlg::CWholeReportDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CWholeReportDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kAdminCombo, m_cbAdmins);
    DDX_Control(pDX, kScheduleCombo, m_cbSchedules);
}

BOOL CWholeReportDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    const ConfigValueRead schedule = ReadConfigValue("Config", "", "DashSch", kDBWeiNumber);
    const ConfigValueRead send = ReadConfigValue("Config", "", "SendDash", kDBWeiNumber);
    // The read results are kept apart from the values, because a fallback of -1 or 0 looks just
    // like a stored one; OnOK needs the difference.
    m_bSchRead = schedule.ok;
    m_bSendRead = send.ok;
    m_nDashSch = ConfigValueInt(schedule, -1);
    m_nSendDash = ConfigValueInt(send, 0);
    FillSchedules();
    // FillSchedules has selected the first entry, which stays if no id matches. With ids 3 and 7,
    // a stored 7 selects index 1, while a stored 9 leaves index 0.
    for (std::size_t i = 0; i < m_scheduleIds.size(); ++i)
        if (m_scheduleIds[i] == m_nDashSch) {
            m_cbSchedules.SetCurSel(static_cast<int>(i));
            break;
        }
    FillAdmins();
    ::CheckDlgButton(m_hWnd, kSendBox, m_nSendDash == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableSchedules();
    // Taken after the controls are set, so it records what the operator sees: any stored value
    // other than 1 counts as 0.
    m_nShownSend = m_nSendDash == 1 ? 1 : 0;
    const int shown = m_cbSchedules.GetCurSel();
    m_nShownSch =
        shown >= 0 && shown < static_cast<int>(m_scheduleIds.size()) ? m_scheduleIds[shown] : -1;
    CenterWindow();
    return TRUE;
}

void CWholeReportDlg::FillSchedules() {
    const std::string list = QueryDBWeiText("ZQ_INI", "task");
    if (list == "error") {
        Notice(GetDataHost().LoadText(kSchedulesUnreadableText));
        return;
    }
    for (const std::string& name : SplitSubKeyNames(list)) {
        if (name.find("Schedule_") == std::string::npos) continue;
        const std::string key = "task\\" + name;
        const ConfigValueRead type = ReadConfigValue(key, "", "type", kDBWeiNumber);
        // An unreadable type falls back to 0 and is skipped like any other type that is not 1.
        if (ConfigValueInt(type, 0) != 1) continue;
        const ConfigValueRead id = ReadConfigValue(key, "", "id", kDBWeiNumber);
        if (!id.ok) continue;
        const ConfigValueRead label = ReadConfigValue(key, "", "label", kDBWeiText);
        if (!label.ok) continue;
        m_cbSchedules.AddString(label.value.c_str());
        m_scheduleIds.push_back(ConfigValueInt(id, -1));
    }
    if (!m_scheduleIds.empty()) m_cbSchedules.SetCurSel(0);
}

void CWholeReportDlg::FillAdmins() {
    const std::string list = QueryDBWeiText("ZQ_INI", "tongxun\\email\\send");
    // Checked before the combo and ids are cleared, so a failed query leaves both as they were.
    if (list == "error") return;
    m_cbAdmins.ResetContent(FALSE);
    m_adminIds.clear();
    for (const std::string& name : SplitSubKeyNames(list)) {
        const std::string key = "tongxun\\email\\send\\" + name;
        const ConfigValueRead address = ReadConfigValue(key, "", "adminemail", kDBWeiText);
        if (!address.ok) continue;
        const ConfigValueRead id = ReadConfigValue(key, "", "Id", kDBWeiNumber);
        if (!id.ok) continue;
        m_cbAdmins.AddString(address.value.c_str());
        m_adminIds.push_back(ConfigValueInt(id, 0));
        m_cbAdmins.SetCurSel(0);
    }
}

void CWholeReportDlg::EnableSchedules() {
    // The schedule can be chosen only while the send box is ticked.
    m_cbSchedules.EnableWindow(::IsDlgButtonChecked(m_hWnd, kSendBox) == BST_CHECKED);
    m_cbSchedules.Invalidate(FALSE);
}

void CWholeReportDlg::OnSendBoxClicked() { EnableSchedules(); }

void CWholeReportDlg::Notice(const std::string& text) {
    // A handler set in m_notice replaces the message box; the cast gives both branches the type
    // void.
    m_notice ? m_notice(text) : static_cast<void>(ShowNoticeBox(text));
}

void CWholeReportDlg::OnSendNow() {
    if (m_cbAdmins.GetText().IsEmpty()) {
        Notice(GetDataHost().LoadText(kNoAddressText));
        return;
    }
    const int chosen = m_cbAdmins.GetCurSel();
    if (chosen < 0 || chosen >= static_cast<int>(m_adminIds.size())) return;
    if (PushDashboardMessage("SendDashBoard", m_adminIds[chosen]) == 1)
        Notice(GetDataHost().LoadText(kSentText));
    else
        Notice(GetDataHost().LoadText(kQueueFailedText));
}

void CWholeReportDlg::OnOK() {
    const int send = ::IsDlgButtonChecked(m_hWnd, kSendBox) == BST_CHECKED ? 1 : 0;
    const int chosen = m_cbSchedules.GetCurSel();
    const int schedule =
        chosen >= 0 && chosen < static_cast<int>(m_scheduleIds.size()) ? m_scheduleIds[chosen] : -1;
    // The notice does not end the save; the steps below go on with -1.
    if (send == 1 && schedule == -1) Notice(GetDataHost().LoadText(kNoScheduleText));
    // What the server held, as far as it could be read.
    const int heldSch = m_bSchRead ? m_nDashSch : m_nShownSch;
    const int heldSend = m_bSendRead ? m_nSendDash : m_nShownSend;
    // A setting that was read is written back even if unchanged. One that could not be read is
    // written only if the operator changed it: an unreadable SendDash shows as 0, and OK with the
    // box untouched writes nothing over the unknown value.
    if (m_bSchRead || schedule != m_nShownSch) {
        if (!WriteConfigValue("Config", "DashSch", std::to_string(schedule), kDBWeiNumber)) {
            Notice(GetDataHost().LoadText(kSaveFailedText));
            // Returning before CDSDialog::OnOK keeps the dialog open.
            return;
        }
    }
    if (m_bSendRead || send != m_nShownSend) {
        if (!WriteConfigValue("Config", "SendDash", std::to_string(send), kDBWeiNumber)) {
            Notice(GetDataHost().LoadText(kSaveFailedText));
            return;
        }
    }
    // Comes after the writes, so the update is announced only once they have succeeded.
    if (send != heldSend || schedule != heldSch) PushDashboardMessage("UpdateDashBoard", 1);
    CDSDialog::OnOK();
}

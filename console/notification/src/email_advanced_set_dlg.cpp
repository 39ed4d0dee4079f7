/*
 * Runs the page with a receiver's description and schedule. ShowData fills the controls from the
 * form and keeps its own copy of the schedules; TakeData later looks the chosen one up in that
 * copy, so it relies on an earlier ShowData. Hints go to the window that owns the hint box.
 */
#include "console/notification/email_advanced_set_dlg.h"

#include "console/notification/notification_page_host.h"

BEGIN_MESSAGE_MAP(CEmailAdvancedSetDlg, CDSDialog)
ON_CBN_SETFOCUS(CEmailAdvancedSetDlg::kSchedule, OnScheduleFocus)
ON_EN_SETFOCUS(CEmailAdvancedSetDlg::kDescription, OnDescriptionFocus)
END_MESSAGE_MAP()

CEmailAdvancedSetDlg::CEmailAdvancedSetDlg() : CDSDialog(kTemplate) {}

void CEmailAdvancedSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSchedule, m_cbSchedule);
    DDX_Control(pDX, kDescription, m_edDescription);
}

void CEmailAdvancedSetDlg::ShowData(const EmailReceiverForm& form,
                                    const std::vector<ReceiverSchedule>& schedules) {
    SetDlgItemText(kDescription, form.description.c_str());
    m_schedules = schedules;
    m_cbSchedule.ResetContent(FALSE);
    // The first schedule is the fallback. With ids 3 and 7 in the list, a form with 7 selects the
    // second entry, while 9 or -1 stays on the first. An empty list selects nothing.
    int selected = m_schedules.empty() ? -1 : 0;
    for (std::size_t i = 0; i < m_schedules.size(); ++i) {
        const int row = m_cbSchedule.AddString(m_schedules[i].label.c_str());
        // The row carries its index into m_schedules, so TakeData does not depend on the order in
        // which the box shows its rows.
        m_cbSchedule.SetItemData(row, static_cast<DWORD_PTR>(i));
        if (form.scheduleId != -1 && m_schedules[i].id == form.scheduleId) selected = row;
    }
    m_cbSchedule.SetCurSel(selected);
}

void CEmailAdvancedSetDlg::TakeData(EmailReceiverForm& form) {
    CString description;
    GetDlgItemText(kDescription, description);
    form.description = description.GetString();
    const int row = m_cbSchedule.GetCurSel();
    const std::size_t index =
        row < 0 ? m_schedules.size() : static_cast<std::size_t>(m_cbSchedule.GetItemData(row));
    form.scheduleChosen = index < m_schedules.size();
    // The form keeps its former schedule id and text here; scheduleChosen is what tells
    // CEmailReceiveDlg::Accept to refuse.
    if (!form.scheduleChosen) return;
    form.scheduleId = m_schedules[index].id;
    form.scheduleText = m_schedules[index].label;
}

void CEmailAdvancedSetDlg::ShowHint(int textId) {
    if (m_pHintOwner && m_pHintOwner->m_hWnd)
        m_pHintOwner->SetDlgItemText(4002, GetNotificationPageHost().Text(textId).c_str());
}

void CEmailAdvancedSetDlg::OnScheduleFocus() { ShowHint(kTextScheduleHint); }
void CEmailAdvancedSetDlg::OnDescriptionFocus() { ShowHint(kTextDescriptionHint); }

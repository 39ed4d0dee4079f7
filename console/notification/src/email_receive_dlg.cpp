/*
 * Runs the dialog that adds or edits a receiver on two tab pages. OnInitDialog creates the pages,
 * reads the server's schedules and shows m_form in both. On OK the pages write into a copy, Accept
 * checks it and stores it in m_result, and only then does the dialog close. A refused input leaves
 * m_form and m_result as they were.
 */
#include "console/notification/email_receive_dlg.h"

#include <utility>
#include <vector>

#include "console/notification/notification_page_host.h"
#include "console/notification/receiver_schedules.h"
#include "skin/host/skin_host.h"

namespace {

// The help of the receiver dialog: its template's number times ten, plus 2 for SMS, 1 for
// e-mail.
constexpr int kEmailReceiverHelp = 40361;
constexpr int kSmsReceiverHelp = 40362;

}  // namespace

BEGIN_MESSAGE_MAP(CEmailReceiveDlg, CDSDialog)
ON_BN_CLICKED(kDialogDetailsBox, OnDetails)
ON_NOTIFY(TCN_SELCHANGE, CEmailReceiveDlg::kSheet, OnPageChanged)
END_MESSAGE_MAP()

CEmailReceiveDlg::CEmailReceiveDlg(EmailReceiverForm& form, bool sms, std::string title,
                                   std::string server, bool readOnly, CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_result(form),
      m_form(form),
      m_bSms(sms),
      m_strTitle(std::move(title)),
      m_strServer(std::move(server)),
      m_bReadOnly(readOnly) {}

void CEmailReceiveDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kHint, m_edHint);
}

BOOL CEmailReceiveDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    NotificationPageHost& host = GetNotificationPageHost();
    // Setup goes before Create, because creating the base page runs its OnInitDialog, which
    // already needs the SMS flag.
    m_base.Setup(m_bSms, this, host.UserNames());
    m_advanced.Setup(this);
    m_base.Create(CEmailBaseSetDlg::kTemplate, this);
    m_advanced.Create(CEmailAdvancedSetDlg::kTemplate, this);
    CRect client;
    GetClientRect(&client);
    // The sheet ends 160 above the bottom edge and PlaceButtons starts the buttons at 140, which
    // leaves 20 between them.
    m_sheet.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, client.Width() - 10, client.Height() - 160),
                   this, kSheet);
    m_sheet.AddPage(&m_base, host.Text(kTextBaseTab).c_str());
    m_sheet.AddPage(&m_advanced, host.Text(kTextAdvancedTab).c_str());
    m_sheet.SetActivePage(0);

    if (!m_strTitle.empty()) SetTitleText(m_strTitle.c_str());
    // Adding is recognised by the title alone, so a caller that adds has to pass exactly the
    // host's text for it. Another title gives the edit button.
    const bool adding =
        m_strTitle == host.Text(kTextAddEmailTitle) || m_strTitle == host.Text(kTextAddSmsTitle);
    SetDlgItemText(IDOK, host.Text(adding ? kTextAddButton : kTextEditButton).c_str());
    skin::Host().GetTemplateHelp(m_bSms ? kSmsReceiverHelp : kEmailReceiverHelp, m_strHelpFile,
                                 m_strHelpKey.c_str());
    if (m_bReadOnly) GetDlgItem(IDOK)->EnableWindow(FALSE);
    PlaceButtons();

    std::vector<ReceiverSchedule> schedules;
    // A failed read does not stop the dialog. If no schedule is available, the box has no
    // selection and Accept answers kNoSchedule.
    if (!m_strServer.empty() && !ReadReceiverSchedules(m_strServer, schedules))
        host.ShowNotice(kTextNoSchedules, 0, 0);
    // The pages are filled only after both windows exist and the schedules are read, since the
    // schedule box takes its rows in ShowData.
    m_base.ShowData(m_form);
    m_advanced.ShowData(m_form, schedules);
    m_sizes = KeepDialogDetailSizes(*this, kFullExtra, kCollapsedLess);
    CenterWindow();
    RepaintPages();
    // The name first, with its hint.
    if (CWnd* name = m_base.GetDlgItem(CEmailBaseSetDlg::kName)) {
        name->SetFocus();
        // FALSE tells Windows that the focus was set here; TRUE would move it to the dialog's
        // first control.
        return FALSE;
    }
    return TRUE;
}

void CEmailReceiveDlg::RepaintPages() {
    // The pages' controls are nested windows, so RDW_ALLCHILDREN is needed to have them drawn
    // again too.
    if (m_sheet.m_hWnd)
        m_sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CEmailReceiveDlg::OnPageChanged(NMHDR*, LRESULT* result) {
    RepaintPages();
    if (result) *result = 0;
}

// Works from the right edge with gaps of 10. In a client 500 wide with buttons of 80, Cancel
// starts at 410 and OK at 320. Both get the size of OK; GetWindowRect gives screen coordinates, so
// only width and height are used.
void CEmailReceiveDlg::PlaceButtons() {
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel) return;
    CRect client, button;
    GetClientRect(&client);
    ok->GetWindowRect(&button);
    const int y = client.Height() - 140;
    cancel->MoveWindow(client.Width() - button.Width() - 10, y, button.Width(), button.Height());
    ok->MoveWindow(client.Width() - 2 * button.Width() - 20, y, button.Width(), button.Height());
    // The details box on the buttons' line, at the left.
    if (CWnd* box = GetDlgItem(kDialogDetailsBox)) {
        CRect r;
        box->GetWindowRect(&r);
        // Centres the box on the buttons: a box 16 high beside a button 24 high is placed 4 lower.
        box->MoveWindow(10, y + (button.Height() - r.Height()) / 2, r.Width(), r.Height());
    }
}

void CEmailReceiveDlg::OnDetails() { ToggleDialogDetails(*this, m_sizes); }

// Returns 0 when the values were taken over and -1 in read-only mode; other results name the
// refusal. The schedule is checked last, so a missing name or address is reported first.
int CEmailReceiveDlg::Accept(const EmailReceiverForm& values) {
    if (m_bReadOnly) return -1;
    const int refusal = CheckEmailReceiverForm(values, m_bSms);
    if (refusal != 0) return refusal;
    if (!values.scheduleChosen) return kNoSchedule;
    m_result = values;
    return 0;
}

void CEmailReceiveDlg::OnOK() {
    // The pages write over a copy of m_form, so fields they do not fill keep the values the dialog
    // was opened with.
    EmailReceiverForm values = m_form;
    m_base.TakeData(values);
    m_advanced.TakeData(values);
    const int result = Accept(values);
    // A positive result is a text id to show, after which the dialog stays open. The read-only -1
    // neither shows a notice nor closes.
    if (result > 0) GetNotificationPageHost().ShowNotice(result, 0, 0);
    if (result == 0) CDSDialog::OnOK();
}

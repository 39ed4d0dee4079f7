/*
 * Lays out and links two child panes in one dialog: a history list on top and a detail view below.
 * Both are created empty, sized from the client area and given the same user names before the
 * history pane is told to load the event. A row chosen there comes back to the dialog as a
 * message, which it passes on to the detail pane.
 */
#include "console/alerts/alert_evnt_his_dlg.h"

#include "console/data/data_host.h"

namespace alerts {

BEGIN_MESSAGE_MAP(CAlertEvntHisDlg, CDSDialog)
ON_MESSAGE(CAlertEvntHisDlg::kChosenMessage, OnChosen)
END_MESSAGE_MAP()

CAlertEvntHisDlg::CAlertEvntHisDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CAlertEvntHisDlg::~CAlertEvntHisDlg() = default;

CRect CAlertEvntHisDlg::HistoryRect(int width, int height) {
    // With a height of 520, h is 500: the history pane spans 2 to 294 and the detail pane 297 to
    // 477, leaving a 3 pixel gap.
    const int h = height - 20;
    return CRect(5, 2, 5 + width - 10, 2 + h * 6 / 10 - 8);
}

CRect CAlertEvntHisDlg::DetailRect(int width, int height) {
    const int h = height - 20;
    const int top = h * 6 / 10 - 3;
    return CRect(5, top, 5 + width - 10, top + h * 4 / 10 - 20);
}

BOOL CAlertEvntHisDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDataHost& host = GetDataHost();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    const RECT empty{0, 0, 0, 0};
    if (!m_history.Create(nullptr, host.LoadText(kHistoryTitle).c_str(), style, empty, this,
                          kHistoryId) ||
        !m_detail.Create(nullptr, host.LoadText(kDetailTitle).c_str(), style, empty, this,
                         kDetailId))
        return TRUE;
    CRect client;
    GetClientRect(&client);
    const CRect history = HistoryRect(client.Width(), client.Height());
    const CRect detail = DetailRect(client.Width(), client.Height());
    m_history.MoveWindow(history.left, history.top, history.Width(), history.Height());
    m_detail.MoveWindow(detail.left, detail.top, detail.Width(), detail.Height());
    m_history.m_pUserNames = m_pUserNames;
    m_detail.m_pUserNames = m_pUserNames;
    // Posted, so loading starts from the message queue after both panes have their place and user
    // names.
    m_history.PostMessage(kLoadMessage, 0, reinterpret_cast<LPARAM>(m_pEvent));
    return TRUE;
}

LRESULT CAlertEvntHisDlg::OnChosen(WPARAM, LPARAM lParam) {
    if (lParam != 0 && m_detail.m_hWnd != nullptr) m_detail.PostMessage(kLoadMessage, 0, lParam);
    return 0;
}

}  // namespace alerts

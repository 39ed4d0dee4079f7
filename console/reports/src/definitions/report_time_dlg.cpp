#include "console/reports/definitions/report_time_dlg.h"

#include <ctime>

#include "console/data/data_host.h"

CReportTimeDlg::CReportTimeDlg(ReportTimeRequest& request)
    : CDSDialog(kTemplate, nullptr), m_request(request) {}

void CReportTimeDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIntervals, m_cbInterval);
    DDX_Control(pDX, kBeginDay, m_beginDay);
    DDX_Control(pDX, kBeginTime, m_beginTime);
    DDX_Control(pDX, kEndDay, m_endDay);
    DDX_Control(pDX, kEndTime, m_endTime);
}

BOOL CReportTimeDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // The members are what the pickers show: the caller's range, or this time yesterday to now
    // when it gave none (zeros would put every picker at 1970).
    const bool noRange = m_request.beginDate == 0 && m_request.beginTime == 0 &&
                         m_request.endDate == 0 && m_request.endTime == 0;
    if (noRange) {
        const std::int64_t now = m_now ? m_now() : static_cast<std::int64_t>(std::time(nullptr));
        m_tmBeginDay = CTime(now - kDay);
        m_tmBeginTime = m_tmEndDay = m_tmEndTime = CTime(now);
    } else {
        m_tmBeginDay = CTime(m_request.beginDate);
        m_tmBeginTime = CTime(m_request.beginTime);
        m_tmEndDay = CTime(m_request.endDate);
        m_tmEndTime = CTime(m_request.endTime);
    }
    m_beginDay.SetTime(m_tmBeginDay);
    m_beginTime.SetTime(m_tmBeginTime);
    m_endDay.SetTime(m_tmEndDay);
    m_endTime.SetTime(m_tmEndTime);

    for (int n = 0; n < 7; ++n) {
        m_cbInterval.InsertString(
            n, GetDataHost().LoadText(static_cast<int>(kIntervalTexts[n])).c_str());
        m_cbInterval.SetItemData(n, static_cast<DWORD_PTR>(n));
    }
    const int chosen =
        m_request.average >= 0 && m_request.average < 7 ? m_request.average : kDefaultInterval;
    m_cbInterval.SetCurSel(chosen);
    if (m_request.showAverage == 0) HideIntervals();
    CenterWindow();
    return TRUE;
}

void CReportTimeDlg::HideIntervals() {
    CRect list;
    m_cbInterval.GetWindowRect(&list);
    m_cbInterval.ShowWindow(SW_HIDE);
    if (CWnd* label = GetDlgItem(kIntervalLabel)) label->ShowWindow(SW_HIDE);
    for (int id : {IDOK, IDCANCEL}) {
        CWnd* button = GetDlgItem(id);
        if (button == nullptr) continue;
        CRect r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        r.OffsetRect(0, -kButtonsUp);
        button->MoveWindow(&r, TRUE);
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - list.Height(),
                 SWP_NOMOVE | SWP_NOZORDER);
}

void CReportTimeDlg::OnOK() {
    m_beginDay.GetTime(m_tmBeginDay);
    m_beginTime.GetTime(m_tmBeginTime);
    m_endDay.GetTime(m_tmEndDay);
    m_endTime.GetTime(m_tmEndTime);
    const int n = m_cbInterval.GetCurSel();
    m_nInterval = n >= 0 ? static_cast<int>(m_cbInterval.GetItemData(n)) : 0;
    m_request.beginDate = m_tmBeginDay.GetTime();
    m_request.beginTime = m_tmBeginTime.GetTime();
    m_request.endDate = m_tmEndDay.GetTime();
    m_request.endTime = m_tmEndTime.GetTime();
    m_request.average = m_nInterval;
    CDSDialog::OnOK();
}

/*
 * Lets the user choose a begin and an end moment, with a date picker and a time picker for either.
 * m_tmBegin and m_tmEnd supply the initial picker values and receive the result in OnOK.
 */
#include "console/controls/hq_time_choose_dlg.h"

#include "console/controls/date_time_compose.h"

HqTimeChooseDlg::HqTimeChooseDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void HqTimeChooseDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kBeginDate, m_beginDate);
    DDX_Control(pDX, kEndDate, m_endDate);
    DDX_Control(pDX, kBeginTime, m_beginTime);
    DDX_Control(pDX, kEndTime, m_endTime);
}

BOOL HqTimeChooseDlg::OnInitDialog() {
    // The base call comes first because the data exchange binds the picker members to their
    // controls there.
    CDSDialog::OnInitDialog();
    m_beginDate.SetTime(m_tmBegin);
    m_endDate.SetTime(m_tmEnd);
    m_beginTime.SetTime(m_tmBegin);
    m_endTime.SetTime(m_tmEnd);
    return TRUE;
}

void HqTimeChooseDlg::OnOK() {
    auto tell = [this](unsigned text) { TellOperator(m_tell, text); };
    CTime beginDay;
    CTime endDay;
    if (m_beginDate.GetTime(beginDay) != GDT_VALID || m_endDate.GetTime(endDay) != GDT_VALID) {
        tell(kInvalidTimeText);
        return;
    }
    if (beginDay.GetTime() > endDay.GetTime()) {
        tell(kOrderText);
        return;
    }
    CTime begin;
    CTime end;
    if (!ComposePickers(m_beginDate, m_beginTime, begin) ||
        !ComposePickers(m_endDate, m_endTime, end)) {
        tell(kInvalidTimeText);
        return;
    }
    // Both members change together once the checks have passed, so a refused entry leaves the
    // dialog open and the earlier range intact.
    m_tmBegin = begin;
    m_tmEnd = end;
    CDSDialog::OnOK();
}

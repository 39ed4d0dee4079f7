#include "console/controls/hq_handtail_view_dlg.h"

#include <cstdio>

#include "console/data/data_host.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(HqHandtailViewDlg, CDSDialog)
ON_CBN_SELCHANGE(HqHandtailViewDlg::kLayoutCombo, OnLayoutChanged)
ON_CBN_SELCHANGE(HqHandtailViewDlg::kIntervalCombo, OnIntervalChanged)
END_MESSAGE_MAP()

namespace {

std::string HandtailText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

}  // namespace

HqHandtailViewDlg::HqHandtailViewDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent), m_strTitle(HandtailText(kAddText).c_str()) {}

void HqHandtailViewDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kRemarkEdit, m_strRemark);
    DDX_Text(pDX, kNameEdit, m_strName);
    DDX_Control(pDX, kLayoutCombo, m_cbLayout);
    DDX_Control(pDX, kIntervalCombo, m_cbInterval);
}

std::string HqHandtailViewDlg::IntervalText(int seconds) {
    char text[128];
    if (seconds < 60)
        std::snprintf(text, sizeof text, "%d %s", seconds, HandtailText(kSecondsText).c_str());
    else
        std::snprintf(text, sizeof text, "%d %s", seconds / 60, HandtailText(kMinutesText).c_str());
    return text;
}

BOOL HqHandtailViewDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetTitleText(m_strTitle.GetString());
    const bool adding = m_strTitle.str() == HandtailText(kAddTitle);
    SetDlgItemText(IDOK, HandtailText(adding ? kAddText : kSaveText).c_str());
    for (unsigned text : kLayoutTexts) m_cbLayout.AddString(HandtailText(text).c_str());
    m_cbLayout.SetCurSel(m_nLayout - 1);
    for (std::size_t i = 0; i < kIntervals.size(); ++i) {
        m_cbInterval.AddString(IntervalText(kIntervals[i]).c_str());
        if (kIntervals[i] == m_nInterval) m_cbInterval.SetCurSel(static_cast<int>(i));
    }
    if (m_nInterval == 0) m_cbInterval.SetCurSel(2);
    return TRUE;
}

void HqHandtailViewDlg::OnLayoutChanged() {
    const int chosen = m_cbLayout.GetCurSel();
    if (chosen >= 0) m_nLayout = chosen + 1;
}

void HqHandtailViewDlg::OnIntervalChanged() {
    const int chosen = m_cbInterval.GetCurSel();
    if (chosen >= 0 && chosen < static_cast<int>(kIntervals.size()))
        m_nInterval = kIntervals[static_cast<std::size_t>(chosen)];
}

void HqHandtailViewDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CDSDialog::OnOK();
}

/*
 * Runs the page of the syslog rule dialog that sets a repeat condition, a pair condition or
 * neither. A click on either mode box switches its own group of controls, and ticking it also
 * disables the other group; the other box is then cleared, so the two modes exclude each other.
 * The rule dialog calls EnableRepeatControls and EnablePairControls itself when it shows a stored
 * rule, because ticking a box from code runs no click handler.
 */
#include "console/alerts/syslog_adv_dlg.h"

#include "console/configuration/syslog_monitors.h"

namespace {
// The 24 facilities and the table's ALL entry. The rule dialog stores the selected index as the
// facility, so the list has to keep the table's order.
constexpr int kAdvFacilityNames = 25;
constexpr int kAdvLevelNames = 9;
}  // namespace

BEGIN_MESSAGE_MAP(CSyslogAdvDlg, CDSDialog)
ON_BN_CLICKED(CSyslogAdvDlg::kRepeatMode, OnRepeatCheck)
ON_BN_CLICKED(CSyslogAdvDlg::kPairMode, OnPairCheck)
END_MESSAGE_MAP()

CSyslogAdvDlg::CSyslogAdvDlg() : CDSDialog(kTemplate) {}

void CSyslogAdvDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kRepeatCount, m_edRepeatCount);
    DDX_Control(pDX, kDistance, m_edDistance);
    DDX_Control(pDX, kPairFacility, m_cbPairFacility);
    DDX_Control(pDX, kPairLevel, m_cbPairLevel);
    DDX_Control(pDX, kPairKey, m_edPairKey);
    DDX_Control(pDX, kPairRegex, m_btnPairRegex);
    DDX_Control(pDX, kPairDistance, m_edPairDistance);
    DDX_Control(pDX, kPairError, m_btnPairError);
    DDX_Control(pDX, kPairIgnoreCase, m_btnPairIgnoreCase);
}

BOOL CSyslogAdvDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    for (int i = 0; i < kAdvFacilityNames; ++i) m_cbPairFacility.AddString(SyslogFacilityName(i));
    for (int i = 0; i < kAdvLevelNames; ++i) m_cbPairLevel.AddString(SyslogLevelName(i));
    // No mode box is ticked yet, so both groups start disabled.
    EnableRepeat(FALSE);
    EnablePair(FALSE);
    return TRUE;
}

BOOL CSyslogAdvDlg::PreTranslateMessage(MSG* msg) {
    // Enter and Escape stop here; passed on, a dialog would normally take them as OK or Cancel for
    // this page alone.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

bool CSyslogAdvDlg::RepeatChecked() { return ::IsDlgButtonChecked(m_hWnd, kRepeatMode) != 0; }

bool CSyslogAdvDlg::PairChecked() { return ::IsDlgButtonChecked(m_hWnd, kPairMode) != 0; }

void CSyslogAdvDlg::EnableRepeat(BOOL enable) {
    m_edRepeatCount.EnableWindow(enable);
    m_edDistance.EnableWindow(enable);
}

void CSyslogAdvDlg::EnablePair(BOOL enable) {
    m_cbPairFacility.EnableWindow(enable);
    m_cbPairFacility.Repaint();
    m_cbPairLevel.EnableWindow(enable);
    m_cbPairLevel.Repaint();
    m_edPairDistance.EnableWindow(enable);
    m_edPairKey.EnableWindow(enable);
    m_btnPairRegex.EnableWindow(enable);
    m_btnPairError.EnableWindow(enable);
    m_btnPairIgnoreCase.EnableWindow(enable);
}

void CSyslogAdvDlg::EnableRepeatControls() {
    EnablePair(FALSE);
    EnableRepeat(TRUE);
}

void CSyslogAdvDlg::EnablePairControls() {
    EnableRepeat(FALSE);
    EnablePair(TRUE);
}

void CSyslogAdvDlg::ClearMode(int id) {
    // A box that is already clear is left alone, which saves a needless redraw.
    if (::IsDlgButtonChecked(m_hWnd, id) == 0) return;
    ::CheckDlgButton(m_hWnd, id, 0);
    if (CWnd* box = GetDlgItem(id)) box->Invalidate(FALSE);
}

void CSyslogAdvDlg::OnRepeatCheck() {
    if (RepeatChecked())
        EnableRepeatControls();
    else
        EnableRepeat(FALSE);
    // Clearing the other box from code sends no click, so OnPairCheck does not run in turn.
    ClearMode(kPairMode);
}

void CSyslogAdvDlg::OnPairCheck() {
    if (PairChecked())
        EnablePairControls();
    else
        EnablePair(FALSE);
    ClearMode(kRepeatMode);
}

/*
 * Runs the page with a syslog rule's basic conditions: it ties the controls to members and fills
 * the facility and level lists. The rule dialog reads and writes the controls directly.
 */
#include "console/alerts/syslog_base_dlg.h"

#include "console/configuration/syslog_monitors.h"

namespace {
constexpr int kBaseFacilityNames = 25;
constexpr int kBaseLevelNames = 9;
}  // namespace

CSyslogBaseDlg::CSyslogBaseDlg() : CDSDialog(kTemplate) {}

void CSyslogBaseDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kFacility, m_cbFacility);
    DDX_Control(pDX, kLevel, m_cbLevel);
    DDX_Control(pDX, kKey, m_edKey);
    DDX_Control(pDX, kRegex, m_btnRegex);
    DDX_Control(pDX, kName, m_edName);
    DDX_Control(pDX, kIgnoreCase, m_btnIgnoreCase);
}

BOOL CSyslogBaseDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // Added in table order, because the selected index is stored as the rule's facility.
    for (int i = 0; i < kBaseFacilityNames; ++i) m_cbFacility.AddString(SyslogFacilityName(i));
    for (int i = 0; i < kBaseLevelNames; ++i) m_cbLevel.AddString(SyslogLevelName(i));
    return TRUE;
}

BOOL CSyslogBaseDlg::PreTranslateMessage(MSG* msg) {
    // Keeps Enter and Escape from closing this page by itself inside the sheet.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

#include "console/configuration/monitor_stat_dlg.h"

#include <cstdio>
#include <utility>

#include "console/core/notice_box.h"
#include "console/data/data_host.h"

BEGIN_MESSAGE_MAP(CMonitorStatDlg, CDSDialog)
ON_BN_CLICKED(CMonitorStatDlg::kUseStart, OnUseStart)
END_MESSAGE_MAP()

CMonitorStatDlg::CMonitorStatDlg(MonitorStatRequest& request)
    : CDSDialog(kTemplate, nullptr), m_request(request) {}

CMonitorStatDlg::CMonitorStatDlg(MonitorStatRequest& request, CMonitorComboEx::Source source)
    : CDSDialog(kTemplate, nullptr), m_cbMonitors(std::move(source)), m_request(request) {}

void CMonitorStatDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMonitors, m_cbMonitors);
    DDX_Control(pDX, kIntervals, m_cbIntervals);
    DDX_Control(pDX, kStartPicker, m_picker);
}

void CMonitorStatDlg::Hide(int id) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
}

void CMonitorStatDlg::MoveUp(int id, int by) {
    CWnd* control = GetDlgItem(id);
    if (control == nullptr) return;
    CRect r;
    control->GetWindowRect(&r);
    ScreenToClient(&r);
    r.OffsetRect(0, -by);
    control->MoveWindow(&r, TRUE);
}

BOOL CMonitorStatDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // A tick tree of the monitored objects, down to the monitors.
    m_cbMonitors.CreateCheckDropTree(0, 1, 7);
    switch (m_request.mode) {
        case 1:
            if (m_request.intervals != nullptr) {
                for (const auto& [value, shown] : m_request.intervals->IntervalEntries()) {
                    const int n = m_cbIntervals.AddString(shown.c_str());
                    if (n < 0) continue;
                    if (static_cast<std::size_t>(n) >= m_values.size())
                        m_values.resize(static_cast<std::size_t>(n) + 1);
                    m_values[static_cast<std::size_t>(n)] = value;
                }
            }
            Hide(kUseStart);
            Hide(kStartPicker);
            break;
        case 2:
            Hide(kIntervalLabel);
            Hide(kIntervals);
            break;
        case 4:
            // The monitor types in the interval's place: every type first, then the page's.
            SetDlgItemText(kIntervalLabel, GetDataHost().LoadText(kTextTypeLabel).c_str());
            m_values.assign(1, std::string());
            m_cbIntervals.AddString(GetDataHost().LoadText(kTextAllTypes).c_str());
            for (const auto& [plugin, label] : m_request.monitorTypes)
                if (m_cbIntervals.AddString(label.c_str()) >= 0) m_values.push_back(plugin);
            m_cbIntervals.SetCurSel(0);
            Hide(kUseStart);
            Hide(kStartPicker);
            break;
        default: {
            for (int id : {kUseStart, kStartPicker, kIntervalLabel, kIntervals}) Hide(id);
            MoveUp(IDOK, kButtonsUp);
            MoveUp(IDCANCEL, kButtonsUp);
            CRect window, client;
            GetWindowRect(&window);
            GetClientRect(&client);
            SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - kShortenBy,
                         SWP_NOMOVE | SWP_NOZORDER);
            break;
        }
    }
    m_picker.EnableWindow(m_request.useStartTime);
    if (CWnd* box = GetDlgItem(kUseStart))
        box->SendMessage(BM_SETCHECK, m_request.useStartTime ? BST_CHECKED : BST_UNCHECKED, 0);
    CenterWindow();
    return TRUE;
}

void CMonitorStatDlg::OnUseStart() {
    m_request.useStartTime = !m_request.useStartTime;
    m_picker.EnableWindow(m_request.useStartTime);
}

void CMonitorStatDlg::OnOK() {
    if (m_cbMonitors.m_listMonitorIds.empty() && m_cbMonitors.m_listDeviceIds.empty()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoMonitor), std::string(), 0);
        return;
    }
    if (m_request.mode == 1) {
        const int n = m_cbIntervals.GetCurSel();
        if (n < 0 || static_cast<std::size_t>(n) >= m_values.size()) {
            ShowNoticeBox(GetDataHost().LoadText(kTextNoInterval), std::string(), 0);
            return;
        }
        m_request.intervalValue = m_values[static_cast<std::size_t>(n)];
    }
    if (m_request.mode == 4) {
        const int n = m_cbIntervals.GetCurSel();
        m_request.pluginName = n > 0 && static_cast<std::size_t>(n) < m_values.size()
                                   ? m_values[static_cast<std::size_t>(n)]
                                   : std::string();
    }
    if (m_request.mode == 2) {
        SYSTEMTIME st{};
        m_picker.GetTime(&st);
        char text[48];
        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth,
                      st.wDay, st.wHour, st.wMinute, st.wSecond);
        m_request.startTime = text;
    }
    m_request.monitorIds.clear();
    m_request.deviceIds.clear();
    for (const CString& id : m_cbMonitors.m_listMonitorIds) m_request.monitorIds.emplace_back(id);
    for (const CString& id : m_cbMonitors.m_listDeviceIds) m_request.deviceIds.emplace_back(id);
    CDSDialog::OnOK();
}

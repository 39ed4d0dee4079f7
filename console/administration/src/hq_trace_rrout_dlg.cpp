#include "console/administration/hq_trace_rrout_dlg.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "console/administration/my_trace_route.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"

BEGIN_MESSAGE_MAP(HqTraceRroutDlg, CDSDialog)
ON_BN_CLICKED(HqTraceRroutDlg::kStartButton, OnStart)
ON_WM_DESTROY()
ON_MESSAGE(HqTraceRroutDlg::kMsgAppend, OnAppend)
ON_MESSAGE(HqTraceRroutDlg::kMsgEnded, OnEnded)
END_MESSAGE_MAP()

namespace {

std::string TraceText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

constexpr const char* kTraceCaption = "TraceRoute";

std::string TrimmedTraceHost(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

}  // namespace

HqTraceRroutDlg::HqTraceRroutDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

HqTraceRroutDlg::~HqTraceRroutDlg() { m_worker.Join(); }

void HqTraceRroutDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kOutputEdit, m_output);
    DDX_Control(pDX, kStartButton, m_btnStart);
}

BOOL HqTraceRroutDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CenterWindow();
    SetTitleText(kTraceCaption);
    m_btnStart.SetWindowText(kTraceCaption);
    m_output.m_nReadOnly = 1;
    m_output.SetReadOnly(TRUE);
    SetDlgItemText(kHostEdit, m_strHost.c_str());
    if (m_bAutoStart) OnStart();
    return TRUE;
}

void HqTraceRroutDlg::OnStart() {
    if (IsRunning()) return;
    CString typed;
    GetDlgItemText(kHostEdit, typed);
    const std::string host = TrimmedTraceHost(typed.GetString());
    if (host.empty()) {
        ShowNoticeBox(TraceText(kEmptyHostText));
        return;
    }
    m_strHost = host;
    m_worker.Join();
    m_worker.ResetStop();
    m_bStop = false;
    char header[600];
    std::snprintf(header, sizeof header, "TraceRoute %s ......\r\n", host.c_str());
    m_output.SetWindowText(header);
    m_btnStart.EnableWindow(FALSE);
    m_bEnded = false;
    m_worker.Start(m_hWnd, [this, host](CDialogWorker& worker) {
        CMyTraceRoute engine(worker, m_bStop);
        const int result = engine.Trace(host);
        const std::string end = TraceText(result == 1 ? kCompletedText : kFailedText);
        worker.Send(kMsgAppend, 0, reinterpret_cast<LPARAM>(end.c_str()));
        worker.Send(kMsgEnded, 0, 0);
    });
}

LRESULT HqTraceRroutDlg::OnAppend(WPARAM, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    if (text == nullptr) return 0;
    if (m_output.GetLineCount() >= kMaxOutputLines) {
        m_output.SetWindowText(text);
    } else {
        const int end = m_output.GetWindowTextLength();
        m_output.SetSel(end, end);
        m_output.ReplaceSel(text);
    }
    return 0;
}

LRESULT HqTraceRroutDlg::OnEnded(WPARAM, LPARAM) {
    m_bEnded = true;
    m_btnStart.EnableWindow(TRUE);
    return 0;
}

void HqTraceRroutDlg::StopWorker() {
    m_bStop = true;
    m_worker.Join();
    m_bEnded = true;
}

void HqTraceRroutDlg::OnOK() { OnStart(); }

void HqTraceRroutDlg::OnCancel() {
    StopWorker();
    CDSDialog::OnCancel();
}

void HqTraceRroutDlg::OnDestroy() {
    StopWorker();
    CDSDialog::OnDestroy();
}

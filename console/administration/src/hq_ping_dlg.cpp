#include "console/administration/hq_ping_dlg.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "console/administration/icmp_functions.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"

BEGIN_MESSAGE_MAP(HqPingDlg, CDSDialog)
ON_BN_CLICKED(HqPingDlg::kStartButton, OnStartStop)
ON_WM_DESTROY()
ON_MESSAGE(HqPingDlg::kMsgAppend, OnAppend)
ON_MESSAGE(HqPingDlg::kMsgEnded, OnEnded)
END_MESSAGE_MAP()

namespace {

std::string PingText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

constexpr const char* kPingCaption = "Ping";

std::string TrimmedHost(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

// The text of `id` with its "%s" replaced by `value` (the text as it stands without one).
std::string Filled(unsigned id, const std::string& value) {
    std::string text = PingText(id);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void AppendLine(CDialogWorker& worker, const std::string& text, WPARAM last = 0) {
    worker.Send(HqPingDlg::kMsgAppend, last, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

HqPingDlg::HqPingDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

HqPingDlg::~HqPingDlg() { m_worker.Join(); }

void HqPingDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kOutputEdit, m_output);
    DDX_Control(pDX, kStartButton, m_btnStart);
}

BOOL HqPingDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CenterWindow();
    SetTitleText(kPingCaption);
    m_output.m_nReadOnly = 1;
    m_output.SetReadOnly(TRUE);
    m_btnStart.SetWindowText(kPingCaption);
    SetDlgItemText(kHostEdit, m_strHost.c_str());
    if (m_bAutoStart) OnStartStop();
    return TRUE;
}

void HqPingDlg::OnStartStop() {
    CString typed;
    GetDlgItemText(kHostEdit, typed);
    const std::string host = TrimmedHost(typed.GetString());
    if (IsRunning()) {
        m_worker.RequestStop();
        OnEnded(0, 0);
        return;
    }
    if (host.empty()) {
        ShowNoticeBox(PingText(kEmptyHostText));
        return;
    }
    m_strHost = host;
    m_nEchoCount = 0;
    char header[600];
    std::snprintf(header, sizeof header, "Ping %s......\r\n\r\n", host.c_str());
    m_output.SetWindowText(header);
    m_btnStart.SetWindowText(PingText(kStopCaptionText).c_str());
    // A stopped or ended run's worker is joined before the next one starts.
    m_worker.Join();
    m_worker.ResetStop();
    m_bEnded = false;
    std::function<std::string()> timeText = m_timeText ? m_timeText : LocalTimeText;
    m_worker.Start(m_hWnd, [this, host, pause = m_nPauseMs, timeText](CDialogWorker& worker) {
        PingThreadProc(worker, host, pause, timeText, m_nEchoCount);
    });
}

void HqPingDlg::PingThreadProc(CDialogWorker& worker, std::string host, int pauseMs,
                               std::function<std::string()> timeText, std::atomic<int>& echoCount) {
    auto endWith = [&worker](unsigned textId) {
        AppendLine(worker, PingText(textId));
        worker.Send(kMsgEnded, 0, 0);
    };
    IcmpLibraryUse library;
    if (!library.Loaded()) return endWith(kNoIcmpText);
    IPAddr address = 0;
    std::string dotted;
    if (!ResolveIPv4(host, address, dotted)) return endWith(kNoHostText);
    if (!SameTextIgnoringCase(dotted, host)) AppendLine(worker, Filled(kAddressText, dotted));
    const IcmpFunctions& icmp = library.Functions();
    if (!icmp.Complete()) return endWith(kNoIcmpText);
    HANDLE handle = icmp.create();
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return endWith(kNoHandleText);
    std::vector<unsigned char> request(kRequestBytes, 0xAA);
    std::vector<unsigned char> reply(kReplyBytes, 0);
    for (;;) {
        if (echoCount.fetch_add(1) + 1 == kEchoRequests + 1) break;
        if (worker.Pause(1)) {
            // Stopped: the dialog has taken the run as ended already.
            icmp.close(handle);
            return;
        }
        const std::string sent = timeText();
        const DWORD replies = icmp.send(handle, address, request.data(), kRequestBytes, nullptr,
                                        reply.data(), kReplyBytes, kEchoTimeoutMs);
        ICMP_ECHO_REPLY answer{};
        if (replies > 0) std::memcpy(&answer, reply.data(), sizeof answer);
        char line[512];
        if (replies > 0 && answer.Status == IP_SUCCESS) {
            std::snprintf(line, sizeof line, "%s          %s=%d%s        \tTTL=%d \r\n",
                          sent.c_str(), PingText(kTimeText).c_str(),
                          static_cast<int>(answer.RoundTripTime),
                          PingText(kMillisecondsText).c_str(), answer.Options.Ttl);
        } else {
            std::snprintf(line, sizeof line, "%s", Filled(kNoAnswerText, sent).c_str());
        }
        AppendLine(worker, line);
        if (worker.Pause(pauseMs)) {
            icmp.close(handle);
            return;
        }
    }
    icmp.close(handle);
    AppendLine(worker, PingText(kDoneText), 1);
    worker.Send(kMsgEnded, 0, 0);
}

LRESULT HqPingDlg::OnAppend(WPARAM wParam, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    if (text == nullptr) return 0;
    if (m_output.GetLineCount() >= kMaxOutputLines) {
        m_output.SetWindowText(text);
    } else {
        const int end = m_output.GetWindowTextLength();
        m_output.SetSel(end, end);
        m_output.ReplaceSel(text);
    }
    if (wParam == 1) m_btnStart.SetWindowText(kPingCaption);
    return 0;
}

LRESULT HqPingDlg::OnEnded(WPARAM, LPARAM) {
    m_bEnded = true;
    m_nEchoCount = 0;
    m_btnStart.SetWindowText(kPingCaption);
    m_btnStart.Invalidate(FALSE);
    return 0;
}

void HqPingDlg::StopWorker() {
    m_worker.Join();
    m_bEnded = true;
}

void HqPingDlg::OnOK() {
    // Enter starts or stops, as the button does.
    OnStartStop();
}

void HqPingDlg::OnCancel() {
    StopWorker();
    CDSDialog::OnCancel();
}

void HqPingDlg::OnDestroy() {
    StopWorker();
    CDSDialog::OnDestroy();
}

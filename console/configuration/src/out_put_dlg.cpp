#include "console/configuration/out_put_dlg.h"

#include <cstdlib>
#include <memory>

#include "browser/browser.h"
#include "console/configuration/output_link.h"
#include "console/configuration/property_check_job.h"
#include "console/configuration/property_fetch.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/self_get_property.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/window.h"

namespace {

constexpr int kStopPollMs = 10;

// A check's call in single-server mode: the task server's queue service over HTTP.
bool TalkWithQueueCall(const std::string& target, CCommObj* object, const std::string& dll,
                       const std::string& function, vorn::VariableData& reply) {
    char* result = nullptr;
    int length = 0, ran = 0;
    const bool answered =
        TalkWithQueueRequest(target, dll, function, *object, result, nullptr, length, ran) == 1;
    if (answered) reply.SetBinary(result, length, true);
    delete[] result;
    return answered;
}

}  // namespace

BEGIN_MESSAGE_MAP(COutPutDlg, CDSDialog)
ON_MESSAGE(COutPutDlg::kLineMessage, OnLine)
ON_MESSAGE(COutPutDlg::kFetchDoneMessage, OnFetchDone)
ON_MESSAGE(COutPutDlg::kShowPageMessage, OnShowPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

COutPutDlg::COutPutDlg(CheckOutputRequest& request)
    : CDSDialog(kTemplate, nullptr), m_request(request) {}

COutPutDlg::~COutPutDlg() { StopChecks(); }

BOOL COutPutDlg::OnInitDialog() {
    if (!CDSDialog::OnInitDialog()) return FALSE;
    CRect place(10, 10, 410, 260);
    if (CWnd* placeholder = GetDlgItem(kBrowser)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
    }
    RegisterBrowserWindowClass();
    m_hBrowser = ::CreateWindowEx(
        0, kBrowserWindowClass, "output", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
        place.left, place.top, place.Width(), place.Height(), m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kBrowser)), nullptr, nullptr);
    BrowserNavigate(m_hBrowser, "about:blank");
    if (m_request.showOk)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->ShowWindow(SW_HIDE);
    m_page.Reset(GetDataHost().LoadText(kTextOutputStart));
    ShowPage();
    CenterWindow();
    return TRUE;
}

void COutPutDlg::ShowPage() {
    if (m_hBrowser != nullptr)
        BrowserLoadDocument(m_hBrowser, m_page.Page(), tarvex::program_folder());
}

BOOL COutPutDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_hBrowser &&
        header->code == kBrowserBeforeNavigate) {
        auto* note = reinterpret_cast<NMBROWSERNAVIGATE*>(lParam);
        note->cancel = OnLink(note->url != nullptr ? note->url : "") ? FALSE : TRUE;
        if (result != nullptr) *result = 0;
        return TRUE;
    }
    return CDSDialog::OnNotify(wParam, lParam, result);
}

bool COutPutDlg::OnLink(const std::string& address) {
    std::string file;
    switch (ClassifyOutputLink(address, tarvex::program_folder(), file)) {
        case OutputLinkAction::kCheck:
            StartChecks();
            return false;
        case OutputLinkAction::kGetProperties:
            // The properties fetched again, by a worker of their own that reports here (2118).
            m_page.Reset(GetDataHost().LoadText(kTextOutputStart));
            ShowPage();
            StartPropertyFetch(FindDevice(), m_request.requests, this);
            return false;
        case OutputLinkAction::kDeviceSettings:
            // The operator's answer, as OK is: the opener goes on with the device's settings.
            m_request.openDeviceSettings = true;
            m_request.operatorOk = 1;
            StopChecks();
            EndDialog(IDOK);
            return false;
        case OutputLinkAction::kBlank:
            return true;
        case OutputLinkAction::kOpenFile:
            if (reinterpret_cast<INT_PTR>(::ShellExecute(m_hWnd, "open", file.c_str(), nullptr,
                                                         nullptr, SW_SHOWNORMAL)) > 32)
                return false;
            break;
        case OutputLinkAction::kRefused:
            break;
    }
    ShowNoticeBox(GetDataHost().LoadText(kTextLinkNotOpened), std::string(), 0);
    return false;
}

PropertyCheckJob COutPutDlg::MakeJob(CCommObj* object) {
    CDataHost& host = GetDataHost();
    PropertyCheckJob job;
    job.programFolder = tarvex::program_folder();
    job.passedText = host.LoadText(kTextChecksPassed);
    job.failedText = host.LoadText(kTextChecksFailed);
    job.noAnswerText = host.LoadText(kTextCheckNoAnswer);
    if (object == nullptr) return job;  // nothing to check: the closing line alone
    if (m_templatePath.empty()) object->GetDeviceTypeString(m_templatePath);
    ReadPropertyChecks(host.GetLocalTreeFile(), host.GetPluginLabelCache(), m_templatePath,
                       host.LoadText(kTextChecksUnreadable), job);
    char* parameters = nullptr;
    int size = 0;
    object->BuildParamList(parameters, size);
    if (parameters != nullptr && size > 0)
        job.deviceParameters.assign(parameters, static_cast<std::size_t>(size));
    delete[] parameters;
    const std::string server = host.GetServerAddress();
    const std::string fixed = object->GetPropText("zq_fixtsserver").GetString();
    if (host.IsSingleServer()) {
        const std::string target = fixed.empty() ? server : fixed;
        job.call = [target, object](const std::string& dll, const std::string& function,
                                    const std::string&, vorn::VariableData& reply) {
            return TalkWithQueueCall(target, object, dll, function, reply);
        };
    } else {
        job.call = MakeRemoteCheckCall(object->m_strId.str(), server, std::string(), std::string(),
                                       &m_shared->stop);
    }
    return job;
}

void COutPutDlg::StartChecks() {
    if (!m_shared) {
        m_shared = std::make_shared<CPropertyCheckRun::Shared>();
        const HWND to = m_hWnd;
        m_shared->deliver = [to](char* line) {
            return ::PostMessage(to, kLineMessage, reinterpret_cast<WPARAM>(line), 0) != FALSE;
        };
    }
    if (CheckRunning()) return;  // a second "check.html" while one runs
    CPropertyCheckRun::Start(m_shared, MakeJob(FindDevice()), m_check);
}

CCommObj* COutPutDlg::FindDevice() const {
    CCommObj* object = nullptr;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
        app->GetDataDocument().FindCommObj(m_request.deviceId, object);
    return object;
}

bool COutPutDlg::CheckRunning() {
    if (!m_shared) return false;
    std::lock_guard<std::mutex> g(m_shared->lock);
    return m_shared->running;
}

void COutPutDlg::StopChecks() {
    if (!m_shared) return;
    m_shared->stop.store(true);
    {
        std::lock_guard<std::mutex> g(m_shared->lock);
        m_shared->deliver = nullptr;
    }
    if (!m_check.joinable()) return;
    // The run ends at its next step or when its call gives up; the window keeps answering.
    for (int waited = 0; waited < kStopWaitMs && CheckRunning(); waited += kStopPollMs) {
        MSG message;
        while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        }
        ::Sleep(kStopPollMs);
    }
    if (CheckRunning())
        m_check.detach();  // it holds the shared state and its job: nothing of this dialog
    else
        m_check.join();
}

LRESULT COutPutDlg::OnLine(WPARAM wParam, LPARAM) {
    std::unique_ptr<char[]> line(reinterpret_cast<char*>(wParam));
    if (line == nullptr) return 0;
    m_page.AppendLine(line.get());
    // Lines of one check come together: the page is shown once after the last of them.
    if (!m_bShowPending && ::PostMessage(m_hWnd, kShowPageMessage, 0, 0)) {
        m_bShowPending = true;
        return 0;
    }
    if (!m_bShowPending) ShowPage();
    return 0;
}

LRESULT COutPutDlg::OnShowPage(WPARAM, LPARAM) {
    m_bShowPending = false;
    ShowPage();
    return 0;
}

LRESULT COutPutDlg::OnFetchDone(WPARAM, LPARAM lParam) {
    char* report = reinterpret_cast<char*>(lParam);
    if (report == nullptr) {
        EndDialog(IDOK);  // the operator's OK stays 0
        return 0;
    }
    if (m_request.showOk)
        if (CWnd* ok = GetDlgItem(IDOK); ok != nullptr && !ok->IsWindowVisible())
            ok->ShowWindow(SW_SHOW);
    m_page.AppendLine(COutputPage::EscapeHtml(report));
    std::free(report);
    m_page.Append(GetDataHost().LoadText(kTextOutputReport));
    ShowPage();
    return 0;
}

void COutPutDlg::OnOK() {
    m_request.operatorOk = 1;
    StopChecks();
    CDSDialog::OnOK();
}

void COutPutDlg::OnCancel() {
    StopChecks();
    CDSDialog::OnCancel();
}

void COutPutDlg::OnDestroy() {
    StopChecks();
    MSG message;
    while (::PeekMessage(&message, m_hWnd, kLineMessage, kLineMessage, PM_REMOVE))
        delete[] reinterpret_cast<char*>(message.wParam);
    CDSDialog::OnDestroy();
}

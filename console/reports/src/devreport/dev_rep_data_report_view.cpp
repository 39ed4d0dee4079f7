/*
 * Shows a device report in an embedded browser. ShowReport starts a worker thread that fetches the
 * report into a temporary folder and posts kFetchedMessage; OnFetched then opens the fetched index
 * page or an error page. The worker hands its outcome over in m_result under m_lock, while m_shown
 * is used by the window's side alone. The counter m_nShow ties each message to the show that
 * caused it, and the folder lives until the window is destroyed.
 */
#include "console/reports/devreport/dev_rep_data_report_view.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <utility>

#include "browser/browser.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/user.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/reports/devreport/dev_report_build_rules.h"
#include "console/reports/devreport/dev_report_data_item.h"
#include "platform/profile.h"

namespace {

constexpr DWORD kDevRepBrowserStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;

std::string DevRepPageText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

// Makes plain text fit for placing in a page. Each input character is replaced once, so the
// ampersand of an entity just written is not escaped again.
std::string DevRepHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The process id keeps two running consoles apart and the counter keeps two views of one process
// apart, so one view's clean-up cannot delete another's files. Only the path is formed here.
std::string NewReportFolder() {
    static std::atomic<int> pages{0};
    return (std::filesystem::temp_directory_path() /
            ("tarvex-devreport-" + std::to_string(::getpid()) + "-" + std::to_string(++pages)))
        .string();
}

}  // namespace

IMPLEMENT_DYNAMIC(CDevRepDataReportView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CDevRepDataReportView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(CDevRepDataReportView::kShowMessage, OnShow)
ON_MESSAGE(CDevRepDataReportView::kMailMessage, OnMail)
ON_MESSAGE(CDevRepDataReportView::kFetchedMessage, OnFetched)
END_MESSAGE_MAP()

int CDevRepDataReportView::ReadFetchTimeout(const std::string& iniPath) {
    const int seconds = static_cast<int>(GetPrivateProfileIntA(
        "Client", "DevReportFetchTimeout", kDefaultFetchSeconds, iniPath.c_str()));
    // Zero or a negative setting would give no usable time-out, so the default replaces it.
    return seconds > 0 ? seconds : kDefaultFetchSeconds;
}

CDevRepDataReportView::CDevRepDataReportView()
    : m_notice([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }),
      m_strFolder(NewReportFolder()),
      m_nFetchSeconds(ReadFetchTimeout(GetModuleFolder() + "config.ini")) {
    m_get = dev_report_fetch::HttpGetter(m_nFetchSeconds, kMaxFetchBytes);
}

CDevRepDataReportView::~CDevRepDataReportView() {
    // Destroying the window here, while this class's message map still applies, lets OnDestroy run
    // and remove the folder.
    if (m_hWnd != nullptr) DestroyWindow();
    // Covers a view that has no window: a std::thread destroyed while still joinable would
    // terminate the process.
    JoinWorker();
}

std::unique_ptr<CHqCenterChildView> CDevRepDataReportView::Make() {
    return std::make_unique<CDevRepDataReportView>();
}

int CDevRepDataReportView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    RegisterBrowserWindowClass();
    m_hBrowser = ::CreateWindowEx(
        0, kBrowserWindowClass, DevRepPageText(kBrowserText).c_str(), kDevRepBrowserStyle, 0, 0, 0,
        0, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kBrowserId)), nullptr, nullptr);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
    // A missing application object or user is treated like a user without the right to reports.
    if (user == nullptr || !user->CanUseReports()) {
        static constexpr int kReportItems[] = {0, 1};
        EnableCommandBarItems(kFaultBarKey, kReportItems, 2, 0);
    }
    return 0;
}

void CDevRepDataReportView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_hBrowser == nullptr || !::IsWindow(m_hBrowser)) return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // In a window lower than the browser's top edge this is negative: a client height of 20 with a
    // top of 30 gives -10, which is passed on as 0.
    const int height = client.bottom - kBrowserTop;
    ::MoveWindow(m_hBrowser, 0, kBrowserTop, client.right, height > 0 ? height : 0, TRUE);
    ::ShowWindow(m_hBrowser, SW_SHOW);
}

void CDevRepDataReportView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

void CDevRepDataReportView::OnDestroy() {
    // The worker may still be writing into the folder, so it has to finish before the folder is
    // removed.
    JoinWorker();
    // With an error code remove_all reports a failure without throwing, so the base class's
    // clean-up still runs.
    std::error_code error;
    std::filesystem::remove_all(m_strFolder, error);
    CHqCenterChildView::OnDestroy();
}

void CDevRepDataReportView::JoinWorker() {
    if (m_worker.joinable()) m_worker.join();
}

bool CDevRepDataReportView::ShowReport(int definition, const DevReportDataItem* item) {
    static constexpr int kMailItem[] = {0};
    EnableCommandBarItems(kBarKey, kMailItem, 1, 0);
    if (item == nullptr) return false;
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    const int port = host.GetWebPort();
    // Copied because the worker runs on after this call returns, when the item may be gone.
    const std::string file = item->file;
    m_strAddress = dev_report_build::ReportLocation(server, port, definition, file);
    // One worker at a time; its read is bounded by the fetch time-out.
    JoinWorker();
    // The join does not remove a message the former worker has already posted; the new number lets
    // OnFetched recognise and drop it.
    const std::uint32_t show = ++m_nShow;
    // Encoding turns a slash in the file name into %2F and a bare \"..\" into %2E%2E, so the name
    // stays a single folder below the definition's.
    const std::string folder = (std::filesystem::path(m_strFolder) / std::to_string(definition) /
                                dev_report_build::EncodeComponent(file))
                                   .string();
    HWND self = m_hWnd;
    dev_report_fetch::Getter get = m_get;
    // The worker gets copies of all it needs and touches the view only to store the result. The
    // view must still outlive it, which the joins ensure.
    m_worker = std::thread([this, self, show, server, port, definition, file, folder, get] {
        dev_report_fetch::Result result =
            dev_report_fetch::FetchReport(server, port, definition, file, folder, get);
        {
            // The result is stored before the message is posted, so OnFetched finds it in place.
            std::lock_guard<std::mutex> hold(m_lock);
            m_result = std::move(result);
        }
        ::PostMessage(self, kFetchedMessage, show, 0);
    });
    return true;
}

// Waits by pumping messages, because the outcome arrives as a posted message and a plain blocking
// wait would never see it. Other handlers can therefore run during this call.
bool CDevRepDataReportView::WaitShown(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (m_shown.ok || !m_shown.failedUrl.empty()) return true;
        // Tested after the pump, so even a wait of 0 ms handles the messages already queued.
        if (std::chrono::steady_clock::now() >= until) return false;
        ::Sleep(5);
    }
}

LRESULT CDevRepDataReportView::OnFetched(WPARAM wParam, LPARAM) {
    if (static_cast<std::uint32_t>(wParam) != m_nShow) return 0;  // an older show's
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_shown = m_result;
    }
    // The outcome is recorded before this test, so WaitShown also ends when there is no browser
    // window.
    if (m_hBrowser == nullptr) return 0;
    if (m_shown.ok) {
        BrowserNavigate(m_hBrowser, m_shown.indexPath);
    } else {
        BrowserLoadDocument(m_hBrowser, "<html><body><p>" +
                                            DevRepHtml(DevRepPageText(kUnreadText)) + "</p><p>" +
                                            DevRepHtml(m_shown.failedUrl) + "</p></body></html>");
    }
    ::RedrawWindow(m_hBrowser, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return 0;
}

LRESULT CDevRepDataReportView::OnShow(WPARAM wParam, LPARAM lParam) {
    // Cleared first, or WaitShown would return at once on the previous report's outcome.
    m_shown = dev_report_fetch::Result();
    // The pointer in lParam is read during this call, so the item has to live until the handler
    // returns.
    ShowReport(static_cast<int>(wParam), reinterpret_cast<const DevReportDataItem*>(lParam));
    return 0;
}

LRESULT CDevRepDataReportView::OnMail(WPARAM, LPARAM) { return -1; }

void CDevRepDataReportView::OnMailCommand() {
    // Mail from this page asks for recipients nobody gives: it ends here, before any setting
    // (the sender's password among them) is read or a mail library loaded.
    if (m_strMailTo.empty()) m_notice(DevRepPageText(kNoRecipientText));
}

BOOL CDevRepDataReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kMailCommand) {
        OnMailCommand();
        return TRUE;
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

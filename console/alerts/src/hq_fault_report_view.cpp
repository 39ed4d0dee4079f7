#include "console/alerts/hq_fault_report_view.h"

#include <json/json.h>

#include <memory>

#include "browser/browser.h"
#include "console/alerts/alert_service.h"
#include "console/alerts/fault_data.h"
#include "console/alerts/fault_report_folder.h"
#include "console/alerts/fault_static_data.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/report_time_request.h"
#include "console/common/requests/send_report_request.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/user.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/main_menu_pages.h"
#include "console/pages/report/report_page_events.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/threads.h"

namespace alerts {

namespace {

constexpr int kFaultPageBrowserText = 33569;
constexpr int kFaultPageBeginAfterEnd = 152;
constexpr int kFaultPageStarting = 34313;
constexpr int kFaultPageBuilt = 32825;
constexpr int kFaultPageDone = 33568;
constexpr int kFaultPageTimePattern = 185;
constexpr int kFaultPageNothingBuilt = 32823;
constexpr int kFaultPageNoRecipients = 33567;
constexpr int kFaultPageNoParcelo = 34365;
constexpr int kFaultPageMailTitle = 33703;
constexpr int kFaultPageSent = 34729;
constexpr int kFaultPageNotSent = 33977;
constexpr int kFaultPageNoSender = 33566;
constexpr UINT kFaultPageProgressMessage = 2209;
constexpr int kFaultPageBrowserTop = 30;
constexpr int kFaultPageMailMenuItem = 4;
constexpr int kFaultPageMailMenuTab = 1;
constexpr int kFaultPageReportItems[] = {0, 1};

using FaultSendHtmlEmail = int (*)(const char*, const char*, const char*, const char*, const char*,
                                   const char*, const char*, const char*, const char*, const char*);

std::string FaultPagePattern() {
    std::string pattern = GetDataHost().LoadText(kFaultPageTimePattern);
    return pattern.empty() ? std::string("%Y-%M-%D %H:%m:%S") : pattern;
}

int CallParcelo(const FaultMail& mail) {
    HMODULE library = LoadLibraryA("Parcelo.dll");
    if (library == nullptr) return -1;
    auto send = reinterpret_cast<FaultSendHtmlEmail>(GetProcAddress(library, "SendHtmlEmail"));
    if (send == nullptr) {
        FreeLibrary(library);
        return -1;
    }
    const int result =
        send(mail.server.c_str(), mail.sender.c_str(), mail.recipients.c_str(), mail.title.c_str(),
             mail.user.c_str(), mail.password.c_str(), mail.indexPath.c_str(),
             mail.attachments.c_str(), mail.folder.c_str(), mail.mailTitle.c_str());
    FreeLibrary(library);
    return result;
}

}  // namespace

IMPLEMENT_DYNAMIC(CHqFaultReportView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqFaultReportView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(CHqFaultReportView::kDefinitionMessage, OnDefinition)
ON_MESSAGE(CHqFaultReportView::kDeletingMessage, OnDefinitionDeleting)
ON_MESSAGE(CHqFaultReportView::kTitleMessage, OnDefinitionTitle)
END_MESSAGE_MAP()

CHqFaultReportView::CHqFaultReportView()
    : m_now([] { return vorn::TimeFace::GetNowTime(); }),
      m_pause([](int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }),
      m_notice([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }),
      m_progress([](int value, const std::string& text) {
          if (HWND frame = GetViewWindow(kViewCodeMainFrame))
              ::SendMessage(frame, kFaultPageProgressMessage,
                            reinterpret_cast<WPARAM>(NewHandedText(text, 256)), value);
      }),
      m_chooseRange(
          [this](ReportTimeRequest& request) { return RunDialog(m_hWnd, request) == IDOK; }),
      m_chooseRecipients([this](std::string& recipients) {
          SendReportRequest request;
          request.recipients = recipients;
          if (RunDialog(m_hWnd, request) != IDOK) return false;
          recipients = request.recipients;
          return true;
      }),
      // The login's web service: the server and web port the operator logged in with.
      m_readSenderSettings([](std::string& body) {
          return AskAlertService(GetDataHost().GetServerAddress(), "/defaultemail.web?", body, 0);
      }),
      m_sendMail(&CallParcelo),
      m_mailTitle([] {
          char buffer[256] = {};
          const std::string fallback = GetDataHost().LoadText(kFaultPageMailTitle);
          const std::string file = tarvex::join_path(tarvex::program_folder(), "config.ini");
          GetPrivateProfileStringA("Product", "EmailTitle", fallback.c_str(), buffer, sizeof buffer,
                                   file.c_str());
          return std::string(buffer);
      }),
      m_showMailSettings([this] {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          CWnd* frame = app != nullptr ? app->GetMainFrame() : nullptr;
          SelectMainMenuPage(kFaultPageMailMenuItem, frame != nullptr ? frame->m_hWnd : m_hWnd);
          ShowMainMenuPage(kFaultPageMailMenuItem, kFaultPageMailMenuTab);
          if (frame != nullptr) frame->SetForegroundWindow();
      }) {
    const std::int64_t now = vorn::TimeFace::GetNowTime().GetTime();
    m_nBeginDate = m_nBeginTime = now - 86400;
    m_nEndDate = m_nEndTime = now;
}

CHqFaultReportView::~CHqFaultReportView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CHqFaultReportView::Make() {
    return std::make_unique<CHqFaultReportView>();
}

int CHqFaultReportView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    RegisterBrowserWindowClass();
    m_hBrowser = ::CreateWindowEx(
        0, kBrowserWindowClass, GetDataHost().LoadText(kFaultPageBrowserText).c_str(),
        WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(BrowserControlId())), nullptr, nullptr);
    const std::int64_t now = m_now().GetTime();
    m_nBeginDate = m_nBeginTime = now - 86400;
    m_nEndDate = m_nEndTime = now;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
    if (UsesReportRight() && (user == nullptr || !user->CanUseReports()))
        EnableCommandBarItems(kBarKey, kFaultPageReportItems, 2, 0);
    return 0;
}

void CHqFaultReportView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

void CHqFaultReportView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_hBrowser == nullptr || !::IsWindow(m_hBrowser)) return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int height = client.bottom - kFaultPageBrowserTop;
    ::MoveWindow(m_hBrowser, 0, kFaultPageBrowserTop, client.right, height > 0 ? height : 0, TRUE);
    ::ShowWindow(m_hBrowser, SW_SHOW);
}

void CHqFaultReportView::OnDestroy() {
    CHqCenterChildView::OnDestroy();
    if (!m_strCurrentFolder.empty()) DeleteReportFolder(m_strCurrentFolder);
    m_strCurrentFolder.clear();
}

void CHqFaultReportView::UpdateToolbarForTab() { ShowReportsBar(m_hWnd, kBarKey); }

void CHqFaultReportView::ShowBlank() {
    if (m_hBrowser != nullptr) BrowserNavigate(m_hBrowser, "about:blank");
}

LRESULT CHqFaultReportView::OnDefinition(WPARAM, LPARAM lParam) {
    if (lParam == 0) return 0;
    m_pDefinition = reinterpret_cast<CFaultData*>(lParam);
    ShowBlank();
    return 0;
}

LRESULT CHqFaultReportView::OnDefinitionDeleting(WPARAM, LPARAM lParam) {
    // The owner frees it when the message returns.
    if (reinterpret_cast<CFaultData*>(lParam) == m_pDefinition) m_pDefinition = nullptr;
    ShowBlank();
    return 0;
}

LRESULT CHqFaultReportView::OnDefinitionTitle(WPARAM, LPARAM lParam) {
    if (lParam == 0) return 0;
    SetTitleText(reinterpret_cast<CFaultData*>(lParam)->m_strLabel.c_str());
    return 0;
}

BOOL CHqFaultReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0) RunCommand(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

void CHqFaultReportView::GetRange(vorn::TimeFace& begin, vorn::TimeFace& end) const {
    auto combine = [](std::int64_t date, std::int64_t time) {
        const vorn::TimeFace day(date), clock(time);
        return vorn::TimeFace(day.GetYear(), day.GetMonth(), day.GetDay(), clock.GetHour(),
                              clock.GetMinute(), clock.GetSecond());
    };
    begin = combine(m_nBeginDate, m_nBeginTime);
    end = combine(m_nEndDate, m_nEndTime);
}

void CHqFaultReportView::SetRange(std::int64_t beginDate, std::int64_t beginTime,
                                  std::int64_t endDate, std::int64_t endTime) {
    m_nBeginDate = beginDate;
    m_nBeginTime = beginTime;
    m_nEndDate = endDate;
    m_nEndTime = endTime;
}

void CHqFaultReportView::Preset(vorn::TimeFace begin, vorn::TimeFace end) {
    SetRange(begin.GetTime(), begin.GetTime(), end.GetTime(), end.GetTime());
    Build();
}

bool CHqFaultReportView::RunCommand(UINT command) {
    if (command == BuildCommandId()) {
        Build();
        return true;
    }
    if (command == SendCommandId()) {
        Send();
        return true;
    }
    const vorn::TimeFace now = m_now();
    switch (command) {
        case kCmdToday:
        case kIdToday:
        case kCmdYesterday:
        case kIdYesterday:
        case kCmdThreeDays:
        case kIdThreeDays:
        case kCmdSevenDays:
        case kIdSevenDays:
        case kCmdChosenRange:
            if (!PrepareRange()) return true;
            break;
        default:
            break;
    }
    switch (command) {
        case kCmdToday:
        case kIdToday:
            Preset(vorn::TimeFace(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0), now);
            return true;
        case kCmdYesterday:
        case kIdYesterday: {
            const vorn::TimeFace midnight(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
            Preset(vorn::TimeFace(midnight.GetTime() - 86400), midnight);
            return true;
        }
        case kCmdThreeDays:
        case kIdThreeDays:
            Preset(vorn::TimeFace(now.GetTime() - 259200), now);
            return true;
        case kCmdSevenDays:
        case kIdSevenDays:
            Preset(vorn::TimeFace(now.GetTime() - 604800), now);
            return true;
        case kCmdChosenRange: {
            ReportTimeRequest request;
            request.beginDate = m_nBeginDate;
            request.beginTime = m_nBeginTime;
            request.endDate = m_nEndDate;
            request.endTime = m_nEndTime;
            request.showAverage = RangeShowsAverage();
            if (!m_chooseRange || !m_chooseRange(request)) return true;
            SetRange(request.beginDate, request.beginTime, request.endDate, request.endTime);
            Build();
            return true;
        }
        case kCmdSend: {
            std::string recipients = m_strRecipients;
            if (!m_chooseRecipients || !m_chooseRecipients(recipients)) return true;
            m_strRecipients = recipients;
            Send();
            return true;
        }
        default:
            return false;
    }
}

bool CHqFaultReportView::MakeReport(vorn::TimeFace begin, vorn::TimeFace end, BuiltReport& out) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr || m_pDefinition == nullptr) return false;
    auto data = std::make_unique<CFaultStaticData>();
    data->Build(app->GetDataDocument(), GetDataHost().GetServerAddress(), std::string(),
                m_pDefinition->m_nFaultId, m_hWnd, 1, begin, end, m_sources);
    out.message = data->m_strMessage;
    if (!data->m_strMessage.empty() || data->m_strReportFolder.empty()) return false;
    const std::string pattern = FaultPagePattern();
    out.folder = data->m_strReportFolder;
    out.title = data->m_pDefinition->m_strLabel + "(" + data->m_begin.FormatPattern(pattern) + "-" +
                data->m_end.FormatPattern(pattern) + ")";
    out.attachments = "dot.jpg;1.jpg;org.png;red.png;";
    for (const std::string& image : data->m_imageFiles) out.attachments += image + ";";
    return true;
}

void CHqFaultReportView::Build() {
    if (!CanBuild()) return;  // nothing to report on yet
    vorn::TimeFace begin, end;
    GetRange(begin, end);
    if (begin > end) {
        m_notice(GetDataHost().LoadText(kFaultPageBeginAfterEnd));
        return;
    }
    CWaitCursor wait;
    const std::int64_t thread = static_cast<std::int64_t>(GetCurrentThreadId());
    const std::string starting = FormatText(GetDataHost().LoadText(kFaultPageStarting), {thread});
    m_progress(1, starting);
    m_progress(30, starting);
    BuiltReport built;
    const bool made = MakeReport(begin, end, built);
    m_pause(1000);
    m_progress(60, FormatText(GetDataHost().LoadText(kFaultPageBuilt), {thread}));
    if (!made) {
        // The report shown before stays, with its folder.
        if (!built.message.empty()) m_notice(built.message);
    } else {
        m_strReportTitle = built.title;
        m_strIndexPath = tarvex::join_path(built.folder, "index.html");
        m_strFolderPath = built.folder + "/";
        if (m_hBrowser != nullptr) {
            BrowserNavigate(m_hBrowser, m_strIndexPath);
            ::RedrawWindow(m_hBrowser, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        m_strAttachments = built.attachments;
        if (!m_strCurrentFolder.empty() && m_strCurrentFolder != built.folder)
            DeleteReportFolder(m_strCurrentFolder);
        m_strCurrentFolder = built.folder;
    }
    m_progress(100, FormatText(GetDataHost().LoadText(kFaultPageDone), {thread}));
}

bool CHqFaultReportView::ReadSenderSettings() {
    std::string body;
    if (!m_readSenderSettings || !m_readSenderSettings(body) || body == "error") return false;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors) || !root.isObject())
        return false;
    const struct {
        const char* name;
        std::string* value;
    } members[] = {{"emailserver", &m_strMailServer},
                   {"sendemail", &m_strSender},
                   {"emailuser", &m_strMailUser},
                   {"emailpwd", &m_strMailPassword}};
    for (const auto& member : members) {
        const Json::Value& value = root[member.name];
        if (value.isString()) *member.value = value.asString();
    }
    if (!m_strMailServer.empty() && !m_strSender.empty() && !m_strMailUser.empty() &&
        !m_strMailPassword.empty())
        return true;
    m_notice(GetDataHost().LoadText(kFaultPageNoSender));
    if (m_showMailSettings) m_showMailSettings();
    return false;
}

void CHqFaultReportView::Send() {
    if (m_strIndexPath.empty()) {
        m_notice(GetDataHost().LoadText(kFaultPageNothingBuilt));
        return;
    }
    if (m_strRecipients.empty()) {
        m_notice(GetDataHost().LoadText(kFaultPageNoRecipients));
        return;
    }
    CWaitCursor wait;
    if (!ReadSenderSettings()) return;
    FaultMail mail{m_strMailServer, m_strSender,
                   m_strRecipients, m_strReportTitle,
                   m_strMailUser,   m_strMailPassword,
                   m_strIndexPath,  m_strAttachments,
                   m_strFolderPath, m_mailTitle ? m_mailTitle() : std::string()};
    const int result = m_sendMail ? m_sendMail(mail) : -1;
    mail.password.assign(mail.password.size(), '\0');
    if (result < 0) {
        m_notice(GetDataHost().LoadText(kFaultPageNoParcelo));
        return;
    }
    m_notice(result != 0 ? GetDataHost().LoadText(kFaultPageSent)
                         : GetDataHost().LoadText(kFaultPageNotSent));
}

}  // namespace alerts

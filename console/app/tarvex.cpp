#include "tarvex.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>

#include "console/core/core_data_host.h"
#include "console/core/crash_dump_filter.h"
#include "console/core/document_workers.h"
#include "console/core/frame_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/interface_language.h"
#include "console/core/monitor_load_status.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/center_page_table.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/main_frame_host.h"
#include "console/mapeditors/remote_tool_launch.h"
#include "datalane/datalane.h"
#include "platform/codepage.h"
#include "platform/display.h"
#include "platform/environment_locale.h"
#include "platform/notify_icon.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "register_areas.h"

namespace {
// A screenshot run that has not seen the end of the load by then writes what it shows.
constexpr UINT_PTR kScreenshotTimer = 0x5C5C;
constexpr UINT kScreenshotBoundMs = 180000;
// Exit code of a screenshot run whose picture could not be written (or came from the bound).
constexpr int kExitScreenshotFailed = 5;
// Exit codes of a load that fell short: objects missing or the loaders not done in time, and no
// tree at all (the data server did not answer).
constexpr int kExitLoadShort = 3;
constexpr int kExitTreeUnread = 6;

// The exit code a run reports for its load's outcome.
int ExitCodeOfLoad(CMonitorLoadStatus::Outcome outcome) {
    switch (outcome) {
        case CMonitorLoadStatus::Outcome::kLoaded:
            return 0;
        case CMonitorLoadStatus::Outcome::kTreeUnread:
            return kExitTreeUnread;
        default:
            return kExitLoadShort;
    }
}
}  // namespace

CTarvex::CTarvex() : CWinApp("TarvexEx") {}

void CTarvex::SetArguments(int argc, char** argv) {
    m_arguments = SplitProgramArguments(argc, argv);
}

BOOL CTarvex::InitInstance() {
    // The common controls, OLE and control containment need nothing on this platform.
    CWinApp::InitInstance();
    // The framework's profile of the console lives under this key of the platform registry.
    SetRegistryKey("zqsoft");
    return StartApplication(tarvex::program_folder());
}

BOOL CTarvex::StartApplication(const std::string& folder) {
    // The libraries print trace lines on standard output: they go to the trace log, and only
    // the program's own lines reach the operator, unless the run is verbose.
    m_output.Open(folder + "\\log\\", m_arguments.HasOwnOption("--verbose"));
    // The texts' language when config.ini names none: the environment's (English when it names
    // no language; the platform's threads start in English).
    if (const LCID locale = tarvex::environment_locale()) tarvex::set_default_thread_locale(locale);
    SetDefaultInterfaceLanguage(InterfaceLanguageFor(tarvex::default_thread_locale()));
    SetLogFolder(folder + "\\log\\");
    InstallCrashDumpFilter(GetLogFolder());
    InstallCoreHosts();
    InstallDocumentLoad();
    InitViewEventBus();
    // What the areas fill in the registries and seams of the areas below them, before the
    // login and the main frame.
    RegisterConsoleAreas();
    // The browser the topology editor's web page command starts: the desktop's URL opener,
    // written into the registry once unless the site registered another.
    remote_tool::SeedBrowserRegistration();
    m_strScreenshot = m_arguments.OwnOptionValue("--screenshot");
    m_nStartPage = std::atoi(m_arguments.OwnOptionValue("--page").c_str());
    if (WantsMainFrame()) {
        CMainFrameHost& host = InstallMainFrameHost();
        if (!m_strScreenshot.empty() || m_nStartPage > 0)
            host.SetLoadDoneHandler([this](CHqMainFrame& frame) {
                ShowStartPage(frame);
                if (!m_strScreenshot.empty()) TakeScreenshotAndClose(frame);
            });
    }
    const auto started = std::chrono::steady_clock::now();
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (app == nullptr) return FALSE;
    app->SetArguments(m_arguments);
    RegisterConsoleFolders(folder.c_str());
    if (!app->InitApp()) return FALSE;
    if (app->Outcome() == StartOutcome::kWithoutMainWindow ||
        app->Arguments().HasOwnOption("--exit-after-load")) {
        // Nothing more to do: the run is complete once the console is logged in and its load
        // has ended (the loader does not wait for a frame that will not come).
        const bool loaded = WaitForLoad(app->GetDataDocument(), app->GetMainFrame() != nullptr,
                                        std::chrono::minutes(5));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        m_output.Print("%s", app->StartSummary().c_str());
        m_output.Print("%s", LoadSummary(app->GetDataDocument(), seconds).c_str());
        m_bReportExit = true;
        // A load that fell short is a failed run, not a full one.
        const CMonitorLoadStatus::Outcome outcome =
            app->GetDataDocument().GetMonitorLoadStatus().GetOutcome();
        m_nExitCode = !loaded && outcome == CMonitorLoadStatus::Outcome::kLoaded
                          ? kExitLoadShort
                          : ExitCodeOfLoad(outcome);
        return FALSE;
    }
    if (CFrameHost* host = GetFrameHost()) host->RestoreMainWindow(*app);
    m_nExitCode = 0;
    if (!m_strScreenshot.empty() && app->GetMainFrame() != nullptr)
        ::SetTimer(app->GetMainFrame()->m_hWnd, kScreenshotTimer, kScreenshotBoundMs,
                   &CTarvex::OnScreenshotTimeout);
    return TRUE;
}

bool CTarvex::WantsMainFrame() const {
    if (m_arguments.HasOwnOption("--screenshot")) return true;
    return m_pHeadless == nullptr;
}

void CTarvex::ShowStartPage(CHqMainFrame& frame) {
    if (m_nStartPage <= 0) return;
    const int row = FindCenterPageRow(m_nStartPage);
    if (row < 0) {
        std::fprintf(stderr, "TarvexEx: there is no page %d\n", m_nStartPage);
        return;
    }
    const CenterPageRow& entry = kCenterPageRows[static_cast<std::size_t>(row)];
    const std::string title =
        entry.textId != 0 ? GetDataHost().LoadText(static_cast<int>(entry.textId)) : std::string();
    ShowPageData data;
    data.pageCode = m_nStartPage;
    data.title = title.c_str();
    FireViewEvent(&data, kViewEventShowPage, frame.m_hWnd, -1);
}

void CTarvex::TakeScreenshotAndClose(CHqMainFrame& frame) {
    if (m_bScreenshotTaken) return;
    m_bScreenshotTaken = true;
    ::KillTimer(frame.m_hWnd, kScreenshotTimer);
    // Whatever still waits to be painted is painted now.
    ::RedrawWindow(frame.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const bool written = m_pHeadless != nullptr && m_pHeadless->Capture(m_strScreenshot);
    if (written) {
        m_output.Print("TarvexEx: screenshot written to %s", m_strScreenshot.c_str());
        // The picture shows what there is; a load that fell short still fails the run. The
        // loader reports its end right after the messages that brought this call.
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
            CMonitorLoadStatus& status = app->GetDataDocument().GetMonitorLoadStatus();
            m_nExitCode = ExitCodeOfLoad(status.Wait(std::chrono::seconds(10)));
            if (m_nExitCode != 0)
                m_output.Print("TarvexEx: the load fell short (%s%s%s)",
                               CMonitorLoadStatus::OutcomeName(status.GetOutcome()),
                               status.Reason().empty() ? "" : ": ", status.Reason().c_str());
        }
        // The headless screen has no notification area to show the tray icon in: the run
        // names the icons the frame put there.
        for (const tarvex::user::NotifyIcon& icon : tarvex::user::NotifyIcons())
            if (icon.hwnd == frame.m_hWnd)
                m_output.Print("TarvexEx: tray icon \"%s\"", tarvex::to_utf8(icon.tip).c_str());
    } else {
        std::fprintf(stderr, "TarvexEx: cannot write the screenshot %s\n", m_strScreenshot.c_str());
        m_nExitCode = kExitScreenshotFailed;
    }
    frame.SetQuietClose(TRUE);
    frame.PostMessage(WM_CLOSE, 0, 0);
}

void CTarvex::OnScreenshotTimeout(HWND frame, UINT, UINT_PTR, DWORD) {
    auto* app = static_cast<CTarvex*>(AfxGetApp());
    auto* main = dynamic_cast<CHqMainFrame*>(CWnd::FromHandlePermanent(frame));
    if (app == nullptr || main == nullptr) return;
    std::fprintf(stderr, "TarvexEx: the monitor tree was not built in time; screenshot as it is\n");
    app->TakeScreenshotAndClose(*main);
    app->m_nExitCode = kExitScreenshotFailed;
}

int CTarvex::ExitInstance() {
    int code = CWinApp::ExitInstance();
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        const std::string server = app->GetServerAddress();
        const std::string queue = app->GetDataDocument().GetClientQueueName();
        app->Shutdown();
        if (m_bReportExit) {
            // Shutdown has joined every thread of the document; the queue must be gone too.
            std::list<std::string> names;
            const bool listed = GetMQAllNames(server, names) == 1;
            bool left = false;
            for (const std::string& name : names) left = left || name == queue;
            m_output.Print("TarvexEx: every document thread joined; client queue %s",
                           !listed ? "not checked (no answer)"
                           : left  ? "still on the server"
                                   : "deleted");
            if (left && m_nExitCode == 0) m_nExitCode = 4;
        }
        if (app->ExitApp()) CHqBaseApp::DeleteInstance();
    }
    return m_nExitCode != 0 ? m_nExitCode : code;
}

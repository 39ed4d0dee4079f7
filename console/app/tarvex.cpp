#include "tarvex.h"

#include <chrono>
#include <cstdio>
#include <list>
#include <string>

#include "console/core/core_data_host.h"
#include "console/core/crash_dump_filter.h"
#include "console/core/document_workers.h"
#include "console/core/frame_host.h"
#include "console/core/hq_base_app.h"
#include "datalane/datalane.h"
#include "platform/paths.h"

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
    SetLogFolder(folder + "\\log\\");
    InstallCrashDumpFilter(GetLogFolder());
    InstallCoreHosts();
    InstallDocumentLoad();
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
        std::printf("%s\n", app->StartSummary().c_str());
        std::printf("%s\n", LoadSummary(app->GetDataDocument(), seconds).c_str());
        std::fflush(stdout);
        m_bReportExit = true;
        // A load that fell short is a failed run, not a full one.
        m_nExitCode = loaded ? 0 : 3;
        return FALSE;
    }
    if (CFrameHost* host = GetFrameHost()) host->RestoreMainWindow(*app);
    m_nExitCode = 0;
    return TRUE;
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
            std::printf("TarvexEx: every document thread joined; client queue %s\n",
                        !listed ? "not checked (no answer)"
                        : left  ? "still on the server"
                                : "deleted");
            std::fflush(stdout);
            if (left && m_nExitCode == 0) m_nExitCode = 4;
        }
        if (app->ExitApp()) CHqBaseApp::DeleteInstance();
    }
    return m_nExitCode != 0 ? m_nExitCode : code;
}

#include "tarvex.h"

#include <cstdio>

#include "console/core/core_data_host.h"
#include "console/core/crash_dump_filter.h"
#include "console/core/frame_host.h"
#include "console/core/hq_base_app.h"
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
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (app == nullptr) return FALSE;
    app->SetArguments(m_arguments);
    RegisterConsoleFolders(folder.c_str());
    if (!app->InitApp()) return FALSE;
    if (app->Outcome() == StartOutcome::kWithoutMainWindow ||
        app->Arguments().HasOwnOption("--exit-after-load")) {
        // Nothing more to do: the run is complete once the console is logged in and loaded.
        std::printf("%s\n", app->StartSummary().c_str());
        std::fflush(stdout);
        m_nExitCode = 0;
        return FALSE;
    }
    if (CFrameHost* host = GetFrameHost()) host->RestoreMainWindow(*app);
    m_nExitCode = 0;
    return TRUE;
}

int CTarvex::ExitInstance() {
    int code = CWinApp::ExitInstance();
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        app->Shutdown();
        if (app->ExitApp()) CHqBaseApp::DeleteInstance();
    }
    return m_nExitCode != 0 ? m_nExitCode : code;
}

#include "console/core/hq_base_app.h"

#include <chrono>
#include <cstdio>
#include <new>

#include "chart/chart.h"
#include "console/core/base_app_helpers.h"
#include "console/core/frame_host.h"
#include "console/core/interface_language.h"
#include "console/core/notice_box.h"
#include "console/core/operate_log.h"
#include "console/core/preload_map.h"
#include "console/core/pull_client_log.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/data/console_utilities.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"

namespace {
CHqBaseApp* g_app = nullptr;
std::mutex g_logFolderLock;
std::string g_logFolder;

constexpr int kTextSkinLibraryMissing = 113;
constexpr int kTextCacheFoldersFailed = 34377;
constexpr int kTextSplashLoading = 33714;

std::string AppConfigIni() { return GetModuleFolder() + "config.ini"; }

// The folder cut at its last separator (either spelling).
std::string ParentFolder(const std::string& folder) {
    std::size_t cut = folder.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : folder.substr(0, cut);
}
}  // namespace

void SetLogFolder(const std::string& folder) {
    std::lock_guard<std::mutex> guard(g_logFolderLock);
    g_logFolder = folder;
}

std::string GetLogFolder() {
    std::lock_guard<std::mutex> guard(g_logFolderLock);
    return g_logFolder;
}

void RegisterConsoleFolders(const char* folder) {
    const char* current = skin::GetAppFolder(kConsoleFolderProgram);
    std::string program;
    if (current == nullptr || *current == '\0') {
        program = GetModuleFolder();
        if (!program.empty() && (program.back() == '\\' || program.back() == '/'))
            program.pop_back();
    } else if (folder == nullptr) {
        return;
    } else {
        skin::FreeAppPathStrings();
        program = folder;
    }
    if (program.size() > 259) program.resize(259);
    skin::SetAppFolder(kConsoleFolderProgram, program.c_str());
    skin::SetAppFolder(kConsoleFolderPlugIn, (ParentFolder(program) + "\\Plug_In").c_str());
    skin::SetAppFolder(kConsoleFolderConfig, (program + "\\Config").c_str());
    skin::SetAppFolder(kConsoleFolderTemp, (program + "\\temp").c_str());
    skin::SetAppFolder(kConsoleFolderHome, program.c_str());
}

CHqBaseApp* CHqBaseApp::GetInstance() {
    if (g_app == nullptr) g_app = new (std::nothrow) CHqBaseApp;
    return g_app;
}

CHqBaseApp* CHqBaseApp::PeekInstance() { return g_app; }

void CHqBaseApp::DeleteInstance() {
    CHqBaseApp* app = g_app;
    g_app = nullptr;
    delete app;
}

CHqBaseApp::CHqBaseApp() = default;

CHqBaseApp::~CHqBaseApp() {
    Shutdown();
    delete m_pTextTable;
}

vorn::TimeFace CHqBaseApp::GetServerTime() const {
    vorn::TimeFace time;
    if (m_strDataSource.empty() || ::GetServerTime(m_strDataSource, time) != 1)
        time = vorn::TimeFace::GetNowTime();
    return time;
}

void*& CHqBaseApp::GetEntityRootKey() { return ::GetEntityRootKey(m_strServerAddr); }

BOOL CHqBaseApp::StopWithText(int textId) {
    ShowNoticeBox(LoadText(static_cast<unsigned>(textId)), "", 0);
    return FALSE;
}

BOOL CHqBaseApp::InitApp() {
    m_outcome = StartOutcome::kFailed;
    // The rich-edit library and the OLE set-up have nothing to do on this platform.
    RegisterConsoleFolders(nullptr);
    skin::BuildAlphaTable();
    skin::InitImageConstants();
    AddConfigManagedModel("ConfigManager", 1);
    m_guiInitialised = true;
    if (!skin::LoadImageCodecs() || !skin::InitSkinCaches()) return FALSE;

    m_pTextTable = new CResourceIni;
    m_pTextTable->m_pTable->SetLanguage(ReadInterfaceLanguage(AppConfigIni()));
    m_pTextTable->LoadTextModule();

    if (!skin::LoadSkinpack()) return StopWithText(kTextSkinLibraryMissing);
    m_skinpackLoaded = true;
    if (!SetResFolder()) return FALSE;

    skin::RegisterDSWindowClasses(AfxGetInstanceHandle());
    chart::RegisterChartWindowClass();
    if (CFrameHost* host = GetFrameHost()) host->RegisterCommandBars();
    LoadCipherpad();

    if (!Login()) return FALSE;
    // From here to the end of start-up (and on through the document's load, which holds a watch
    // of its own), a data server that let one request run into its time-out is not waited for
    // again: a silent server costs the start one time-out, not one per request.
    DatalaneSilenceWatch startUp;
    m_strDataSource = m_strServerAddr;
    LoadOemConfig(*this);
    if (!CreateCacheFolders(m_strServerAddr)) return StopWithText(kTextCacheFoldersFailed);
    ReadClientFlags(*this);
    LoadPreloadConfig(*this);

    BOOL started = InitAppAfterLogin();
    // The splash goes on every path: closed and its thread joined before start-up returns.
    CloseSplash();
    if (!started) return FALSE;
    m_outcome =
        GetMainFrame() != nullptr ? StartOutcome::kMainWindow : StartOutcome::kWithoutMainWindow;
    return TRUE;
}

BOOL CHqBaseApp::InitAppAfterLogin() {
    StartSplashThread();
    SetSplashStep(kTextSplashLoading, 1);
    m_document.m_nProgress.store(1);
    WriteLoginOperateLog(*this);
    CreateLocalFolders();
    if (!InitAppData()) return FALSE;
    m_document.WriteClientLog("End InitAppData");
    SetSplashStep(kTextSplashLoading, 86);
    if (!InitAppGUI()) return FALSE;
    m_document.WriteClientLog("End InitAppGUI");
    return TRUE;
}

void CHqBaseApp::SetSplashStep(int textId, int percent) {
    if (!IsSplashUp()) return;
    m_splash.SetProgress(LoadText(static_cast<unsigned>(textId)), percent);
}

bool CHqBaseApp::IsSplashUp() const {
    std::lock_guard<std::mutex> guard(m_splashLock);
    return m_splashState == SplashState::kUp;
}

bool CHqBaseApp::StartSplashThread() {
    {
        std::lock_guard<std::mutex> guard(m_splashLock);
        if (m_splashState != SplashState::kNone) return m_splashState == SplashState::kUp;
        m_splashState = SplashState::kStarting;
    }
    m_splashThread = std::make_unique<tarvex::Thread>([this] { RunSplash(); });
    std::unique_lock<std::mutex> guard(m_splashLock);
    m_splashChanged.wait_for(guard, std::chrono::seconds(10),
                             [this] { return m_splashState != SplashState::kStarting; });
    return m_splashState == SplashState::kUp;
}

void CHqBaseApp::RunSplash() {
    bool made = m_splash.Create(CSplashDialog::kTemplateId, nullptr) != FALSE;
    if (made) m_splash.ShowWindow(SW_SHOW);
    {
        std::lock_guard<std::mutex> guard(m_splashLock);
        m_splashState = made ? SplashState::kUp : SplashState::kGone;
    }
    m_splashChanged.notify_all();
    if (!made) return;
    MSG msg;
    for (;;) {
        BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == -1) continue;
        if (got == 0) break;
        // The main thread's close arrives as a thread message.
        if (msg.message == WM_CLOSE && msg.hwnd == nullptr) break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    {
        std::lock_guard<std::mutex> guard(m_splashLock);
        m_splashState = SplashState::kGone;
    }
    m_splash.DestroyWindow();
}

void CHqBaseApp::CloseSplash() {
    if (!m_splashThread) return;
    {
        std::unique_lock<std::mutex> guard(m_splashLock);
        // A thread still making its window is waited for, so the close cannot be lost.
        m_splashChanged.wait(guard, [this] { return m_splashState != SplashState::kStarting; });
    }
    if (m_splashThread->joinable()) {
        PostThreadMessage(m_splashThread->id(), WM_CLOSE, 0, 0);
        m_splashThread->join();
    }
    m_splashThread.reset();
}

BOOL CHqBaseApp::ExitApp() {
    delete m_pTextTable;
    m_pTextTable = nullptr;
    if (!DetachMainFrame()) return FALSE;
    if (!ReleaseGUI()) return FALSE;
    if (m_skinpackLoaded) {
        skin::FreeSkinpack();
        m_skinpackLoaded = false;
    }
    ClearConfigManagedModels();
    return TRUE;
}

BOOL CHqBaseApp::InitAppData() {
    DocumentLoadHook hook = GetDocumentLoadHook();
    return hook != nullptr ? hook(m_document) : TRUE;
}

BOOL CHqBaseApp::InitAppGUI() {
    // The document's workers wait for the frame on this signal: it is ready, or none will come.
    CMainFrameSignal& frame = m_document.GetMainFrameSignal();
    if (GetFrameHost() == nullptr) {
        frame.SetNoneToCome();
        return TRUE;
    }
    const BOOL made = CreateMainFrame();
    if (made && m_pMainFrame != nullptr)
        frame.SetFrame(m_pMainFrame->GetSafeHwnd());
    else
        frame.SetNoneToCome();
    return made;
}

BOOL CHqBaseApp::ReleaseGUI() {
    if (CFrameHost* host = GetFrameHost()) host->ReleaseCommandBars();
    if (m_guiInitialised) {
        skin::UnregisterDSWindowClasses(AfxGetInstanceHandle());
        skin::FreeSkinCaches();
        skin::UnloadImageCodecs();
        skin::FreeAlphaTable();
        m_guiInitialised = false;
    }
    return TRUE;
}

BOOL CHqBaseApp::DetachMainFrame() {
    m_document.GetMainFrameSignal().ClearFrame();
    m_pMainFrame = nullptr;
    return TRUE;
}

BOOL CHqBaseApp::SetResFolder() {
    std::string folder = GetModuleFolder() + "res";
    return skin::SetSkinFolder(folder.c_str()) ? TRUE : FALSE;
}

BOOL CHqBaseApp::CreateMainFrame() {
    CFrameHost* host = GetFrameHost();
    if (host == nullptr) return FALSE;
    m_pMainFrame = host->CreateMainFrame(*this);
    return m_pMainFrame != nullptr ? TRUE : FALSE;
}

void CHqBaseApp::Shutdown() {
    CloseSplash();
    if (m_shutDown) return;
    m_shutDown = true;
    // The exit's requests wait for a silent server once, not once each.
    DatalaneSilenceWatch exitWatch;
    m_document.StopThreads();
    // The listener, the notice log's writer, is joined: its day's file is closed.
    ClosePullClientLog();
    if (!m_quietExit) {
        if (m_loggedIn) WriteOperateLog(*this, kOperateExit, GetCurrentUser()->m_strLoginName);
        if (!m_strServerAddr.empty() && !m_strUserId.empty())
            m_document.DeleteClientQueue(m_strServerAddr);
    }
    CloseOperateLogHandle();
    CloseEntityRootKey();
}

std::string CHqBaseApp::StartSummary() const {
    char line[512];
    std::snprintf(line, sizeof line, "TarvexEx: logged in to %s as user %s, %zu objects loaded, %s",
                  m_strServerAddr.c_str(), m_strUserId.c_str(), m_document.CommObjCount(),
                  m_pMainFrame != nullptr ? "main window made" : "without main window");
    return line;
}

void LoadOemConfig(CHqBaseApp& app) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", app.m_strServerAddr) != 1) return;
    if (ReopenSubKey(lease.Key(), "Config", 8) != 1) return;
    if (GetKeyPropertyInt("oem", 0, lease.Key()) == 1) app.m_bOem = 1;
}

void LoadPreloadConfig(CHqBaseApp& app) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", app.GetDataSource()) != 1) return;
    LoadPreloadDlls(app.GetDataSource(), lease.Key(), GetPreloadDllMap(), "Config\\PreLoad");
}

namespace {
OperateLogContext MakeOperateLogContext(CHqBaseApp& app) {
    OperateLogContext context;
    context.serverAddress = app.GetServerAddress();
    context.pcName = app.GetLoginPCName();
    context.pcAddress = app.GetLoginPCAddress();
    context.user = app.GetCurrentUser();
    context.showText = [](int id) { ShowNoticeBox(LoadText(static_cast<unsigned>(id)), "", 0); };
    return context;
}
}  // namespace

void WriteOperateLog(CHqBaseApp& app, int type, const std::string& description) {
    WriteOperateLog(type, description, MakeOperateLogContext(app));
}

void WriteLoginOperateLog(CHqBaseApp& app) {
    LookupLoginPc(app.m_strLoginPcName, app.m_strLoginPcAddr);
    WriteOperateLog(app, kOperateLogin, app.GetCurrentUser()->m_strLoginName);
}

void ReadClientFlags(CHqBaseApp& app) {
    std::string ini = AppConfigIni();
    if (GetPrivateProfileIntA("Client", "showhide", 0, ini.c_str()) == 2009)
        app.m_bShowHidden = 0;
    else
        app.m_bShowHidden = 1;
    if (GetPrivateProfileIntA("Client", "syslog", 0, ini.c_str()) == 1) app.m_bSyslog = 1;
    if (GetPrivateProfileIntA("Client", "snmptrap", 0, ini.c_str()) == 1) app.m_bSnmpTrap = 1;
    app.m_bTrendLine = GetPrivateProfileIntA("Client", "TrendLine", 0, ini.c_str()) == 1 ? 1 : 0;
}

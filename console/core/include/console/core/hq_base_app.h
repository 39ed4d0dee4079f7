// The console's one application-state object: server address and ports, the logged-in user, the
// data document, the text table, the splash, the flags read from the configuration, and the
// fixed order of the start-up steps (InitApp) and of the exit (ExitApp, Shutdown). Every part of
// the console reaches it through CHqBaseApp::GetInstance.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "console/core/hq_data_docoment.h"
#include "console/core/program_arguments.h"
#include "console/core/splash_dialog.h"
#include "console/data/plugin_label_cache.h"
#include "foundation/values/time_face.h"
#include "platform/frame_wnd.h"
#include "platform/threads.h"
#include "skin/resources/app_folders.h"

class CResourceIni;
class CUser;

// How start-up ended (InitApp's result says only whether the console may run).
enum class StartOutcome {
    kNotStarted,         // InitApp has not finished
    kFailed,             // a step failed or the login was cancelled
    kMainWindow,         // the main frame exists and runs the message loop
    kWithoutMainWindow,  // no frame host: loaded and logged in, nothing to show
};

class CHqBaseApp {
public:
    // The singleton, made on the first call (on the main thread, before any other thread
    // starts); null only when it cannot be allocated.
    static CHqBaseApp* GetInstance();
    // Deletes the singleton (ExitInstance, after ExitApp); tests call it between runs.
    static void DeleteInstance();
    // The singleton when it exists, else null; never creates it.
    static CHqBaseApp* PeekInstance();

    CHqBaseApp();
    virtual ~CHqBaseApp();
    CHqBaseApp(const CHqBaseApp&) = delete;
    CHqBaseApp& operator=(const CHqBaseApp&) = delete;

    // The whole start-up sequence; TRUE when the console may run (also when it started without
    // a main window: see Outcome).
    virtual BOOL InitApp();
    // Releases the text table, the main-frame pointer, the GUI resources and the skin library.
    // Tolerates a partly initialised object.
    virtual BOOL ExitApp();
    // Runs the document's initial load; TRUE unless the load hook refused.
    virtual BOOL InitAppData();
    // Creates the main frame through the frame host; without a host the console goes on
    // without main window (TRUE).
    virtual BOOL InitAppGUI();
    // Releases the command bars, the skin caches, the image codecs and the alpha table; TRUE.
    virtual BOOL ReleaseGUI();
    // Forgets the main frame (it destroys itself as a window); TRUE.
    virtual BOOL DetachMainFrame();
    // Sets the skin folder to the program folder's "res"; the skin store's result.
    virtual BOOL SetResFolder();
    // Creates and loads the main frame through the frame host; FALSE without a host or when
    // the frame cannot be loaded.
    virtual BOOL CreateMainFrame();

    // Logs the operator in from the command line or through the login dialog; FALSE when the
    // login failed (its message was shown) or was cancelled. Any login command line is a
    // command-line login (the dialog is never offered after it); an empty one opens the dialog.
    // A headless run without scripted keys cannot answer the dialog: it says so on standard
    // error and the login counts as cancelled.
    BOOL Login();

    // The logged-in user; an empty user made on the first call, the same object afterwards.
    CUser* GetCurrentUser();
    // Copies of what the login established.
    std::string GetServerAddress() const { return m_strServerAddr; }
    std::string GetUserId() const { return m_strUserId; }
    std::string GetDataSource() const { return m_strDataSource; }
    std::string GetLoginPCName() const { return m_strLoginPcName; }
    std::string GetLoginPCAddress() const { return m_strLoginPcAddr; }
    void SetServerAddress(const std::string& address) { m_strServerAddr = address; }
    // The data server's time (asked of the data source); the local time when it does not answer.
    vorn::TimeFace GetServerTime() const;
    // The entity-root key of the login server (see base_app_helpers.h); null when none opens.
    void*& GetEntityRootKey();

    // The one shutdown routine, for the exit without main window and for the frame's close:
    // stops and joins the console's threads (the splash's and the document's) and, after a
    // login, writes the exit's operation-log record (132), deletes the client queue and closes
    // the operation log's database and the entity-root key.
    // Runs its work once; later calls do nothing.
    void Shutdown();
    // True once Shutdown has run.
    bool IsShutDown() const { return m_shutDown; }
    // A quiet exit (the main frame closed without its exit question): Shutdown still stops and
    // joins the threads and closes the logs, but leaves the client queue on the server and
    // writes no exit record.
    void SetQuietExit(bool quiet) { m_quietExit = quiet; }
    bool IsQuietExit() const { return m_quietExit; }

    // The program's arguments, split into its own options and the login command line (set
    // before InitApp).
    void SetArguments(ProgramArguments arguments) { m_arguments = std::move(arguments); }
    const ProgramArguments& Arguments() const { return m_arguments; }
    ProgramArguments& MutableArguments() { return m_arguments; }

    StartOutcome Outcome() const { return m_outcome; }
    // The one-line summary printed after a start without main window.
    std::string StartSummary() const;

    CHqDataDocoment& GetDataDocument() { return m_document; }
    CResourceIni* GetTextTable() const { return m_pTextTable; }
    CFrameWnd* GetMainFrame() const { return m_pMainFrame; }
    CSplashDialog& GetSplash() { return m_splash; }
    CPluginLabelCache& GetPluginLabelCache() { return m_pluginLabels; }
    // True while the splash thread runs its window.
    bool IsSplashUp() const;

    // Sets the splash's text (by text id) and progress; nothing when the splash is not up.
    void SetSplashStep(int textId, int percent);

    // Fields set at start-up on the main thread and only read afterwards.
    int m_nWebPort = 8121;
    int m_bWan = 0;
    int m_bSingleDataServer = 0;
    std::string m_strServerAddr;
    std::string m_strUserId;
    int m_nFirstPage = 0;
    int m_nFirstSubPage = 0;
    RECT m_rcWindow{0, 0, 0, 0};
    bool m_bWindowRectSet = false;
    int m_bMaximized = 1;
    int m_bShowHomePage = 1;
    int m_bSyslog = 0;
    int m_bSnmpTrap = 0;
    int m_bSynchronization = 1;
    int m_bOem = 0;
    int m_bShowHidden = 1;
    std::string m_strDataSource;
    int m_nRefreshInterval = 120;
    std::string m_strLoginPcName;
    std::string m_strLoginPcAddr;
    int m_bUseCache = 1;
    int m_bTrendLine = 1;

protected:
    // Ends start-up with a message of text `textId` (empty caption, default type); FALSE.
    BOOL StopWithText(int textId);
    // Starts the splash thread and waits (bounded) until its window exists; false when the
    // window could not be made (start-up goes on without it).
    bool StartSplashThread();
    // Closes the splash window and joins its thread; nothing when it never started.
    void CloseSplash();
    // The splash thread's body: the window and its message loop until WM_CLOSE.
    void RunSplash();
    // Steps after the login, with the splash up; any failure closes it (InitApp's caller).
    BOOL InitAppAfterLogin();

private:
    friend class CHqBaseAppTestAccess;

    ProgramArguments m_arguments;
    CHqDataDocoment m_document;
    CFrameWnd* m_pMainFrame = nullptr;
    CSplashDialog m_splash;
    CPluginLabelCache m_pluginLabels;
    CResourceIni* m_pTextTable = nullptr;
    std::unique_ptr<CUser> m_pCurrentUser;
    std::unique_ptr<tarvex::Thread> m_splashThread;
    mutable std::mutex m_splashLock;
    std::condition_variable m_splashChanged;
    enum class SplashState { kNone, kStarting, kUp, kGone } m_splashState = SplashState::kNone;
    StartOutcome m_outcome = StartOutcome::kNotStarted;
    bool m_shutDown = false;
    bool m_quietExit = false;
    bool m_skinpackLoaded = false;
    bool m_guiInitialised = false;
    bool m_loggedIn = false;
};

// The log folder text: the program folder and "\log\" (crash dumps, logs); set at start-up.
void SetLogFolder(const std::string& folder);
std::string GetLogFolder();

// Start-up readers. The OEM flag from the server's ZQ_INI Config key `oem` (1 sets it).
void LoadOemConfig(CHqBaseApp& app);
// The flags of config.ini's section Client: showhide, syslog, snmptrap, TrendLine.
void ReadClientFlags(CHqBaseApp& app);
// The preloaded plug-in functions listed under the server's ZQ_INI Config\PreLoad (the data
// source's), into the process-wide preload map.
void LoadPreloadConfig(CHqBaseApp& app);

// The operation log as the application writes it: for the logged-in user, at the login server,
// from this workstation. The login record (131) first takes the workstation's host name and
// address into the application state.
void WriteOperateLog(CHqBaseApp& app, int type, const std::string& description);
void WriteLoginOperateLog(CHqBaseApp& app);

// The kinds the console fills in the toolkit's folder table (skin/resources/app_folders.h). The
// console and the plug-ins it loads read them by these numbers, which are the slots where the
// toolkit's own registration keeps its res, log, conf and help folders.
enum ConsoleFolderKind {
    kConsoleFolderProgram = skin::kFolderProgram,  // 0: the program folder
    kConsoleFolderPlugIn = skin::kFolderRes,       // 2: the program folder's parent + "Plug_In"
    kConsoleFolderConfig = skin::kFolderLog,       // 8: the program folder + "Config"
    kConsoleFolderTemp = skin::kFolderConf,        // 9: the program folder + "temp"
    kConsoleFolderHome = skin::kFolderHelp,        // 14: the program folder again
};

// Fills the folder table of the console: the program folder (the running program's when
// `folder` is null and the table has none) and the kinds above. A null argument keeps a table
// that is already filled.
void RegisterConsoleFolders(const char* folder);

// CHqMainFrame: the console's top-level window (window code 1), an MDI frame. Around its client
// area it holds, in the order they are made, the skinned caption (CHqMainFrameCaption, which gets
// every message first), the status bar with its two notice buttons, the four skinned dock bars,
// the skinned menu bar over the frame's menu tree, the MDI child frame that carries the centre
// frame, and the docking containers of the tool windows (main-menu strip 3, left frame 4, left
// mini bar 5, right pane 14, right mini bar 15), which the container manager restores from the
// layout file or the frame lays out by default. It owns the notification-area icon and the
// pending notices (CMainFrameNotices, which gets every message after the caption).
//
// The frame is its own tool-window factory: CreateToolWindow makes the tool window of a code
// from the table below, created without a class name (each tool window's PreCreateWindow
// supplies the frame's shared class), sized, and entered on the view bus under its code.
//
// Creation also makes the network-configuration menu holder (CNetCMenuManage), which registers
// its bars, and the float window of full-screen mode when the program offers one
// (frame_float_window.h): made hidden and owned by the frame, kept as long as the frame. Closing
// asks the exit question (HqAppExitDlg), then, when the topology editor (code 109) has unsaved
// changes, whether to save them (topology_close_question.h: a cancel or a failed save keeps the
// console as it was). On exit it writes the Page section of config.ini, stops the document's
// workers (joined within a bound), runs the core's one shutdown routine (client queue deleted,
// logout record), removes the tray icon and releases NoticeBox last, and only when no worker can
// still be using it. A quiet close (SetQuietClose) closes at once, without the question and without
// those steps.
//
// The private messages of pages and workers (main_frame_messages.h), the menu bar's access keys
// (menu_access_keys.h) and full-screen mode (main_frame_full_screen.h) have classes of their
// own; the frame's message map, PreTranslateMessage and timer handler only hand over to them.
// Alt pressed and released alone (or F10) reaches the frame as the system's key-menu command and
// toggles the menu bar's keyboard mode, in which a menu's access letter alone opens that menu.
//
// Ownership: the frame owns its menu tree, menu bar, status bar, dock bars, child frame and
// container manager (with the tool windows in its containers). The object deletes itself after
// its window's last message, as frames do. User-interface thread only; workers reach the frame
// only by posting or sending its private messages.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/frame_command_target.h"
#include "console/frame/hq_main_frame_caption.h"
#include "console/frame/tool_window_factory.h"
#include "platform/frame_wnd.h"
#include "platform/notify_icon.h"
#include "skin/bars/ds_status_bar.h"

class CDSChildWnd;
class CDSContainerWndManager;
class CDSDockBar;
class CDSMenuBar;
class CFrameFloatWindow;
class CHqBaseApp;
class CHqCenterView;
class CHqFrameCommands;
class CHqNavigationHistory;
class CMainFrameFullScreen;
class CMainFrameMessages;
class CMainFrameNotices;
class CNetCMenuManage;
struct DSMenuItem;

class CHqMainFrame : public CMDIFrameWnd, public CToolWindowFactory, public CFrameCommandTarget {
public:
    // Resource id of the frame (title, menu, accelerators, icon).
    static constexpr UINT kResourceId = 128;
    // The status bar's smallest height; the menu bar's height and styles.
    static constexpr int kStatusBarMinHeight = 25;
    static constexpr int kMenuBarHeight = 26;
    static constexpr DWORD kMenuBarStyle = 0x50002802;
    static constexpr DWORD kMenuBarFlags = 0x400;
    static constexpr DWORD kStatusBarStyle = 0x50008200;
    static constexpr DWORD kDockBarStyle = 0x56000000;
    // The two notice buttons of the status bar: the counts of alerts and of event notices.
    static constexpr UINT kAlertNoticeButton = 599;
    static constexpr UINT kEventNoticeButton = 598;
    // Tray icon: its id, the callback message and the icon id while nothing blinks.
    static constexpr UINT kTrayIconId = 128;
    static constexpr UINT kTrayCallbackMessage = 2210;
    // How long the close waits for the document's workers.
    static constexpr unsigned kWorkerStopBoundMs = 3000;
    // Private messages: a view event the frame answers without acting, the quiet close.
    static constexpr UINT kMsgShowToolWindow = 2044;
    static constexpr UINT kMsgQuietClose = 2192;

    // A tool window the frame makes by code: its window text, size limits (-1: left as the
    // window starts), default dock side, its container's control-bar flags and its class (null
    // until that window's area provides one: the code is then not made).
    struct ToolWindowRow {
        int code;
        unsigned textId;
        int widthMin, widthMax;
        int heightMin, heightMax;
        UINT dockBarId;
        DWORD containerFlags;
        const char* logText;  // written to the client log after the default layout made it
    };
    using ToolWindowConstructor = std::function<CDSChildWnd*()>;
    // The five rows in the order of the default layout (3, 4, 5, 14, 15).
    static const std::vector<ToolWindowRow>& ToolWindowRows();
    // Registers the class of a tool window code (before the frame is made). Null removes it.
    static void SetToolWindowConstructor(int code, ToolWindowConstructor constructor);

    // Creation steps that tests can make fail, to check each failure path.
    enum class CreateFault { kNone, kStatusBar, kIndicators, kMenuBar, kChildFrame };

    explicit CHqMainFrame(CHqBaseApp& app);
    ~CHqMainFrame() override;

    // ---- Tool windows -----------------------------------------------------------------------
    // The tool window of `code` at `rect`, hidden, with its limits, entered on the view bus;
    // null for a code without a row or class, or when its window cannot be made. The window is
    // the caller's (the container manager takes it).
    CDSChildWnd* CreateToolWindow(int code, const CRect& rect) override;

    // ---- Page section -----------------------------------------------------------------------
    // Writes pageInfo and WinRect of section Page of config.ini in the program folder. `full`
    // false: "M:0;L:0" and "MaxSizeFrame"; true: GetPageInfo and the normal rectangle
    // "l:%d,t:%d,r:%d,b:%d", or "MaxSizeFrame" while maximised or minimised.
    void SaveWindowLayout(BOOL full);
    // "M:%d;L:%d": the strip's selected item and the current tab of the left pane that item
    // shows (0 for what does not exist); both are kept in the application state as the page to
    // come back to.
    std::string GetPageInfo() override;

    // ---- Texts offered to the pages ---------------------------------------------------------
    // Code 0..4: texts 34316, 33652, 33277, 34560, 202; any other code an empty text.
    static std::string GetCodeText(int code);
    // A duration in seconds: text 212 (minutes) under an hour, text 34696 (days, hours,
    // minutes) from a day on, text 210 (hours, minutes) otherwise. Negative spans count as 0.
    static std::string FormatTimeSpan(std::int64_t seconds);

    // ---- State ------------------------------------------------------------------------------
    // A quiet close closes at once: no question, no layout written, no shutdown steps.
    void SetQuietClose(BOOL quiet) { m_bQuietClose = quiet; }
    BOOL IsQuietClose() const { return m_bQuietClose; }
    // Called once when the monitor loader reports the end of the load (after everything it
    // posted before has been handled); the screenshot run uses it. Without a monitor tree
    // window the loader cannot get that far: the load then counts as ended once the document's
    // tree has stopped growing for two seconds. Set before the window is created.
    void SetLoadDoneHandler(std::function<void(CHqMainFrame&)> handler) {
        m_onLoadDone = std::move(handler);
    }
    // What the close's worker stop found: -1 before a close, 1 all workers ended, 0 not all.
    int GetWorkersStopped() const { return m_nWorkersStopped; }
    // How long the close waits for the document's workers (kWorkerStopBoundMs until set): a
    // test whose worker never stops sets a short one instead of waiting the bound out.
    void SetWorkerStopBound(std::chrono::milliseconds bound) { m_workerStopBound = bound; }
    // For tests of the failure paths: makes that creation step fail.
    void SetCreateFault(CreateFault fault) { m_fault = fault; }

    // ---- Status bar and full screen --------------------------------------------------------
    // The status bar's main text becomes `text`, repainted at once. User-interface thread only
    // (other threads post 2170 or call SetThreadStatusText).
    void SetStatusText(const char* text);
    // The pages' full-screen mode (main_frame_full_screen.h).
    void EnterFullScreen(int hide, CWnd* window);
    void LeaveFullScreen();
    CMainFrameFullScreen& GetFullScreen() { return *m_pFullScreen; }

    CHqBaseApp& GetApp() const { return m_app; }
    CHqMainFrameCaption& GetCaption() { return m_caption; }
    CDSStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CDSMenuBar* GetMenuBar() const { return m_pMenuBar.get(); }
    DSMenuItem* GetRootMenu() const { return m_pRootMenu; }
    CMDIChildWnd* GetChildFrame() const { return m_pChildFrame; }
    // The centre frame the child frame carries; null before the child frame exists.
    CHqCenterView* GetCenterView() const;
    // The frame's navigation history (the process's one while the frame exists).
    CHqNavigationHistory& GetNavigationHistory() override { return *m_pHistory; }
    // ---- What the command routing needs (frame_command_target.h) --------------------------
    HWND GetCommandWindow() override { return m_hWnd; }
    const ConfiguredMenuMap& GetConfiguredEntries() const override { return m_extraEntries; }
    std::string GetCommandServer() const override;
    std::string GetAboutLibraryPath() const override;
    // The frame's command routing (hq_frame_commands.h).
    CHqFrameCommands& GetCommands() { return *m_pCommands; }
    // The base routing, then the frame's own commands; with `pHandlerInfo` (a menu asking
    // whether the command has a handler) nothing runs.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Makes `item` the main-menu strip's selection and shows its pane.
    void SelectMainMenuPage(int item);
    // Opens tab `tab` of the pane item `item` stands for, without changing the selection.
    void ShowMainMenuPage(int item, int tab);
    CDSContainerWndManager* GetContainerManager() const { return m_pContainerManager.get(); }
    // The holder of the network-configuration menus, made at creation; null before.
    CNetCMenuManage* GetNetConfigMenus() const { return m_pNetMenus.get(); }
    // The float window of full-screen mode, its window made; null when the program has none.
    CFrameFloatWindow* GetFloatWindow() const { return m_pFloatWin.get(); }
    const NOTIFYICONDATA& GetTrayRecord() const;
    // The event notices, alerts, tray icon and status ticker (main_frame_notices.h).
    CMainFrameNotices& GetNotices() { return *m_pNotices; }
    // Stops the tray icon's blinking (the tip window's call when it shows its lists).
    void InitTrayIcon();
    // The tip window on `page`: 0 event notices, 1 alerts, 2 task-server errors.
    void ShowEventTipWindow(int page);
    HMENU GetDefaultMenu() const { return m_hMenuDefault; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The menu bar's access keys (menu_access_keys.h) and full-screen mode's input.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // WM_SYSCOMMAND's SC_KEYMENU: Alt alone (or F10) enters or leaves the bar's keyboard mode.
    LRESULT OnSysKeyMenu(LPARAM lParam);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    // The private messages of main_frame_messages.h.
    LRESULT OnStatusText(WPARAM wParam, LPARAM lParam);
    LRESULT OnNoticeText(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorkerProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressThread(WPARAM wParam, LPARAM lParam);
    LRESULT OnThreadStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowToolWindow(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuietClose(WPARAM wParam, LPARAM lParam);
    LRESULT OnAfterLoad(WPARAM wParam, LPARAM lParam);
    LRESULT OnStatusBarLink(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Whether `window` is the pop-up of the menu the menu bar shows now.
    bool IsMenuBarPopup(HWND window) const;
    // Creation steps (in order).
    void BuildMenuTree();
    void AddConfiguredMenus();
    BOOL CreateStatusBar();
    void EnableDockBars(DWORD alignment);
    BOOL CreateMenuBar(const CRect& client);
    void LoadDefaultResources();
    BOOL CreateChildFrame();
    void CreateContainers();
    void BuildDefaultLayout();
    void AddTrayIcon();
    void AddNoticeButtons();
    // The network-configuration menu holder: made with the current user, its bars registered.
    void CreateNetConfigMenus();
    // The float window, once: its window made hidden and owned by the frame; none kept when
    // no maker is registered or its window cannot be made.
    void CreateFloatWindow();
    // The close's steps after the exit question.
    void CloseForExit(BOOL saveLayout);
    void RemoveTrayIcon();
    void WriteClientLog(const std::string& text);
    std::string Text(unsigned id) const;

    CHqBaseApp& m_app;
    std::unique_ptr<CHqNavigationHistory> m_pHistory;
    // Command id -> key path under ZQ_INI of the configured menu entries.
    ConfiguredMenuMap m_extraEntries;
    std::unique_ptr<CHqFrameCommands> m_pCommands;
    DSMenuItem* m_pRootMenu = nullptr;
    DSMenuItem* m_pHelpMenu = nullptr;
    CHqMainFrameCaption m_caption;
    std::unique_ptr<CDSMenuBar> m_pMenuBar;
    CDSStatusBar m_wndStatusBar;
    // The private messages' handling and full-screen mode.
    std::unique_ptr<CMainFrameMessages> m_pMessages;
    std::unique_ptr<CMainFrameFullScreen> m_pFullScreen;
    std::vector<std::unique_ptr<CDSDockBar>> m_dockBars;
    CMDIChildWnd* m_pChildFrame = nullptr;
    std::unique_ptr<CDSContainerWndManager> m_pContainerManager;
    // The network-configuration menu holder (creation's step after the notice buttons).
    std::unique_ptr<CNetCMenuManage> m_pNetMenus;
    // The float window (creation's step after the menu holder).
    std::unique_ptr<CFrameFloatWindow> m_pFloatWin;
    HICON m_hIcon = nullptr;
    // Made with the frame object; takes the notice messages before the message map.
    std::unique_ptr<CMainFrameNotices> m_pNotices;
    BOOL m_bQuietClose = FALSE;
    int m_nWorkersStopped = -1;
    std::chrono::milliseconds m_workerStopBound{kWorkerStopBoundMs};
    CreateFault m_fault = CreateFault::kNone;
    std::function<void(CHqMainFrame&)> m_onLoadDone;
    // Without a monitor tree window: the document's node count at the last check, and how many
    // checks in a row found it unchanged.
    std::size_t m_nLoadNodes = 0;
    int m_nLoadSteady = 0;
};

#include "console/frame/hq_main_frame.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "console/core/error_task_servers.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/core/window_layout.h"
#include "console/data/console_utilities.h"
#include "console/frame/configured_menus.h"
#include "console/frame/custom_menu_bar_popup.h"
#include "console/frame/document_worker_stop.h"
#include "console/frame/ds_container_wnd_manager.h"
#include "console/frame/frame_float_window.h"
#include "console/frame/hq_app_exit_dlg.h"
#include "console/frame/hq_child_frame.h"
#include "console/frame/hq_frame_commands.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/hq_left_mini_view.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/hq_navigation_history.h"
#include "console/frame/hq_right_mini_view.h"
#include "console/frame/hq_right_view.h"
#include "console/frame/main_frame_full_screen.h"
#include "console/frame/main_frame_messages.h"
#include "console/frame/main_frame_notices.h"
#include "console/frame/main_menu_pages.h"
#include "console/frame/main_menu_tree.h"
#include "console/frame/menu_access_keys.h"
#include "console/frame/net_c_menu_manage.h"
#include "console/frame/status_bar_link.h"
#include "console/frame/tool_window_switch.h"
#include "console/frame/topology_close_question.h"
#include "console/frame/tray_notifier.h"
#include "platform/accelerators.h"
#include "platform/bar_styles.h"
#include "platform/debug_output.h"
#include "platform/menu_object.h"
#include "platform/resource_images.h"
#include "platform/resources.h"
#include "platform/status_bar.h"
#include "skin/bars/ds_child_wnd.h"
#include "skin/bars/ds_container_wnd.h"
#include "skin/bars/ds_dock_bar.h"
#include "skin/bars/ds_menu_bar.h"
#include "skin/bars/ds_mini_dock_frame_wnd.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// Texts of the frame.
constexpr unsigned kTextTrayTip = 33620;
constexpr unsigned kTextMinutes = 212;
constexpr unsigned kTextDaysHoursMinutes = 34696;
constexpr unsigned kTextHoursMinutes = 210;
constexpr unsigned kTextWorkerAsked = 34244;

// Posted to itself after the load's end, so that what was posted before is handled first.
constexpr UINT kMsgAfterLoad = WM_APP + 0x2216;
// Without a monitor tree window the loader never reaches its end message (it waits for the
// tree): the load counts as ended once the document's tree has stopped growing for a while.
constexpr UINT_PTR kLoadEndTimer = 0x2214;
constexpr UINT kLoadEndCheckMs = 500;
constexpr int kLoadEndSteadyChecks = 4;

// The frame's window style for tool windows: child, clipping its children, hidden.
constexpr DWORD kToolWindowStyle = WS_CHILD | WS_CLIPCHILDREN;

std::mutex g_constructorLock;
std::map<int, CHqMainFrame::ToolWindowConstructor>& ToolWindowConstructors() {
    static std::map<int, CHqMainFrame::ToolWindowConstructor> constructors;
    return constructors;
}

// The classes of the tool windows whose areas are part of the console.
CDSChildWnd* ConstructBuiltIn(int code) {
    switch (code) {
        case kViewCodeMainMenu:
            return new CHqMainMenuView;
        case kViewCodeLeftView:
            return new CHqLeftView;
        case kViewCodeLeftMiniBar:
            return new CHqLeftMiniView;
        case kViewCodeRightView:
            return new CHqRightView;
        case kViewCodeRightMiniBar:
            return new CHqRightMiniView;
        default:
            return nullptr;
    }
}

// A registered class first, else the built-in one (null when the code has neither).
CDSChildWnd* ConstructToolWindow(int code) {
    CHqMainFrame::ToolWindowConstructor registered;
    {
        std::lock_guard<std::mutex> guard(g_constructorLock);
        const auto it = ToolWindowConstructors().find(code);
        if (it != ToolWindowConstructors().end()) registered = it->second;
    }
    return registered ? registered() : ConstructBuiltIn(code);
}

// Fills a text pattern with ints: only %d and %% are read, so a text with other conversions
// cannot read arguments that are not there.
std::string FormatInts(const std::string& pattern, std::initializer_list<long long> values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (pattern[i + 1] == 'd') {
                out += next != values.end() ? std::to_string(*next++) : std::string();
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string ConfigIni() { return GetModuleFolder() + "config.ini"; }

}  // namespace

const std::vector<CHqMainFrame::ToolWindowRow>& CHqMainFrame::ToolWindowRows() {
    // code, text, width range, height range, dock side, container flags, log text.
    static const std::vector<ToolWindowRow> rows = {
        {kViewCodeMainMenu, 33070, -1, -1, 43, 43, AFX_IDW_DOCKBAR_TOP, 0x23000,
         "end create HqWND_MAINMENUVIEW"},
        {kViewCodeLeftView, 34609, 250, 700, -1, -1, AFX_IDW_DOCKBAR_LEFT, 0x23010,
         "end create HqWND_LEFTVIEW"},
        {kViewCodeLeftMiniBar, 34246, 50, 50, -1, -1, AFX_IDW_DOCKBAR_LEFT, 0x23000,
         "end create HqWND_LEFTMINIVIEW"},
        {kViewCodeRightView, 34726, 185, 200, -1, -1, AFX_IDW_DOCKBAR_RIGHT, 0x23010,
         "end create HqWND_RIGHTVIEW"},
        {kViewCodeRightMiniBar, 34608, 50, 50, -1, -1, AFX_IDW_DOCKBAR_RIGHT, 0x23000, nullptr},
    };
    return rows;
}

void CHqMainFrame::SetToolWindowConstructor(int code, ToolWindowConstructor constructor) {
    std::lock_guard<std::mutex> guard(g_constructorLock);
    if (constructor)
        ToolWindowConstructors()[code] = std::move(constructor);
    else
        ToolWindowConstructors().erase(code);
}

BEGIN_MESSAGE_MAP(CHqMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(CMainFrameMessages::kMsgStatusText, OnStatusText)
ON_MESSAGE(CMainFrameMessages::kMsgNoticeText, OnNoticeText)
ON_MESSAGE(CMainFrameMessages::kMsgProgress, OnProgress)
ON_MESSAGE(CMainFrameMessages::kMsgWorkerProgress, OnWorkerProgress)
ON_MESSAGE(CMainFrameMessages::kMsgProgressStart, OnProgressStart)
ON_MESSAGE(CMainFrameMessages::kMsgProgressThread, OnProgressThread)
ON_MESSAGE(CMainFrameMessages::kMsgThreadStatus, OnThreadStatus)
ON_MESSAGE(CHqMainFrame::kMsgShowToolWindow, OnShowToolWindow)
ON_MESSAGE(CHqMainFrame::kMsgQuietClose, OnQuietClose)
ON_MESSAGE(kMsgAfterLoad, OnAfterLoad)
ON_MESSAGE(CDSStatusBar::kLabelMessage, OnStatusBarLink)
END_MESSAGE_MAP()

CHqMainFrame::CHqMainFrame(CHqBaseApp& app)
    : m_app(app),
      m_pHistory(std::make_unique<CHqNavigationHistory>(app.GetDataDocument())),
      m_pCommands(std::make_unique<CHqFrameCommands>(*this)),
      m_pMessages(std::make_unique<CMainFrameMessages>(*this, m_wndStatusBar)),
      m_pFullScreen(std::make_unique<CMainFrameFullScreen>(*this)) {
    CMainFrameNotices::Sources sources;
    sources.knowsObject = [&app](const std::string& key) {
        CCommObj* object = nullptr;
        return app.GetDataDocument().FindCommObj(key, object) == 0;
    };
    sources.describeServer = [&app](const std::string& server) {
        CHqDataDocoment& document = app.GetDataDocument();
        CHqUObject* cache = document.GetTaskServerCache();
        const auto tables = document.LockTaskServerCache();
        std::string text;
        DescribeTaskServer(cache, server, text);
        return text;
    };
    m_pNotices = std::make_unique<CMainFrameNotices>(*this, m_wndStatusBar, std::move(sources));
}

CHqMainFrame::~CHqMainFrame() {
    if (m_pContainerManager && GetToolWindowManager() == m_pContainerManager.get())
        SetToolWindowManager(nullptr);
    if (::GetNavigationHistory() == m_pHistory.get()) SetNavigationHistory(nullptr);
    if (GetFullScreenSwitch() == m_pFullScreen.get()) SetFullScreenSwitch(nullptr);
    if (m_pContainerManager) {
        m_pContainerManager->DestroyAll();
        m_pContainerManager.reset();
    }
    FreeDSMenuItem(m_pRootMenu);
    m_pRootMenu = nullptr;
    m_pHelpMenu = nullptr;
    m_pMenuBar.reset();
    if (m_pChildFrame != nullptr && ::IsWindow(m_pChildFrame->m_hWnd))
        m_pChildFrame->DestroyWindow();
    m_pChildFrame = nullptr;
    if (m_hIcon != nullptr) ::DestroyIcon(m_hIcon);
}

LRESULT CHqMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) return OnSysKeyMenu(lParam);
    if (msg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && m_pMenuBar &&
        m_pMenuBar->m_hWnd != nullptr && !IsMenuBarPopup(reinterpret_cast<HWND>(lParam)))
        m_pMenuBar->LeaveKeyboardMode();  // the keyboard went elsewhere than the bar's menu
    if (m_caption.HandleMessage(*this, msg, wParam, lParam, result)) return result;
    if (m_pNotices->HandleMessage(msg, wParam, lParam, result)) return result;
    return CMDIFrameWnd::WindowProc(msg, wParam, lParam);
}

bool CHqMainFrame::IsMenuBarPopup(HWND window) const {
    if (window == nullptr || !m_pMenuBar || m_pMenuBar->GetPopup() == nullptr) return false;
    return m_pMenuBar->GetPopup()->GetPopupWindow() == window;
}

std::string CHqMainFrame::Text(unsigned id) const { return LoadText(id); }

void CHqMainFrame::WriteClientLog(const std::string& text) {
    m_app.GetDataDocument().WriteClientLog(text);
}

// ---- Creation ---------------------------------------------------------------------------------

int CHqMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    WriteClientLog("begin mainfram create");
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    SetNavigationHistory(m_pHistory.get());
    // The skinned menu bar replaces the system's.
    ModifyStyle(0, WS_MAXIMIZEBOX);
    SetMenu(nullptr);
    BuildMenuTree();
    AddConfiguredMenus();
    CRect client;
    GetClientRect(&client);
    if (!CreateStatusBar()) return -1;
    EnableDockBars(CBRS_ALIGN_TOP);
    EnableDockBars(CBRS_ALIGN_LEFT);
    EnableDockBars(CBRS_ALIGN_RIGHT);
    EnableDockBars(CBRS_ALIGN_BOTTOM);
    if (m_dockBars.size() != 4) return -1;
    m_pFloatingFrameClass = RUNTIME_CLASS(CDSMiniDockFrameWnd);
    if (!CreateMenuBar(client)) return -1;
    LoadDefaultResources();
    if (!CreateChildFrame()) return -1;
    CreateContainers();
    RegisterViewWindow(kViewCodeMainFrame, m_hWnd);
    AddTrayIcon();
    AddNoticeButtons();
    // The network-configuration menus (their bars into the command-bar registry).
    CreateNetConfigMenus();
    CreateFloatWindow();
    SetFullScreenSwitch(m_pFullScreen.get());
    if (m_onLoadDone) SetTimer(kLoadEndTimer, kLoadEndCheckMs, nullptr);
    WriteClientLog("end mainfram create");
    return 0;
}

void CHqMainFrame::BuildMenuTree() {
    // The seven menus for the logged-in user; an empty root only when memory ran out.
    if (::BuildMenuTree(m_pRootMenu, m_pHelpMenu) != 1)
        m_pRootMenu = CreateDSMenuItem(0, 0, 0, "", nullptr, nullptr);
    // The menu bar opens its menus as the console's pop-up menus.
    UseCustomMenuInMenuBar();
}

void CHqMainFrame::AddConfiguredMenus() {
    // The entries configured under ZQ_INI MainMenu, with their commands in m_extraEntries.
    ::LoadConfiguredMenus(m_pRootMenu, m_extraEntries);
}

BOOL CHqMainFrame::CreateStatusBar() {
    if (m_fault == CreateFault::kStatusBar ||
        !m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR))
        return FALSE;
    static const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                       ID_INDICATOR_SCRL};
    if (m_fault == CreateFault::kIndicators || !m_wndStatusBar.SetIndicators(kIndicators, 4))
        return FALSE;
    m_wndStatusBar.SendMessage(SB_SETMINHEIGHT, kStatusBarMinHeight);
    return TRUE;
}

void CHqMainFrame::EnableDockBars(DWORD alignment) {
    static const struct {
        UINT id;
        DWORD style;
    } kSides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
                  {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
                  {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
                  {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT}};
    for (const auto& side : kSides) {
        if ((side.style & alignment & CBRS_ALIGN_ANY) == 0) continue;
        if (GetControlBar(side.id) != nullptr) continue;
        auto dock = std::make_unique<CDSDockBar>();
        // A side that cannot be made leaves the frame short of a dock bar: creation fails.
        if (!dock->Create(this, kDockBarStyle | side.style, side.id)) continue;
        m_dockBars.push_back(std::move(dock));
    }
}

BOOL CHqMainFrame::CreateMenuBar(const CRect& client) {
    if (m_fault == CreateFault::kMenuBar) return FALSE;
    auto bar = std::make_unique<CDSMenuBar>();
    if (!bar->Create(this, m_pRootMenu,
                     CRect(client.left, client.top, client.right, client.top + kMenuBarHeight),
                     kMenuBarStyle, kMenuBarFlags))
        return FALSE;
    m_pMenuBar = std::move(bar);
    m_pMenuBar->SetAccessKeys(kMenuAccessLetters);
    m_pMenuBar->EnableDocking(CBRS_ALIGN_TOP);
    DockControlBar(m_pMenuBar.get(), AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();
    return TRUE;
}

void CHqMainFrame::LoadDefaultResources() {
    // The frame keeps (and destroys) its default menu and the accelerator table it loaded.
    if (m_hMenuDefault == nullptr)
        m_hMenuDefault = ::LoadMenu(AfxGetInstanceHandle(), MAKEINTRESOURCE(kResourceId));
    if (m_hAccelTable == nullptr) {
        m_hAccelTable = ::LoadAccelerators(AfxGetInstanceHandle(), MAKEINTRESOURCE(kResourceId));
        m_bOwnsAccelTable = m_hAccelTable != nullptr;
    }
    m_hIcon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kResourceId));
    if (m_hIcon != nullptr) {
        SetIcon(m_hIcon, TRUE);
        SetIcon(m_hIcon, FALSE);
    }
}

BOOL CHqMainFrame::CreateChildFrame() {
    auto* child = new CHqChildFrame;
    // No menu of its own; the frame's accelerators (not the child's to destroy).
    child->m_hAccelTable = m_hAccelTable;
    if (m_fault == CreateFault::kChildFrame) {
        delete child;
        return FALSE;
    }
    // A failed load deletes the child frame object.
    if (!child->LoadFrame(kResourceId, WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this))
        return FALSE;
    if (child->m_hMenuShared != nullptr) {
        ::DestroyMenu(child->m_hMenuShared);
        child->m_hMenuShared = nullptr;
    }
    // Its title: the second line of the console's title text.
    const std::string title = Text(kResourceId);
    const std::size_t newline = title.find('\n');
    std::string second = newline == std::string::npos ? std::string() : title.substr(newline + 1);
    second = second.substr(0, second.find('\n'));
    child->SetTitle(second.c_str());
    child->InitialUpdateFrame(nullptr, TRUE);
    m_pChildFrame = child;
    child->GetCenterView().SetStatusTextHandler([this](const std::string& text) {
        if (::IsWindow(m_wndStatusBar.m_hWnd)) m_wndStatusBar.SetText(text.c_str());
    });
    child->MDIMaximize();
    return TRUE;
}

CHqCenterView* CHqMainFrame::GetCenterView() const {
    auto* child = dynamic_cast<CHqChildFrame*>(m_pChildFrame);
    return child != nullptr ? &child->GetCenterView() : nullptr;
}

void CHqMainFrame::SelectMainMenuPage(int item) { ::SelectMainMenuPage(item, m_hWnd); }

void CHqMainFrame::ShowMainMenuPage(int item, int tab) { ::ShowMainMenuPage(item, tab); }

void CHqMainFrame::CreateContainers() {
    m_pContainerManager = std::make_unique<CDSContainerWndManager>(this, this);
    SetToolWindowManager(m_pContainerManager.get());
    WriteClientLog("begin create view manage");
    if (m_pContainerManager->LoadLayout() == 0) BuildDefaultLayout();
}

void CHqMainFrame::BuildDefaultLayout() {
    RecalcLayout();
    for (const ToolWindowRow& row : ToolWindowRows()) {
        CDSChildWnd* view = CreateToolWindow(row.code, CRect(0, 0, 200, 200));
        if (view != nullptr) {
            const int index =
                m_pContainerManager->AddView(-1, view, row.code, row.code, row.containerFlags);
            if (index == -1) {
                // Nobody took the window: it goes, and so does its place on the bus.
                RegisterViewWindow(row.code, nullptr);
                view->DestroyWindow();
                delete view;
            } else if (CControlBar* container = m_pContainerManager->GetContainer(index)) {
                DockControlBar(container, row.dockBarId);
                RecalcLayout();
            }
        }
        if (row.logText != nullptr) WriteClientLog(row.logText);
    }
}

CDSChildWnd* CHqMainFrame::CreateToolWindow(int code, const CRect& rect) {
    const auto& rows = ToolWindowRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [code](const ToolWindowRow& r) { return r.code == code; });
    if (row == rows.end()) return nullptr;
    std::unique_ptr<CDSChildWnd> view(ConstructToolWindow(code));
    if (!view) return nullptr;
    const std::string text = Text(row->textId);
    if (!view->Create(nullptr, text.c_str(), kToolWindowStyle, rect, this, 0)) return nullptr;
    int widthMin = row->widthMin;
    int widthMax = row->widthMax;
    if (code == kViewCodeRightView) {
        // The right pane is wider in English.
        CResourceIni* texts = m_app.GetTextTable();
        const bool english = texts != nullptr && texts->m_pTable != nullptr &&
                             texts->m_pTable->Locale() == LOCALE_ENGLISH_US;
        CHqRightView::GetDefaultWidthRange(english, widthMin, widthMax);
    }
    if (row->heightMin != -1 || row->heightMax != -1)
        view->SetHeightRange(row->heightMin, row->heightMax);
    if (widthMin != -1 || widthMax != -1) view->SetWidthRange(widthMin, widthMax);
    // The strip gets its six items.
    if (auto* strip = dynamic_cast<CHqMainMenuView*>(view.get())) strip->InitItems();
    RegisterViewWindow(code, view->m_hWnd);
    return view.release();
}

void CHqMainFrame::AddTrayIcon() { m_pNotices->AddTrayIcon(Text(kTextTrayTip)); }

void CHqMainFrame::RemoveTrayIcon() { m_pNotices->RemoveTrayIcon(); }

const NOTIFYICONDATA& CHqMainFrame::GetTrayRecord() const {
    return m_pNotices->GetTray().GetRecord();
}

void CHqMainFrame::InitTrayIcon() { m_pNotices->InitTrayIcon(); }

void CHqMainFrame::ShowEventTipWindow(int page) { m_pNotices->ShowEventTipWindow(page); }

void CHqMainFrame::AddNoticeButtons() { m_pNotices->AddNoticeButtons(); }

void CHqMainFrame::CreateNetConfigMenus() {
    if (!m_pNetMenus) m_pNetMenus = std::make_unique<CNetCMenuManage>();
    m_pNetMenus->SetCurrentUser(m_app.GetCurrentUser());
    m_pNetMenus->RegisterNetConfigMenus();
}

void CHqMainFrame::CreateFloatWindow() {
    if (m_pFloatWin) return;
    std::unique_ptr<CFrameFloatWindow> strip = MakeFrameFloatWindow();
    // Without a strip whose window exists full-screen mode goes without one.
    if (strip && strip->CreatePopup(this) && strip->GetSafeHwnd() != nullptr)
        m_pFloatWin = std::move(strip);
}

// ---- Private messages, keys, full screen ------------------------------------------------------

LRESULT CHqMainFrame::OnStatusText(WPARAM wParam, LPARAM lParam) {
    return m_pMessages->OnStatusText(wParam, lParam);
}

LRESULT CHqMainFrame::OnNoticeText(WPARAM wParam, LPARAM lParam) {
    return m_pMessages->OnNoticeText(wParam, lParam);
}

LRESULT CHqMainFrame::OnProgress(WPARAM wParam, LPARAM lParam) {
    return m_pMessages->OnProgress(wParam, lParam);
}

LRESULT CHqMainFrame::OnWorkerProgress(WPARAM wParam, LPARAM lParam) {
    return m_pMessages->OnWorkerProgress(wParam, lParam);
}

LRESULT CHqMainFrame::OnProgressStart(WPARAM wParam, LPARAM lParam) {
    return m_pMessages->OnProgressStart(wParam, lParam);
}

LRESULT CHqMainFrame::OnProgressThread(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = m_pMessages->OnProgressThread(wParam, lParam);
    // The monitor loader's last word: what it posted before has been handled by now.
    if (m_onLoadDone) {
        KillTimer(kLoadEndTimer);
        PostMessage(kMsgAfterLoad, 0, 0);
    }
    return result;
}

LRESULT CHqMainFrame::OnThreadStatus(WPARAM wParam, LPARAM lParam) {
    return m_pMessages->OnThreadStatus(wParam, lParam);
}

LRESULT CHqMainFrame::OnShowToolWindow(WPARAM, LPARAM) { return 1; }

LRESULT CHqMainFrame::OnQuietClose(WPARAM, LPARAM) {
    SetQuietClose(TRUE);
    // The close may delete this object: nothing of it is touched after the send.
    SendMessage(WM_CLOSE, 0, 0);
    return 1;
}

void CHqMainFrame::SetStatusText(const char* text) { m_pMessages->SetStatusText(text); }

void CHqMainFrame::EnterFullScreen(int hide, CWnd* window) {
    m_pFullScreen->EnterFullScreen(hide, window);
}

void CHqMainFrame::LeaveFullScreen() { m_pFullScreen->LeaveFullScreen(); }

BOOL CHqMainFrame::PreTranslateMessage(MSG* pMsg) {
    if (pMsg != nullptr) {
        const int menu = MenuAccessKeyIndex(*pMsg);
        if (menu != -1 && m_pMenuBar && m_pMenuBar->m_hWnd != nullptr) {
            // The key is the menu's: no character and no system menu key follow it. The menu
            // opens as the keyboard mode opens it (Escape goes back to its highlighted entry).
            m_pMenuBar->OpenKeyboardMenu(menu);
            return TRUE;
        }
        m_pFullScreen->PreTranslateMessage(*pMsg);
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CHqMainFrame::OnSysKeyMenu(LPARAM lParam) {
    // Alt with a menu's letter was taken before dispatch (PreTranslateMessage), and the frame has
    // neither a system menu bar nor a window menu: only Alt alone and F10 (no key) do something.
    if ((lParam & 0xFFFF) != 0 || !m_pMenuBar || m_pMenuBar->m_hWnd == nullptr) return 0;
    if (m_pMenuBar->IsKeyboardMode())
        m_pMenuBar->LeaveKeyboardMode();
    else
        m_pMenuBar->EnterKeyboardMode();
    return 0;
}

// ---- Messages of the load ---------------------------------------------------------------------

void CHqMainFrame::OnTimer(UINT_PTR id) {
    m_pFullScreen->OnTimer(id);
    if (id != kLoadEndTimer) {
        CMDIFrameWnd::OnTimer(id);
        return;
    }
    // With a tree window the loader's end message comes (and stops this timer).
    if (GetViewWindow(kViewCodeMonitorTree) != nullptr) return;
    CHqDataDocoment& document = m_app.GetDataDocument();
    const std::size_t nodes = document.GetRootNode() != nullptr ? document.TreeDataCount() : 0;
    if (nodes == 0 || nodes != m_nLoadNodes) {
        m_nLoadNodes = nodes;
        m_nLoadSteady = 0;
        return;
    }
    if (++m_nLoadSteady < kLoadEndSteadyChecks) return;
    KillTimer(kLoadEndTimer);
    PostMessage(kMsgAfterLoad, 0, 0);
}

LRESULT CHqMainFrame::OnAfterLoad(WPARAM, LPARAM) {
    if (m_onLoadDone) {
        auto handler = std::move(m_onLoadDone);
        m_onLoadDone = nullptr;
        handler(*this);
    }
    return 0;
}

// ---- Close ------------------------------------------------------------------------------------

void CHqMainFrame::OnClose() {
    if (m_bQuietClose) {
        // The program's exit leaves the client queue and the exit record alone after it.
        m_app.SetQuietExit(true);
        CMDIFrameWnd::OnClose();
        return;
    }
    if (IsIconic()) ShowWindow(SW_RESTORE);
    SetForegroundWindow();
    HqAppExitDlg dialog(this);
    const INT_PTR answer = dialog.DoModal();
    if (answer != IDOK) {
        CMDIFrameWnd::OnClose();
        return;
    }
    if (!dialog.m_bExit) return;
    // The topology editor's unsaved changes: asked before anything of the exit happens, so a
    // cancel (or a save that failed) leaves the console running as it was.
    if (!AskToSaveTopologyOnClose()) return;
    CloseForExit(dialog.m_bSaveWindow);
}

void CHqMainFrame::CloseForExit(BOOL saveLayout) {
    SaveWindowLayout(saveLayout);
    CHqDataDocoment& document = m_app.GetDataDocument();
    // Every worker is asked to stop (the state-change thread by its quit message); the close
    // waits for them within a bound.
    OutputDebugStringA(Text(kTextWorkerAsked).c_str());
    const bool stopped = StopDocumentWorkers(document, m_workerStopBound);
    m_nWorkersStopped = stopped ? 1 : 0;
    // The one shutdown routine: the client queue deleted, the logout recorded, the logs closed.
    m_app.Shutdown();
    RemoveTrayIcon();
    // Last: no worker may be inside a box while the library goes.
    if (stopped) ReleaseNoticeBox();
    PostMessage(WM_QUIT, 0, 0);
    CMDIFrameWnd::OnClose();
}

void CHqMainFrame::OnDestroy() {
    CMDIFrameWnd::OnDestroy();
    // The workers post no more once the signal has no frame; then the texts still queued for
    // the window are freed with it. Full screen ends with it.
    m_app.GetDataDocument().GetMainFrameSignal().ClearFrame();
    m_pMessages->DropPending();
    m_pFullScreen->OnDestroy();
    if (GetFullScreenSwitch() == m_pFullScreen.get()) SetFullScreenSwitch(nullptr);
    RemoveTrayIcon();
    if (GetViewWindow(kViewCodeMainFrame) == m_hWnd)
        RegisterViewWindow(kViewCodeMainFrame, nullptr);
    if (m_pContainerManager) {
        if (GetToolWindowManager() == m_pContainerManager.get()) SetToolWindowManager(nullptr);
        m_pContainerManager->DestroyAll();
        m_pContainerManager.reset();
    }
    m_pChildFrame = nullptr;
    if (::GetNavigationHistory() == m_pHistory.get()) SetNavigationHistory(nullptr);
}

BOOL CHqMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Page commands, the ping and trace-route dialogs, configured entries, the history menu;
    // then the base handling, which reaches the frame's own commands through OnCmdMsg.
    const bool acted = m_pCommands->OnCommand(wParam);
    return CMDIFrameWnd::OnCommand(wParam, lParam) || acted;
}

BOOL CHqMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return nCode == CN_COMMAND && m_pCommands->OnFrameCommand(nID, pHandlerInfo != nullptr);
}

std::string CHqMainFrame::GetCommandServer() const { return m_app.GetServerAddress(); }

std::string CHqMainFrame::GetAboutLibraryPath() const { return m_caption.GetAboutLibraryPath(); }

LRESULT CHqMainFrame::OnStatusBarLink(WPARAM, LPARAM lParam) {
    OpenStatusBarLink(reinterpret_cast<LPCSTR>(lParam));
    return 0;
}

// ---- Page section -----------------------------------------------------------------------------

std::string CHqMainFrame::GetPageInfo() {
    int item = 0;
    int tab = 0;
    if (auto* strip = dynamic_cast<CHqMainMenuView*>(
            CWnd::FromHandlePermanent(GetViewWindow(kViewCodeMainMenu))))
        item = strip->GetSelectedIndex();
    // The tab of the pane the item shows, when that is a left pane (the window at the item's
    // target code); nothing else has a tab to remember.
    const int target = MainMenuTargetCode(item);
    if (target != 0)
        if (auto* pane =
                dynamic_cast<CHqLeftChildView*>(CWnd::FromHandlePermanent(GetViewWindow(target))))
            tab = pane->GetCurrentTab();
    m_app.m_nFirstPage = item;
    m_app.m_nFirstSubPage = tab;
    return FormatPageInfo(item, tab);
}

void CHqMainFrame::SaveWindowLayout(BOOL full) {
    int page = 0;
    int tab = 0;
    RECT normal{};
    bool keepRect = false;
    if (full) {
        GetPageInfo();  // remembers the item and tab in the application state
        page = m_app.m_nFirstPage;
        tab = m_app.m_nFirstSubPage;
        // On the full screen the frame's own placement is the screen's: the one from before
        // full-screen mode is the operator's.
        const bool fullScreen = m_pFullScreen->IsFullScreen() != FALSE;
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        if (fullScreen) placement = m_pFullScreen->GetSavedPlacement();
        const bool sized = fullScreen ? placement.showCmd == SW_SHOWMAXIMIZED ||
                                            placement.showCmd == SW_SHOWMINIMIZED
                                      : IsZoomed() || IsIconic();
        if (!sized) {
            if (fullScreen || ::GetWindowPlacement(m_hWnd, &placement)) {
                normal = placement.rcNormalPosition;
                keepRect = true;
            }
        }
    }
    StoreWindowLayout(ConfigIni(), page, tab, keepRect ? &normal : nullptr);
}

// ---- Texts ------------------------------------------------------------------------------------

std::string CHqMainFrame::GetCodeText(int code) {
    static const unsigned kCodeTexts[] = {34316, 33652, 33277, 34560, 202};
    if (code < 0 || code > 4) return std::string();
    return LoadText(kCodeTexts[code]);
}

std::string CHqMainFrame::FormatTimeSpan(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const long long days = seconds / 86400;
    const long long hours = (seconds % 86400) / 3600;
    const long long minutes = (seconds % 3600) / 60;
    if (days == 0 && hours == 0) return FormatInts(LoadText(kTextMinutes), {minutes});
    if (days != 0) return FormatInts(LoadText(kTextDaysHoursMinutes), {days, hours, minutes});
    return FormatInts(LoadText(kTextHoursMinutes), {hours, minutes});
}

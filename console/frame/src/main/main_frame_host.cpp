#include "console/frame/main_frame_host.h"

#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/core/window_layout.h"
#include "console/data/console_utilities.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/ds_container_wnd_manager.h"
#include "console/frame/home_page_start.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/hq_navigation_history.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/main_menu_pages.h"
#include "platform/win_app.h"
#include "skin/controls/ds_title_bar.h"

namespace {
constexpr unsigned kTextMainTitle = 239;
// The collapsed bars start hidden; the full left frame and right pane show.
constexpr int kHiddenAtStart[] = {5, 15};
}  // namespace

void CMainFrameHost::RegisterCommandBars() { ::RegisterCommandBars(); }

void CMainFrameHost::ReleaseCommandBars() { ::ReleaseCommandBars(); }

CHqMainFrame* CMainFrameHost::GetFrame() const {
    return m_hFrame != nullptr && ::IsWindow(m_hFrame) ? m_pFrame : nullptr;
}

CFrameWnd* CMainFrameHost::CreateMainFrame(CHqBaseApp& app) {
    // The centre frame makes its pages by code from the page table, which every area (the
    // frame's own pages included, RegisterFrame) filled before the frame is made.
    auto* frame = new CHqMainFrame(app);
    if (m_onLoadDone) frame->SetLoadDoneHandler(m_onLoadDone);
    // A failed load deletes the frame object.
    if (!frame->LoadFrame(CHqMainFrame::kResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        app.GetDataDocument().WriteClientLog("LoadFrame(IDR_MAINFRAME) Failed ");
        m_pFrame = nullptr;
        m_hFrame = nullptr;
        return nullptr;
    }
    m_pFrame = frame;
    m_hFrame = frame->m_hWnd;
    if (CWinApp* program = AfxGetApp()) program->m_pMainWnd = frame;
    if (CDSContainerWndManager* manager = frame->GetContainerManager())
        for (int code : kHiddenAtStart) manager->ShowView(code, FALSE);
    return frame;
}

void CMainFrameHost::RestoreMainWindow(CHqBaseApp& app) {
    CHqMainFrame* frame = GetFrame();
    if (frame == nullptr) return;
    WindowLayout layout;
    LoadWindowLayout(GetModuleFolder() + "config.ini", GetSystemMetrics(SM_CYSCREEN), layout);
    ApplyFirstPageRights(layout, *app.GetCurrentUser());
    // A tab its pane refuses is not opened at start: the pane's first tab instead (the views
    // pane's logic maps and topologies, whichever strip item stands for that pane).
    if (CHqMainMenuView* strip = FindMainMenuView())
        if (layout.firstPage >= 0 && layout.firstPage < strip->GetItemCount())
            if (CHqLeftChildView* pane = FindLeftPane(strip->GetItem(layout.firstPage).nTarget))
                if (!pane->IsTabEnabled(layout.subPage)) layout.subPage = 0;
    app.m_nFirstPage = layout.firstPage;
    app.m_nFirstSubPage = layout.subPage;
    app.m_bMaximized = layout.maximised;
    app.m_bShowHomePage = layout.showHomePage;
    app.m_rcWindow = layout.rect;
    app.m_bWindowRectSet = !layout.maximised;
    SetTitle(MakeMainTitle(LoadText(kTextMainTitle), app.GetServerAddress(),
                           app.GetCurrentUser()->m_strLoginName));
    if (layout.maximised) {
        frame->ShowWindow(SW_SHOWMAXIMIZED);
    } else {
        const RECT& r = layout.rect;
        frame->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                            SWP_NOZORDER | SWP_NOACTIVATE);
        frame->ShowWindow(SW_SHOW);
    }
    frame->RecalcLayout();
    // The page the operator left: the strip's item, and the tab of the pane it shows.
    frame->SelectMainMenuPage(layout.firstPage);
    frame->ShowMainMenuPage(layout.firstPage, layout.subPage);
    frame->GetNavigationHistory().AddHistoryObject(layout.firstPage, layout.subPage);
    // The home page over it, unless the operator switched it off (or the console is OEM).
    OpenHomePageAtStartUp(app, frame->m_hWnd);
    frame->UpdateWindow();
}

void CMainFrameHost::SetTitle(const std::string& title) {
    CHqMainFrame* frame = GetFrame();
    if (frame == nullptr) return;
    frame->CFrameWnd::SetTitle(title.c_str());
    // The caption keeps WM_SETTEXT from changing the window text; the title goes past it, so
    // the desktop's task list names the window too.
    ::DefWindowProc(frame->m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
    if (CDSTitleBar* bar = frame->GetCaption().GetTitleBar()) bar->SetTitle(title, TRUE);
}

void CMainFrameHost::CloseMainFrame() {
    if (CHqMainFrame* frame = GetFrame()) frame->SendMessage(WM_CLOSE);
}

CMainFrameHost& InstallMainFrameHost() {
    static CMainFrameHost host;
    SetFrameHost(&host);
    return host;
}

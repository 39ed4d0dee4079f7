// Frame windows: CFrameWnd (a top-level or child frame that lays out its control bars and one
// pane), and the multiple-document frames CMDIFrameWnd (a frame whose pane is an MDIClient
// window) and CMDIChildWnd (a frame living in that client).
//
// Layout. A frame's client area holds control bars (children with ids in the control-bar range
// that answer WM_SIZEPARENT) and one pane, the child with id AFX_IDW_PANE_FIRST, which gets what
// the bars leave (CWnd::RepositionBars). RecalcLayout lays out at once; DelayRecalcLayout only
// marks the frame, and the thread's idle processing (WM_IDLEUPDATECMDUI) lays it out once.
// WM_SIZE lays out at once. A layout never runs inside another layout of the same frame.
//
// Commands. A frame offers a command to its active view, then to itself, then to the
// application object; an MDI frame offers it to its active child frame first. Menu pop-ups
// are updated through ON_UPDATE_COMMAND_UI handlers on that same route when they open.
//
// Lifetime. Frames are created with new: after its window's last message a frame deletes itself
// (PostNcDestroy). When the application's main window is a frame that goes, the thread's message
// loop is asked to end (WM_QUIT) and the main-window pointer is cleared.
#pragma once

#include "platform/bar_styles.h"
#include "platform/collections.h"
#include "platform/mdi.h"
#include "platform/wnd.h"

class CView;
class CControlBar;
class CDockBar;
class CDockState;
class CMiniDockFrameWnd;
class CDocument;  // documents are not part of this framework: always null
class CMDIChildWnd;

// ---- Ids and private messages of the frame framework --------------------------------------------
constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
// Window-menu ids of MDI children.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
// The text a frame shows while no command is highlighted ("Ready").
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// Asks a control bar for its place: lParam is an AFX_SIZEPARENTPARAMS*. The bar takes its share
// from `rect` (and, unless hDWP is null, moves itself there with DeferWindowPos).
constexpr UINT WM_SIZEPARENT = 0x0361;
// wParam a string id (0: use lParam, a text) for the frame's message line; returns the old id.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// Sent by the idle processing to frames and their descendants; wParam TRUE: disable elements
// whose command has no handler.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
// Sent by InitialUpdateFrame to the frame's descendants; views answer with OnInitialUpdate.
constexpr UINT WM_INITIALUPDATE = 0x0364;
// A child asks its frame for a layout later (DelayRecalcLayout).
constexpr UINT WM_RECALCPARENT = 0x0368;
// Puts the idle message back on the message line.
constexpr UINT WM_POPMESSAGESTRING = 0x0375;

struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;       // null while only asking (reposQuery)
    RECT rect;       // the part of the parent's client area still free
    SIZE sizeTotal;  // what the bars took, summed per direction
    BOOL bStretch;   // bars stretch across the whole free length
};

// Frame styles (in the style word of LoadFrame / Create; not window style bits).
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
constexpr DWORD FWS_SNAPTOBARS = 0x00002000;

// What a frame needs to make its pane. Without a document framework only the view class and
// the frame matter.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;  // a CView class declared DECLARE_DYNCREATE
    CDocument* m_pCurrentDoc = nullptr;
    void* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    class CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // Let the window system choose the place and size.
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // Menu items without an update handler and without a command handler are disabled.
    BOOL m_bAutoMenuEnable = TRUE;
    // Translated by PreTranslateMessage; loaded by LoadFrame, destroyed with the frame when it
    // loaded them.
    HACCEL m_hAccelTable = nullptr;
    // The frame's menu (the bar Create or LoadFrame attached). Destroyed with the frame, also
    // when it is no longer the bar then.
    HMENU m_hMenuDefault = nullptr;
    CString m_strTitle;
    UINT m_nIDHelp = 0;
    BOOL m_bInRecalcLayout = FALSE;
    // Border space kept free around the pane (RepositionBars' reposExtra).
    CRect m_rectBorder;
    // The class floated control bars are put into (a CMiniDockFrameWnd class); EnableDocking
    // names CMiniDockFrameWnd when none is set.
    CRuntimeClass* m_pFloatingFrameClass = nullptr;
    // The frame's control bars (CControlBar*), in the order they were created; bars add and
    // remove themselves.
    CPtrList m_listControlBars;

    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    UINT m_nIdleFlags = 0;

    // ---- Creation -------------------------------------------------------------------------------
    // A frame window of the framework's frame class. lpszMenuName names a menu resource that
    // becomes the menu bar of a top-level frame (a name that cannot be loaded fails the
    // creation); with a context the pane is created from it (OnCreateClient).
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Creates the frame from resource nIDResource: its title is the string's text before the
    // first '\n', its icon (announced with WM_SETICON, both sizes), accelerator table and menu
    // bar come from the resources of that id when they exist. FALSE (and the frame deleted, as
    // after any failed creation) when the window cannot be created.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Makes the pane (a view of the context's class) with the given id; null when it cannot.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // ---- Layout ---------------------------------------------------------------------------------
    // Lays the bars and the pane out now. (bNotify is kept for callers: with no embedded objects
    // there is nobody else to tell, and the layout is the same either way.)
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Marks the frame for one layout at the next idle time.
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    // Shows the frame (nCmdShow -1: SW_SHOW, or as it is when already visible), brings it to the
    // top and, for a child frame, activates it within its parent.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Sends WM_INITIALUPDATE to the descendants (views answer with OnInitialUpdate), makes the
    // first view active when none is, and shows the frame when bMakeVisible.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible = TRUE);

    // ---- Docking --------------------------------------------------------------------------------
    // Makes a CDockBar for each side in dwDockStyle (CBRS_ALIGN_* bits; top, bottom, left, right
    // in that order) that has none yet, and names CMiniDockFrameWnd the floating-frame class
    // when none is named.
    void EnableDocking(DWORD dwDockStyle);
    // Docks the bar in the dock bar with id nDockBarID (0: the first side, in the order top,
    // bottom, left, right, the bar allows), or in pDockBar. lpRect (screen) places it: it joins
    // the row under the rectangle's midpoint; without one it opens a new row. The frame lays out
    // later (DelayRecalcLayout).
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Puts the bar back at its placeholder in that dock bar (or at lpRect).
    void ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Floats the bar with its frame's top-left corner at point (screen). dwStyle's alignment
    // gives the orientation: CBRS_ALIGN_LEFT or CBRS_ALIGN_RIGHT float it vertically.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // Shows or hides the bar, now (the layout runs at once) or with bDelay at the next idle
    // layout. A floating bar's mini frame follows its bars.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The frame's bar with that control id (docked, floating or neither); null when none.
    CControlBar* GetControlBar(UINT nID);
    // The CBRS_ALIGN_* side whose dock bar (allowed by dwDockStyle) meets rect (screen), with
    // that dock bar in *ppDockBar; 0 when none.
    DWORD CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar = nullptr);
    // A new floating frame of m_pFloatingFrameClass for a bar of style dwStyle; null when it
    // cannot be made.
    CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
    // The docking layout of every bar with a drag context, and every dock bar's rows.
    void GetDockState(CDockState& state) const;
    // Puts bars back as the state says (bars it names that the frame lacks are left out).
    void SetDockState(const CDockState& state);
    void LoadBarState(LPCSTR lpszProfileName);
    void SaveBarState(LPCSTR lpszProfileName) const;
    // Sends WM_FLOATSTATUS (FS_* flags) to the pop-ups this frame owns.
    void NotifyFloatingWindows(DWORD dwFlags);
    // Bars add and remove themselves here when their windows come and go.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

    // ---- Views ----------------------------------------------------------------------------------
    virtual CView* GetActiveView() const;
    // The previous view hears OnActivateView(FALSE ...), the new one OnActivateView(TRUE ...)
    // when bNotify.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // The frame whose view is in use: the active MDI child for an MDI frame, else this frame.
    virtual CFrameWnd* GetActiveFrame();

    // ---- Title and message line -----------------------------------------------------------------
    void SetTitle(LPCSTR lpszTitle);
    CString GetTitle() const;
    // Puts the title on the window (FWS_ADDTOTITLE frames; without a document the title alone).
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // The message-line text for a command id: its string resource up to the first '\n'.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    // What the message line would show now (status bars read it; none exists yet).
    const CString& GetMessageText() const { return m_strMessage; }
    UINT GetMessageId() const { return m_nIDTracking; }

    // ---- Routing --------------------------------------------------------------------------------
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Runs the idle work the frame was marked for (layout, title); called for WM_IDLEUPDATECMDUI.
    void OnIdleUpdateCmdUI();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    void OnNcDestroy() override;
    // Creates the pane from the context (nothing without one); FALSE fails the creation.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // The frame's WM_CREATE work; -1 fails the creation.
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // LoadFrame's resources of id nIDResource: the title (string up to the first '\n') and,
    // unless the frame has one already, the accelerator table.
    void LoadFrameResources(UINT nIDResource);
    // Gives the window the icon resource nIDResource (when there is one) through WM_SETICON.
    void LoadFrameIcon(UINT nIDResource);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnDestroy();
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecalcParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    BOOL OnNcActivate(BOOL bActive);
    // The keyboard indicators of a status bar (Caps Lock, Num Lock, Scroll Lock): enabled while
    // the key is toggled on.
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    void OnEnable(BOOL bEnable);

    CView* m_pViewActive = nullptr;
    CString m_strMessage;
    UINT m_nIDTracking = 0;
    BOOL m_bOwnsAccelTable = FALSE;
    HICON m_hIconLoaded = nullptr;  // LoadFrame's icon, destroyed with the frame object
    // The context of the creation under way, read by OnCreate.
    CCreateContext* m_pPendingContext = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend class CView;
};

// An MDI frame: its pane is the MDIClient window (m_hWndMDIClient) holding the child frames.
class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;
    ~CMDIFrameWnd() override;

    HWND m_hWndMDIClient = nullptr;

    // Creates the MDIClient (id AFX_IDW_PANE_FIRST, children's ids from AFX_IDM_FIRST_MDICHILD).
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, HMENU hWindowMenu);
    // The active child frame (and whether it is maximised); null when there is none.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDICascade(int nType);
    void MDITile();
    void MDITile(int nType);
    void MDIIconArrange();

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnNcDestroy() override;

private:
    CWnd m_wndClient;  // binds the client window so creation binding never picks it
};

// A child frame inside an MDI frame's client.
class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;
    ~CMDIChildWnd() override;

    // The menu of this child's resource id (LoadFrame), for an MDI frame that swaps its bar
    // with the active child; destroyed with the child object.
    HMENU m_hMenuShared = nullptr;

    // Creates the child through the parent MDI frame's client (the main window's when
    // pParentWnd is null). FALSE when there is no MDI frame or the window cannot be made.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW |
                                          FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    CMDIFrameWnd* GetMDIFrame() const;

    void ActivateFrame(int nCmdShow = -1) override;
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

namespace tarvex::mfc {

// The idle work of the calling thread's frames: WM_IDLEUPDATECMDUI (TRUE) to every top-level
// frame of the thread and to the main window, and to their descendants. Run by
// CWinThread::OnIdle.
void idle_update_frames();

}  // namespace tarvex::mfc

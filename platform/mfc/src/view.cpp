#include "platform/view.h"

#include "mfc_internal.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

namespace {

// The framework's view class: redrawn whole on resizing, window-coloured background.
LPCSTR view_class() {
    static const LPCSTR name = tarvex::mfc::register_framework_class(
        "TarvexView", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
        reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)));
    return name;
}

}  // namespace

CView::~CView() {
    // A view object going while its frame still points at it (its window outlived the map).
    if (m_hWnd != nullptr) {
        if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->m_pViewActive == this)
            frame->m_pViewActive = nullptr;
    }
}

BOOL CView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, void* pContext) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) cs.lpszClass = view_class();
    return TRUE;
}

void CView::PostNcDestroy() { delete this; }

int CView::OnCreate(LPCREATESTRUCT) {
    if (Default() == -1) return -1;
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() == nullptr)
        frame->SetActiveView(this, FALSE);
    return 0;
}

void CView::OnDestroy() {
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->m_pViewActive == this)
        frame->SetActiveView(nullptr, FALSE);
    Default();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd*, UINT, UINT) {
    // The parents decide first (an MDI child activates itself there).
    int answer = static_cast<int>(Default());
    if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT) return answer;
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() != this)
        frame->SetActiveView(this);
    return answer;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() { Invalidate(); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    if (!bActivate || pActivateView != this || m_hWnd == nullptr) return;
    // The view takes the focus when its top-level window is the active one.
    HWND top = ::GetAncestor(m_hWnd, GA_ROOT);
    if (top != nullptr && ::GetActiveWindow() == top) SetFocus();
}

#include "skin/controls/ds_list_box_wnd.h"

#include <algorithm>
#include <vector>

#include "platform/list_controls.h"

IMPLEMENT_DYNAMIC(CDSListBoxWnd, CDSPopUpWnd)

BEGIN_MESSAGE_MAP(CDSListBoxWnd, CDSPopUpWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

thread_local int t_depth = 0;
thread_local std::vector<std::unique_ptr<CDSListBoxWnd>>* t_graveyard = nullptr;

}  // namespace

CDSListBoxWnd::Scope::Scope() { ++t_depth; }

CDSListBoxWnd::Scope::~Scope() {
    if (--t_depth > 0 || t_graveyard == nullptr) return;
    // Freeing may run handlers again (a window's last messages): take the list first.
    std::unique_ptr<std::vector<std::unique_ptr<CDSListBoxWnd>>> dead(t_graveyard);
    t_graveyard = nullptr;
    ++t_depth;
    dead->clear();
    --t_depth;
}

void CDSListBoxWnd::DeleteLater(std::unique_ptr<CDSListBoxWnd> dropDown) {
    if (dropDown == nullptr) return;
    if (dropDown->m_hWnd != nullptr) dropDown->DestroyWindow();
    if (t_depth == 0) return;  // freed here
    if (t_graveyard == nullptr) t_graveyard = new std::vector<std::unique_ptr<CDSListBoxWnd>>;
    t_graveyard->push_back(std::move(dropDown));
}

LRESULT CDSListBoxWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    Scope scope;
    return CDSPopUpWnd::WindowProc(message, wParam, lParam);
}

CDSListBoxWnd::CDSListBoxWnd(bool closeOnLostFocus) : m_bCloseOnLostFocus(closeOnLostFocus) {}

CDSListBoxWnd::~CDSListBoxWnd() = default;

int CDSListBoxWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    if (m_pList == nullptr) {
        auto list = std::make_unique<CDSCBListBox>();
        if (!list->Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, client, this, kListId)) return -1;
        m_pList = std::move(list);
    }
    m_button.Create(m_strButtonText.c_str(), WS_CHILD, client, this, kButtonId);
    return 0;
}

void CDSListBoxWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    LayoutDropDown();
}

void CDSListBoxWnd::SetButtonText(const char* text) {
    m_strButtonText = text ? text : "";
    if (m_hWnd != nullptr) LayoutDropDown();
}

int CDSListBoxWnd::GetDropHeight() const {
    const long long items = m_pList ? m_pList->GetTotalHeight() : 0;
    return static_cast<int>(std::min<long long>(items + (m_bShowButton ? 24 : 4), kMaxDropHeight));
}

void CDSListBoxWnd::LayoutDropDown() {
    if (m_hWnd == nullptr || m_pList == nullptr || m_pList->m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    m_pList->SetWindowPos(nullptr, 0, 0, w, std::max(0, m_bShowButton ? h - kButtonRowHeight : h),
                          SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_bShowButton) {
        m_pList->OnImagesChanged();
        return;
    }
    CDSScrollBar& bar = m_pList->VertBar();
    if (m_pList->GetTotalHeight() > h - kButtonRowHeight && bar.m_hWnd != nullptr) {
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        m_pList->GetCount(),
                        static_cast<UINT>(m_pList->GetVisibleCount()),
                        m_pList->GetTopIndex(),
                        0};
        bar.SetScrollInfo(info, IsWindowVisible());
        bar.ShowWindow(SW_SHOW);
        bar.SetWindowPos(nullptr, 0, 2, w, std::max(0, h - 22), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_button.m_hWnd != nullptr) {
        m_button.SetWindowPos(nullptr, 0, h - kButtonRowHeight, w, kButtonRowHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
        m_button.SetWindowText(m_strButtonText.c_str());
        m_button.ShowWindow(SW_SHOW);
    }
}

BOOL CDSListBoxWnd::OnMouseWheel(UINT flags, short delta, CPoint point) {
    if (m_pList != nullptr && m_pList->m_hWnd != nullptr) m_pList->SetWheel(delta);
    return CWnd::OnMouseWheel(flags, delta, point);
}

void CDSListBoxWnd::OnKillFocus(CWnd* newWnd) {
    CWnd::OnKillFocus(newWnd);
    if (m_bCloseOnLostFocus && !m_bKeepOpen) ClosePopUp(FALSE);
}

void CDSListBoxWnd::OnDestroy() {
    CWnd::OnDestroy();
    // The list's object goes with this one: its own handlers may still be on the stack.
    if (m_pList != nullptr && m_pList->m_hWnd != nullptr) m_pList->DestroyWindow();
}

BOOL CDSListBoxWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    HWND self = m_hWnd;
    if (LOWORD(wParam) == kButtonId) {
        if (m_hNotifyWnd != nullptr)
            ::SendMessage(m_hNotifyWnd, WM_COMMAND, MAKEWPARAM(kButtonId, kButtonRowClicked),
                          reinterpret_cast<LPARAM>(m_hWnd));
        return TRUE;
    }
    if (m_pList != nullptr && reinterpret_cast<HWND>(lParam) == m_pList->m_hWnd &&
        LOWORD(wParam) == kListId) {
        switch (HIWORD(wParam)) {
            case LBN_SELCHANGE:
                ClosePopUp(TRUE);
                break;
            case LBN_SELCANCEL:
                ClosePopUp(FALSE);
                break;
            case CDSCBListBox::kHighlightChanged:
                NotifyOwner(kHighlightChanged);
                break;
            default:
                break;
        }
        // The owner's handlers may have destroyed the drop-down with its combo.
        if (!Alive(self)) return TRUE;
    }
    return CDSPopUpWnd::OnCommand(wParam, lParam);
}

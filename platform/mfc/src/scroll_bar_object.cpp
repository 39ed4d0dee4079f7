#include "platform/scroll_bar_object.h"

#include <memory>
#include <unordered_map>

#include "platform/common_controls.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_SCROLLBAR, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const { return static_cast<int>(SendMessage(SBM_GETPOS)); }

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
    return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
}

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
    // The message writes through both addresses, so it gets locals; this lets the caller pass null
    // for a bound it does not need.
    int lo = 0, hi = 0;
    SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    if (lpMinPos) *lpMinPos = lo;
    if (lpMaxPos) *lpMaxPos = hi;
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
    SendMessage(bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) const {
    if (lpScrollInfo == nullptr) return FALSE;
    // The size and mask are filled in here, so the caller need not prepare the structure. Members
    // not named in nMask are not retrieved.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return static_cast<BOOL>(
        SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    if (lpScrollInfo == nullptr || m_hWnd == nullptr) return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    SendMessage(SBM_SETSCROLLINFO, static_cast<WPARAM>(bRedraw),
                reinterpret_cast<LPARAM>(lpScrollInfo));
    // TRUE means only that the message was sent. Its own result is the thumb position, which can
    // be 0 and so cannot serve as a success flag.
    return TRUE;
}

int CScrollBar::GetScrollLimit() const {
    SCROLLINFO info{};
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE)) return 0;
    int page = static_cast<int>(info.nPage);
    // With a proportional thumb the last reachable position lies before nMax: nMax 99 and a page
    // of 10 give 90. Without a page the limit is nMax itself.
    return page > 0 ? info.nMax - page + 1 : info.nMax;
}

void CScrollBar::ShowScrollBar(BOOL bShow) { ::ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE); }

BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) {
    return static_cast<BOOL>(SendMessage(SBM_ENABLE_ARROWS, nArrowFlags));
}

namespace {

// Temporary scroll-bar objects of this thread, for controls without an object of their own.
thread_local std::unordered_map<HWND, std::unique_ptr<CScrollBar>> t_temporary_bars;

}  // namespace

namespace tarvex::mfc {

CScrollBar* scroll_bar_argument(HWND control) {
    if (control == nullptr) return nullptr;
    if (CWnd* bound = CWnd::FromHandlePermanent(control)) {
        // The control's own object, whatever its class (a trackbar.s object, a derived scroll bar):
        // handlers compare it with their members or use its CWnd side.
        return reinterpret_cast<CScrollBar*>(bound);
    }
    // The lookup inserts an empty slot for a new handle, and later calls with that handle get the
    // same object back.
    auto& slot = t_temporary_bars[control];
    if (!slot) {
        slot = std::make_unique<CScrollBar>();
        slot->m_hWnd = control;
    }
    return slot.get();
}

void delete_temporary_scroll_bars() {
    // The handles are cleared before the objects are destroyed, so that no destructor can act on a
    // control that the object merely borrowed.
    for (auto& [hwnd, bar] : t_temporary_bars) bar->m_hWnd = nullptr;
    t_temporary_bars.clear();
}

}  // namespace tarvex::mfc

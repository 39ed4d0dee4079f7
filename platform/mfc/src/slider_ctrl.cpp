// CSliderCtrl.
#include "platform/slider_ctrl.h"

#include "control_classes_internal.h"
#include "platform/image_list_object.h"

using tarvex::mfc::controls::AsInt;
using tarvex::mfc::controls::HandleOf;

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, TRACKBAR_CLASS, nullptr, dwStyle, rect,
                                                pParentWnd, nID);
}

int CSliderCtrl::GetRangeMin() const { return AsInt(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return AsInt(SendMessage(TBM_GETRANGEMAX)); }
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), static_cast<LPARAM>(nMin));
}
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), static_cast<LPARAM>(nMax));
}
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    // The first change is made without a redraw, so the control is not painted with the new
    // minimum and the old maximum. Only the second message passes on the caller's choice.
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
}
int CSliderCtrl::GetPos() const { return AsInt(SendMessage(TBM_GETPOS)); }
// The TRUE makes the trackbar move its thumb on screen to the new position, not just store it.
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, static_cast<LPARAM>(nPos)); }
int CSliderCtrl::GetLineSize() const { return AsInt(SendMessage(TBM_GETLINESIZE)); }
// Returns the previous line size, which a caller can keep to restore later.
int CSliderCtrl::SetLineSize(int nSize) {
    return AsInt(SendMessage(TBM_SETLINESIZE, 0, static_cast<LPARAM>(nSize)));
}
int CSliderCtrl::GetPageSize() const { return AsInt(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetPageSize(int nSize) {
    return AsInt(SendMessage(TBM_SETPAGESIZE, 0, static_cast<LPARAM>(nSize)));
}

UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(SendMessage(TBM_GETNUMTICS)); }
// The array belongs to the trackbar and must not be freed. It leaves out the first and last tick
// marks, which GetNumTics does count: a count of 5 means 3 entries here. The pointer may be null,
// and changing the ticks can make its contents outdated.
DWORD* CSliderCtrl::GetTicArray() const {
    return reinterpret_cast<DWORD*>(SendMessage(TBM_GETPTICS));
}
// Takes an index into the same array as GetTicArray, so index 0 is the first tick after the one at
// the minimum. The result is a slider position, or -1 for an index that does not exist.
int CSliderCtrl::GetTic(int nTic) const {
    return AsInt(SendMessage(TBM_GETTIC, static_cast<WPARAM>(nTic)));
}
// Uses the same index as GetTic but returns the place of the tick in client coordinates, not a
// slider value.
int CSliderCtrl::GetTicPos(int nTic) const {
    return AsInt(SendMessage(TBM_GETTICPOS, static_cast<WPARAM>(nTic)));
}
// Here nTic is a slider position, not an index as in GetTic. A position outside the range is
// refused with FALSE.
BOOL CSliderCtrl::SetTic(int nTic) {
    return SendMessage(TBM_SETTIC, 0, static_cast<LPARAM>(nTic)) != 0;
}
// Has an effect only on a trackbar with the TBS_AUTOTICKS style. A frequency of 2 on a range of 0
// to 10 puts ticks at 0, 2, 4, 6, 8 and 10.
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
// The ticks at the two ends of the range stay.
void CSliderCtrl::ClearTics(BOOL bRedraw) {
    SendMessage(TBM_CLEARTICS, static_cast<WPARAM>(bRedraw));
}

void CSliderCtrl::GetSelection(int& nMin, int& nMax) const {
    nMin = AsInt(SendMessage(TBM_GETSELSTART));
    nMax = AsInt(SendMessage(TBM_GETSELEND));
}
void CSliderCtrl::SetSelection(int nMin, int nMax) {
    // The start is set without a redraw and the end with one, so the control repaints once, with
    // both ends in place. The selection range needs the TBS_ENABLESELRANGE style.
    SendMessage(TBM_SETSELSTART, FALSE, static_cast<LPARAM>(nMin));
    SendMessage(TBM_SETSELEND, TRUE, static_cast<LPARAM>(nMax));
}
void CSliderCtrl::ClearSel(BOOL bRedraw) {
    SendMessage(TBM_CLEARSEL, static_cast<WPARAM>(bRedraw));
}

// A nonzero fLocation places the buddy left of a horizontal trackbar or above a vertical one; zero
// means right or below. The result stands for the window that held this place before.
CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation) {
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(TBM_SETBUDDY, static_cast<WPARAM>(fLocation),
                                           reinterpret_cast<LPARAM>(HandleOf(pWndBuddy)))));
}
CWnd* CSliderCtrl::GetBuddy(BOOL fLocation) const {
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(TBM_GETBUDDY, static_cast<WPARAM>(fLocation))));
}

void CSliderCtrl::GetChannelRect(LPRECT lprc) const {
    if (lprc != nullptr) SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
}
void CSliderCtrl::GetThumbRect(LPRECT lprc) const {
    if (lprc != nullptr) SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc));
}
int CSliderCtrl::GetThumbLength() const { return AsInt(SendMessage(TBM_GETTHUMBLENGTH)); }
// Takes effect only on a trackbar with the TBS_FIXEDLENGTH style.
void CSliderCtrl::SetThumbLength(int nLength) {
    SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(nLength));
}

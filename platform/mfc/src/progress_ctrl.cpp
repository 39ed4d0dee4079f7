// CProgressCtrl.
#include "platform/progress_ctrl.h"

#include "control_classes_internal.h"
#include "platform/image_list_object.h"

using tarvex::mfc::controls::AsInt;
using tarvex::mfc::controls::PackPair;

// The methods below turn typed calls into PBM_* messages; range, position and colours are held by
// the control, not by this object.
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, PROGRESS_CLASS, nullptr, dwStyle, rect,
                                                pParentWnd, nID);
}

// Both limits share one LPARAM as 16-bit halves; wider ranges need SetRange32.
void CProgressCtrl::SetRange(short nLower, short nUpper) {
    SendMessage(PBM_SETRANGE, 0, PackPair(nLower, nUpper));
}
void CProgressCtrl::SetRange32(int nLower, int nUpper) {
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    // Starts at zero so the outputs are defined even if the control does not fill the structure.
    PBRANGE range{0, 0};
    // TRUE just selects which limit comes back as the message result, which is ignored; both are
    // read from the structure.
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}
int CProgressCtrl::GetPos() const { return AsInt(SendMessage(PBM_GETPOS)); }
int CProgressCtrl::SetPos(int nPos) {
    // A negative position is sign-extended to WPARAM, so its low 32 bits still read as the same
    // int. The result is the position before the change.
    return AsInt(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos)));
}
// Moves relative to the current position and returns the previous one.
int CProgressCtrl::OffsetPos(int nPos) {
    return AsInt(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos)));
}
// Sets the increment StepIt uses and returns the old one.
int CProgressCtrl::SetStep(int nStep) {
    return AsInt(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep)));
}
int CProgressCtrl::StepIt() { return AsInt(SendMessage(PBM_STEPIT)); }
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) {
    // The colour travels in LPARAM, with WPARAM unused; the previous colour comes back.
    return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar)));
}
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) {
    return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(clrNew)));
}
BOOL CProgressCtrl::SetMarquee(BOOL fMarqueeMode, int nInterval) {
    // The interval is the time between animation steps in milliseconds.
    return SendMessage(PBM_SETMARQUEE, static_cast<WPARAM>(fMarqueeMode),
                       static_cast<LPARAM>(nInterval)) != 0;
}
int CProgressCtrl::SetState(int iState) {
    return AsInt(SendMessage(PBM_SETSTATE, static_cast<WPARAM>(iState)));
}
int CProgressCtrl::GetState() const { return AsInt(SendMessage(PBM_GETSTATE)); }
int CProgressCtrl::GetStep() const { return AsInt(SendMessage(PBM_GETSTEP)); }
COLORREF CProgressCtrl::GetBarColor() const {
    return static_cast<COLORREF>(SendMessage(PBM_GETBARCOLOR));
}
COLORREF CProgressCtrl::GetBkColor() const {
    return static_cast<COLORREF>(SendMessage(PBM_GETBKCOLOR));
}

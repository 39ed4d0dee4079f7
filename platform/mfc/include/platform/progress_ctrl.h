// CProgressCtrl: the framework's window object over the progress bar control (see
// platform/control_classes.h for what all the control classes share).
#pragma once

#include "platform/common_controls.h"
#include "platform/wnd.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    // Each returns the previous position.
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    // The previous step.
    int SetStep(int nStep);
    int StepIt();
    // Each returns the previous colour (CLR_DEFAULT when none was set).
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrNew);
    COLORREF GetBarColor() const;
    COLORREF GetBkColor() const;
    int GetStep() const;
    // Runs or stops the travelling block of a PBS_MARQUEE bar (nInterval milliseconds per step).
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval);
    // PBST_NORMAL, PBST_ERROR or PBST_PAUSED; the previous state (0 for anything else, refused).
    int SetState(int iState);
    int GetState() const;
};

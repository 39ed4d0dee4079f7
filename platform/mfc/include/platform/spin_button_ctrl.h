// CSpinButtonCtrl: the framework's window object over the spin button control (see
// platform/control_classes.h for what all the control classes share).
#pragma once

#include "platform/common_controls.h"
#include "platform/wnd.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // 16-bit range, packed: lower in the high word, upper in the low word.
    void SetRange(short nLower, short nUpper);
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void SetRange32(int nLower, int nUpper);
    void GetRange32(int& lower, int& upper) const;
    // The previous position.
    int SetPos(int nPos);
    // The position in the low word; the high word is non-zero when the buddy's text is not a
    // valid position.
    int GetPos() const;
    int SetPos32(int nPos);
    int GetPos32(BOOL* lpbError = nullptr) const;
    // The previous buddy.
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // 10 or 16; the previous base, or 0 for any other value.
    int SetBase(int nBase);
    UINT GetBase() const;
    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    // Copies at most nAccel steps; the number of steps the control has.
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
};

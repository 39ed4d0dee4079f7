// CDSSpinButtonCtrl: the up-down control: two arrow buttons from skin images (stacked, or side by
// side with UDS_HORZ) that step an integer position by one, repeat while held (500 ms delay,
// then every 50 ms) and report every step to the buddy window (UDN_DELTAPOS before, the scroll
// message after). Without a buddy it steps silently.
#pragma once

#include "skin/controls/ds_control.h"
#include "skin/render/ds_back_buffer.h"

class CDSSpinButtonCtrl : public CDSControl {
    DECLARE_DYNAMIC(CDSSpinButtonCtrl)
public:
    static constexpr UINT_PTR kDelayTimer = 102;
    static constexpr UINT_PTR kRepeatTimer = 103;

    CDSSpinButtonCtrl() = default;
    ~CDSSpinButtonCtrl() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AttachControl(CWnd* source, int ownerValue) override;
    void AdaptStyles() override;
    int InitControl() override;
    void OnImagesChanged() override;

    int GetArrowState(int arrow) const { return m_nArrowState[arrow]; }
    RECT GetArrowRect(int arrow) const { return m_rcArrow[arrow]; }

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    CWnd* m_pBuddy = nullptr;
    int m_nPos = 0;
    int m_nMin = 0, m_nMax = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    bool Horizontal() const;
    int ArrowAt(CPoint point) const;
    void Step(int arrow);
    void RepaintNow();
    void Paint(HDC dc);
    void StopTimers();

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    RECT m_rcArrow[2] = {};
    int m_nArrowState[2] = {0, 0};
    int m_nHotArrow = -1;
    int m_bTracking = 0;
    UINT_PTR m_nDelayTimer = 0, m_nRepeatTimer = 0;
    CDSBackBuffer m_buffer;
};

// CDSSliderCtrl: the track bar: a channel image and a thumb image the user drags or moves by
// clicking into the channel. Range and position are floating point; every change the user makes
// is reported to the parent as WM_HSCROLL (SB_THUMBPOSITION), also for a vertical slider. No
// keys, no wheel.
#pragma once

#include "skin/controls/ds_control.h"
#include "skin/render/ds_back_buffer.h"

class CDSSliderCtrl : public CDSControl {
    DECLARE_DYNAMIC(CDSSliderCtrl)
public:
    CDSSliderCtrl() = default;
    ~CDSSliderCtrl() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AttachControl(CWnd* source, int ownerValue) override;
    void AdaptStyles() override;
    int InitControl() override;
    void OnImagesChanged() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetPos(double pos);
    RECT ThumbRect() const;
    RECT ChannelRect() const { return m_rcChannel; }

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    double m_dMax = 0, m_dMin = 0, m_dPos = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    bool Vertical() const;
    double FreeLength() const;
    void Notify();
    void RepaintNow();
    void Paint(HDC dc);

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseLeave();
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    RECT m_rcThumbAtMin{};
    RECT m_rcChannel{};
    double m_dLineSize = 0, m_dPageSize = 0;
    int m_bDragging = 0;
    POINT m_ptDragStart{0, 0};
    double m_dDragStartPos = 0;
    int m_bHot = 0;
    int m_bTracking = 0;
    CDSBackBuffer m_buffer;
};

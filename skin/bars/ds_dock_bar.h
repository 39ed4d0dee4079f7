// CDSDockBar: the skinned dock bar along one side of a frame. Its rows are laid out edge to
// edge with no borders between bars or rows, it fills its client area with the frame's back
// colour and has no non-client area.
#pragma once

#include "platform/dock_bar.h"
#include "skin/render/ds_back_buffer.h"

class CDSDockBar : public CDockBar {
    DECLARE_DYNAMIC(CDSDockBar)
public:
    CDSDockBar();
    ~CDSDockBar() override;

    // The row layout: bars one after the other from the row's start, pulled back when they run
    // past the end (never in front of the bar before them), a new row for a bar that starts at
    // or beyond the end; rows one below the other by their widest bar.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void DrawBorders(CDC* pDC, CRect& rect) override;

    CDSBackBuffer m_pixels;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// CDSStatic: a text label drawn into a pixel buffer in the skin's small font. Taken-over statics
// are drawn left-aligned (their alignment bits are rewritten); style 0x2000 draws over the
// parent's background.
#pragma once

#include "skin/controls/ds_control.h"
#include "skin/render/ds_back_buffer.h"

class CDSStatic : public CDSControl {
    DECLARE_DYNAMIC(CDSStatic)
public:
    CDSStatic();
    ~CDSStatic() override;

    virtual BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AttachControl(CWnd* source, int ownerValue) override;
    void AdaptStyles() override;
    int InitControl() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc);

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::uint32_t m_clrText = 0;
    std::uint32_t m_clrBack = 0;
    int m_bHasText = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RewriteStyle();

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

    CDSBackBuffer m_buffer;
};

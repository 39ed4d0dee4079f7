#include "skin/bars/ds_child_wnd.h"

IMPLEMENT_DYNAMIC(CDSChildWnd, CWnd)

BEGIN_MESSAGE_MAP(CDSChildWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

void CDSChildWnd::GetHeightRange(int& minimum, int& maximum) const {
    minimum = m_nMinHeight;
    maximum = m_nMaxHeight;
}

void CDSChildWnd::GetWidthRange(int& minimum, int& maximum) const {
    minimum = m_nMinWidth;
    maximum = m_nMaxWidth;
}

void CDSChildWnd::SetHeightRange(int minimum, int maximum) {
    m_nMinHeight = minimum == -1 ? 0 : minimum;
    m_nMaxHeight = maximum == -1 ? kMaxExtent : maximum;
}

void CDSChildWnd::SetWidthRange(int minimum, int maximum) {
    m_nMinWidth = minimum == -1 ? 0 : minimum;
    m_nMaxWidth = maximum == -1 ? kMaxExtent : maximum;
}

void CDSChildWnd::SetResizable(int resizable) { m_nResizable = resizable; }

int CDSChildWnd::IsResizable() const { return m_nResizable; }

int CDSChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    return 0;
}

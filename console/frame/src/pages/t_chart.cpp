#include "console/frame/t_chart.h"

#include "platform/window.h"

IMPLEMENT_DYNAMIC(CTChart, CWnd)

CTChart::CTChart() = default;

CTChart::~CTChart() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CTChart::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, UINT nID, void*) {
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) return FALSE;
    // Only the widget's own class makes a chart: a missing class must fail, never fall back to
    // some other window.
    WNDCLASS info{};
    if (!::GetClassInfo(nullptr, kChartWindowClass, &info)) return FALSE;
    return CreateEx(0, kChartWindowClass, lpszWindowName != nullptr ? lpszWindowName : "", dwStyle,
                    rect, pParentWnd, nID);
}

BOOL CreateChartControl(UINT id, CWnd* parent, CTChart* chart, const RECT& rect) {
    if (chart == nullptr) return FALSE;
    return chart->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// CTChart: the window wrapper of the console's chart widget, the control every chart of the
// console is drawn with. The widget is a window class of its own ("TarvexChart"), registered by
// the library that implements it; the wrapper only creates it (its methods and properties are
// reached by dispatch id through the widget's own interface). Until a library has registered the
// class, creation fails and both operations answer FALSE. User-interface thread only.
#pragma once

#include "platform/wnd.h"

// The chart widget's window class.
constexpr const char* kChartWindowClass = "TarvexChart";

class CTChart : public CWnd {
    DECLARE_DYNAMIC(CTChart)
public:
    CTChart();
    ~CTChart() override;

    // Creates the widget as child `id` of `parent` with the window name, style and rectangle
    // given; the class name and the context are not used (the widget's class is fixed). FALSE
    // when the widget's class is not registered or the window cannot be made.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;
};

// Creates the widget into `chart` as child `id` of `parent` at `rect`, with no window name and
// the style WS_CHILD | WS_VISIBLE. FALSE as for CTChart::Create, and for a null chart.
BOOL CreateChartControl(UINT id, CWnd* parent, CTChart* chart, const RECT& rect);

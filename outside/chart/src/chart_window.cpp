// The chart window: a short procedure handing each message to a handler named after it. Its
// state (a shared ChartHost) is made on WM_NCCREATE and let go on WM_NCDESTROY.
#include "chart/chart.h"

#include <memory>

#include "chart_host.h"
#include "platform/control_factory.h"
#include "platform/messages.h"

namespace chart {

namespace {

std::shared_ptr<ChartHost>* HostSlot(HWND hwnd) {
    return reinterpret_cast<std::shared_ptr<ChartHost>*>(GetWindowLongPtr(hwnd, 0));
}

// The window's host from WM_NCCREATE to WM_NCDESTROY; null outside it.
ChartHost* ChartStateFor(HWND hwnd, UINT msg, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* slot = new std::shared_ptr<ChartHost>(std::make_shared<ChartHost>());
        (*slot)->window = hwnd;
        if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
            cs != nullptr && cs->cx > 0 && cs->cy > 0) {
            (*slot)->width = cs->cx;
            (*slot)->height = cs->cy;
        }
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(slot));
    }
    std::shared_ptr<ChartHost>* slot = HostSlot(hwnd);
    if (slot == nullptr) return nullptr;
    if (msg == WM_NCDESTROY) {
        (*slot)->window = nullptr;
        (*slot)->picture.Release();
        SetWindowLongPtr(hwnd, 0, 0);
        delete slot;
        return nullptr;
    }
    return slot->get();
}

LRESULT OnPaint(HWND hwnd, ChartHost& host) {
    host.BeforePaint();
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    // Nothing of the window shows (a chart of a stack scrolled out of its panel): it is drawn
    // when it comes into view, not now.
    RECT shown{};
    if (GetClipBox(dc, &shown) == NULLREGION) {
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (!host.picture.Paint(host.model, dc, client.right - client.left,
                            client.bottom - client.top)) {
        host.model.UpdateDerived();
        DrawChart(host.model, dc, client);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT OnSize(HWND hwnd, ChartHost& host, LPARAM lp) {
    const int width = LOWORD(lp), height = HIWORD(lp);
    if (width > 0 && height > 0) {
        host.width = width;
        host.height = height;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// A zoom drag: only on charts with axes and zoom on.
LRESULT OnLButtonDown(HWND hwnd, ChartHost& host, LPARAM lp) {
    if (!host.model.zoomEnabled || !host.CurrentLayout().axes) return 0;
    host.dragging = true;
    host.dragFrom = POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    SetCapture(hwnd);
    return 0;
}

// Down and right by more than a few pixels zooms into the rectangle; up and left undoes every
// zoom; anything shorter is a click.
LRESULT OnLButtonUp(HWND hwnd, ChartHost& host, LPARAM lp) {
    if (!host.dragging) return 0;
    host.dragging = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    const POINT to{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    const POINT from = host.dragFrom;
    constexpr int kSlack = 4;
    if (to.x > from.x + kSlack && to.y > from.y + kSlack) {
        const ChartLayout layout = host.CurrentLayout();
        host.model.Zoom(ScreenToX(layout, from.x), ScreenToX(layout, to.x), ScreenToY(layout, to.y),
                        ScreenToY(layout, from.y));
        InvalidateRect(hwnd, nullptr, FALSE);
    } else if (to.x < from.x - kSlack && to.y < from.y - kSlack && host.model.zoomed) {
        host.model.UnZoom();
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT OnCaptureChanged(ChartHost& host) {
    host.dragging = false;
    return 0;
}

LRESULT OnGetControlDispatch(HWND hwnd, LPARAM lp) {
    auto* out = reinterpret_cast<std::shared_ptr<IDispatch>*>(lp);
    std::shared_ptr<ChartHost>* slot = HostSlot(hwnd);
    if (out == nullptr || slot == nullptr) return 0;
    *out = MakeChartDispatch(*slot);
    return 1;
}

LRESULT ChartWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ChartHost* host = ChartStateFor(hwnd, msg, lp);
    if (host == nullptr) return DefWindowProc(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return OnPaint(hwnd, *host);
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            return OnSize(hwnd, *host, lp);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(hwnd, *host, lp);
        case WM_LBUTTONUP:
            return OnLButtonUp(hwnd, *host, lp);
        case WM_CAPTURECHANGED:
            return OnCaptureChanged(*host);
        case WM_GETCONTROLDISPATCH:
            return OnGetControlDispatch(hwnd, lp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace

void ChartHost::Grew() const {
    if (window == nullptr || growing) return;
    growing = true;
    // The paint works out what changed; until then nothing of the window need be merged into
    // its update region (a tick drops points, adds some and moves the axis: three changes).
    RedrawWindow(window, nullptr, nullptr, RDW_INTERNALPAINT);
}

void ChartHost::BeforePaint() const {
    const bool grown = growing;
    const bool whole = invalidated;
    growing = false;
    invalidated = false;
    if (!grown || window == nullptr || (whole && WhollyInvalid())) return;
    RECT client{};
    RECT parts[2];
    const int n = GetClientRect(window, &client) ? picture.Damage(model, client.right - client.left,
                                                                  client.bottom - client.top, parts)
                                                 : -1;
    if (n < 0) {
        InvalidateRect(window, nullptr, FALSE);
        return;
    }
    if (n == 1) {
        InvalidateRect(window, &parts[0], FALSE);
    } else if (n == 2) {
        // Merged into the update region at once (the plot and the labels' rows of a moved axis).
        HRGN both = CreateRectRgnIndirect(&parts[0]);
        HRGN second = CreateRectRgnIndirect(&parts[1]);
        if (both != nullptr && second != nullptr &&
            CombineRgn(both, both, second, RGN_OR) != ERROR) {
            InvalidateRgn(window, both, FALSE);
        } else {
            InvalidateRect(window, &parts[0], FALSE);
            InvalidateRect(window, &parts[1], FALSE);
        }
        if (second != nullptr) DeleteObject(second);
        if (both != nullptr) DeleteObject(both);
    }
}

bool RegisterChartWindowClass() {
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = ChartWindowProc;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kChartWindowClassName;
        CLSID id{};
        return RegisterClass(&wc) != 0 && ClsidFromString(kChartClassId, &id) &&
               AfxRegisterControlClass(id, kChartWindowClassName);
    }();
    return registered;
}

namespace {

ChartHost* HostOf(HWND chart) {
    char name[32] = {};
    if (chart == nullptr || !IsWindow(chart) || GetClassName(chart, name, sizeof name) == 0 ||
        std::string(name) != kChartWindowClassName)
        return nullptr;
    std::shared_ptr<ChartHost>* slot = HostSlot(chart);
    return slot != nullptr ? slot->get() : nullptr;
}

}  // namespace

ChartModel* ChartModelOf(HWND chart) {
    ChartHost* host = HostOf(chart);
    return host != nullptr ? &host->model : nullptr;
}

ChartDrawings ChartDrawingsOf(HWND chart) {
    const ChartHost* host = HostOf(chart);
    if (host == nullptr) return ChartDrawings{};
    return ChartDrawings{host->picture.Drawings(), host->picture.ColumnDrawings(),
                         host->picture.Scrolls()};
}

}  // namespace chart

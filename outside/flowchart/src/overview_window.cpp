// The overview window: the chart's document scaled to fit, the chart's visible area framed;
// pressing and dragging in it scrolls the chart so the frame's centre follows the mouse.
// Automation: 1 Chart (the chart's automation object; empty detaches), 2 Enabled.
#include <algorithm>
#include <cmath>

#include "flow_chart_host.h"
#include "flowchart/flow_chart_paint.h"
#include "flowchart/flow_chart_window.h"
#include "platform/control_factory.h"
#include "platform/messages.h"

namespace flowchart {

std::shared_ptr<FlowChartHost> HostOfChartWindow(HWND window);

namespace {

struct OverviewState {
    HWND window = nullptr;
    std::weak_ptr<FlowChartHost> chart;
    std::shared_ptr<IDispatch> chartObject;
    bool enabled = true;
    bool dragging = false;

    // Document to overview pixels: scale and the document's corner.
    double Scale(const FlowChart& c) const {
        RECT client{};
        GetClientRect(window, &client);
        const RECT ext = c.DocExtents();
        const double sx = static_cast<double>(client.right) / (ext.right - ext.left);
        const double sy = static_cast<double>(client.bottom) / (ext.bottom - ext.top);
        return std::max(1e-4, std::min(sx, sy));
    }
    void Detach() {
        if (auto host = chart.lock()) std::erase(host->overviews, window);
        chart.reset();
        chartObject.reset();
    }
};

std::shared_ptr<OverviewState>* OverviewSlot(HWND hwnd) {
    return reinterpret_cast<std::shared_ptr<OverviewState>*>(GetWindowLongPtr(hwnd, 0));
}

OverviewState* OverviewStateFor(HWND hwnd, UINT msg) {
    if (msg == WM_NCCREATE) {
        auto* slot = new std::shared_ptr<OverviewState>(std::make_shared<OverviewState>());
        (*slot)->window = hwnd;
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(slot));
    }
    std::shared_ptr<OverviewState>* slot = OverviewSlot(hwnd);
    if (slot == nullptr) return nullptr;
    if (msg == WM_NCDESTROY) {
        (*slot)->Detach();
        (*slot)->window = nullptr;
        SetWindowLongPtr(hwnd, 0, 0);
        delete slot;
        return nullptr;
    }
    return slot->get();
}

class OverviewObject : public IDispatch {
public:
    explicit OverviewObject(std::shared_ptr<OverviewState> state) : state_(std::move(state)) {}
    HRESULT Invoke(DISPID id, WORD flags, std::span<const COleVariant> args,
                   COleVariant* result) override {
        if (id != 1 && id != 2) return DISP_E_MEMBERNOTFOUND;
        if (flags == DISPATCH_PROPERTYGET) {
            if (!args.empty()) return DISP_E_BADPARAMCOUNT;
            if (result != nullptr)
                *result =
                    id == 1 ? COleVariant(state_->chartObject) : COleVariant::Bool(state_->enabled);
            return S_OK;
        }
        if (flags != DISPATCH_PROPERTYPUT) return DISP_E_MEMBERNOTFOUND;
        if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
        if (id == 2) {
            LONG n = 0;
            if (!args[0].ToBool(&state_->enabled) && !args[0].ToLong(&n))
                return DISP_E_TYPEMISMATCH;
            if (args[0].vt() != VT_BOOL) state_->enabled = n != 0;
        } else {
            std::shared_ptr<IDispatch> object;
            if (!args[0].IsEmpty() && !args[0].ToDispatch(&object)) return DISP_E_TYPEMISMATCH;
            std::shared_ptr<FlowChartHost> host = HostOfDispatch(object);
            if (object && !host) return DISP_E_TYPEMISMATCH;
            state_->Detach();
            if (host) {
                state_->chart = host;
                state_->chartObject = object;
                host->overviews.push_back(state_->window);
            }
        }
        if (state_->window != nullptr) InvalidateRect(state_->window, nullptr, FALSE);
        return S_OK;
    }

private:
    std::shared_ptr<OverviewState> state_;
};

LRESULT OnOverviewPaint(HWND hwnd, OverviewState& state) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH grey = CreateSolidBrush(RGB(160, 160, 160));
    FillRect(dc, &client, grey);
    DeleteObject(grey);
    if (auto host = state.chart.lock()) {
        const FlowChart& c = host->chart;
        const double s = state.Scale(c);
        const RECT ext = c.DocExtents();
        const RECT area{0, 0, static_cast<LONG>(std::lround((ext.right - ext.left) * s)),
                        static_cast<LONG>(std::lround((ext.bottom - ext.top) * s))};
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        // The chart painter works in whole percents; the overview's scale is usually below 1.
        PaintChart(
            c, dc,
            ChartView{std::max(1, static_cast<int>(std::lround(s * 100))), ext.left, ext.top}, area,
            false);
        RestoreDC(dc, saved);
        const RECT view = c.ViewRect();
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(220, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, pen),
                oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, static_cast<int>(std::lround((view.left - ext.left) * s)),
                  static_cast<int>(std::lround((view.top - ext.top) * s)),
                  static_cast<int>(std::lround((view.right - ext.left) * s)) + 1,
                  static_cast<int>(std::lround((view.bottom - ext.top) * s)) + 1);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// Scrolls the chart so the visible area's centre is under an overview point.
void ScrollChartTo(OverviewState& state, LPARAM lp) {
    auto host = state.chart.lock();
    if (!host) return;
    FlowChart& c = host->chart;
    const double s = state.Scale(c);
    const RECT ext = c.DocExtents(), view = c.ViewRect();
    const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    const LONG cx = ext.left + static_cast<LONG>(std::lround(p.x / s));
    const LONG cy = ext.top + static_cast<LONG>(std::lround(p.y / s));
    c.SetScroll(cx - (view.right - view.left) / 2, cy - (view.bottom - view.top) / 2);
    host->Changed();
}

LRESULT OnOverviewLButtonDown(HWND hwnd, OverviewState& state, LPARAM lp) {
    if (!state.enabled || state.chart.expired()) return 0;
    state.dragging = true;
    SetCapture(hwnd);
    ScrollChartTo(state, lp);
    return 0;
}

LRESULT OnOverviewMouseMove(OverviewState& state, LPARAM lp) {
    if (state.dragging) ScrollChartTo(state, lp);
    return 0;
}

LRESULT OnOverviewLButtonUp(HWND hwnd, OverviewState& state) {
    state.dragging = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT OverviewWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    OverviewState* state = OverviewStateFor(hwnd, msg);
    if (state == nullptr) return DefWindowProc(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return OnOverviewPaint(hwnd, *state);
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
            return OnOverviewLButtonDown(hwnd, *state, lp);
        case WM_MOUSEMOVE:
            return OnOverviewMouseMove(*state, lp);
        case WM_LBUTTONUP:
            return OnOverviewLButtonUp(hwnd, *state);
        case WM_CAPTURECHANGED:
            state->dragging = false;
            return 0;
        case WM_GETCONTROLDISPATCH: {
            auto* out = reinterpret_cast<std::shared_ptr<IDispatch>*>(lp);
            if (out == nullptr) return 0;
            *out = std::make_shared<OverviewObject>(*OverviewSlot(hwnd));
            return 1;
        }
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace

bool RegisterOverviewClass() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = OverviewWindowProc;
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kOverviewClassName;
    CLSID id{};
    return RegisterClass(&wc) != 0 && ClsidFromString(kOverviewClassId, &id) &&
           AfxRegisterControlClass(id, kOverviewClassName);
}

}  // namespace flowchart

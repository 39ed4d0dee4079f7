/*
 * Draws pie charts in a hidden ActiveX control and saves them to a file. RenderPieChartImage makes
 * the control, has MakePie prepare the series, adds one slice per value and saves last, once all
 * slices are in. BuildFaultChart is the two-slice case that sets the fault share against the rest.
 * The control is driven through IDispatch by member number, so the numbers must fit the control
 * registered under the class id.
 */
#include "console/alerts/fault_charts.h"

#include "console/data/data_host.h"
#include "platform/control_factory.h"
#include "platform/ole_variant.h"
#include "platform/wnd.h"

namespace alerts {

namespace {

constexpr const char* kFaultChartClassId = "{FCB4B50A-E3F1-4174-BD18-54C3B3287258}";
constexpr UINT kFaultChartId = 10000;
constexpr int kFaultPieKind = 5;
constexpr int kFaultShareLabel = 33796;
constexpr int kFaultRestLabel = 34578;

constexpr COLORREF FaultRgb(int r, int g, int b) {
    // COLORREF keeps red in the lowest byte, so FaultRgb(30, 144, 255) gives 0xFF901E.
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

constexpr COLORREF kFaultSliceColours[18] = {
    FaultRgb(160, 110, 65), FaultRgb(64, 67, 165),   FaultRgb(75, 159, 131),
    FaultRgb(138, 83, 108), FaultRgb(170, 146, 64),  FaultRgb(57, 127, 211),
    FaultRgb(181, 123, 74), FaultRgb(73, 76, 184),   FaultRgb(85, 177, 148),
    FaultRgb(152, 97, 120), FaultRgb(189, 164, 70),  FaultRgb(30, 144, 255),
    FaultRgb(210, 105, 30), FaultRgb(112, 219, 147), FaultRgb(216, 191, 216),
    FaultRgb(0, 255, 255),  FaultRgb(255, 140, 0),   FaultRgb(0, 191, 255),
};

// One hidden chart control, destroyed with the object.
class FaultChartWindow {
public:
    // A constructor cannot return failure, so each early exit leaves m_root unattached and IsMade
    // reports it. WS_CHILD without WS_VISIBLE keeps the control off the screen.
    FaultChartWindow(int width, int height, HWND parent) {
        CLSID clsid{};
        if (!ClsidFromString(kFaultChartClassId, &clsid)) return;
        const RECT rect{0, 0, width, height};
        if (!m_window.CreateControl(clsid, nullptr, WS_CHILD, rect, CWnd::FromHandle(parent),
                                    kFaultChartId))
            return;
        m_root = COleDispatchDriver(AfxGetControlDispatch(m_window.m_hWnd));
    }
    ~FaultChartWindow() {
        // A null handle means that the control was never made. Otherwise the two calls must come
        // before DestroyWindow, while the control still exists to receive them.
        if (m_window.m_hWnd == nullptr) return;
        m_root.InvokeMethod(37, {});
        m_root.InvokeMethod(55, {});
        m_window.DestroyWindow();
    }
    // A copy would destroy the same window a second time, so copying is ruled out.
    FaultChartWindow(const FaultChartWindow&) = delete;
    FaultChartWindow& operator=(const FaultChartWindow&) = delete;

    bool IsMade() const { return m_root.IsAttached(); }
    COleDispatchDriver& Root() { return m_root; }
    // The pie series with the title and the fixed looks.
    COleDispatchDriver MakePie(const std::string& title, bool reportLook) {
        COleVariant index;
        m_root.InvokeMethod(28, {COleVariant(kFaultPieKind)}, &index);
        m_root.Get(22).Get(6).SetProperty(201, COleVariant(title));
        COleVariant object;
        std::shared_ptr<IDispatch> dispatch;
        // When the control hands out no object here, the caller receives an unattached driver in
        // place of the series.
        if (m_root.InvokeMethod(56, {COleVariant(0)}, &object) != S_OK ||
            !object.ToDispatch(&dispatch))
            return COleDispatchDriver();
        COleDispatchDriver series(dispatch);
        COleDispatchDriver marks = series.Get(14);
        marks.SetProperty(9, COleVariant::Bool(true));
        marks.SetProperty(501, COleVariant(50.0));
        marks.SetProperty(601, COleVariant(50.0));
        marks.Get(302).SetProperty(4, COleVariant(1));
        m_root.Get(1).SetProperty(30, COleVariant::Bool(false));
        if (reportLook) {
            m_root.Get(15).SetProperty(17, COleVariant::Bool(false));
            m_root.Get(1).Get(204).SetProperty(201, COleVariant(1));
        }
        return series;
    }
    bool Save(const std::string& path) {
        return m_root.Get(9).Get(13).InvokeMethod(13, {COleVariant(path)}) == S_OK;
    }

private:
    CWnd m_window;
    COleDispatchDriver m_root;
};

}  // namespace

COLORREF FaultSliceColour(int index) {
    if (index < 0) index = 0;
    // The 18 colours repeat, so slice 18 looks like slice 0 and slice 20 like slice 2. Negative
    // indexes were raised to 0 above, since % would keep their sign and read before the table.
    return kFaultSliceColours[index % 18];
}

bool RenderPieChartImage(const std::string& title, int width, int height,
                         const std::vector<std::string>& labels, const std::vector<double>& values,
                         const std::string& path, HWND parent, bool reportLook) {
    FaultChartWindow chart(width, height, parent);
    if (!chart.IsMade()) return false;
    COleDispatchDriver series = chart.MakePie(title, reportLook);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // There may be fewer labels than values, in which case the remaining slices get an empty
        // label; surplus labels are ignored.
        const std::string label = i < labels.size() ? labels[i] : std::string();
        series.InvokeMethod(46,
                            {COleVariant(values[i]), COleVariant(label),
                             COleVariant(static_cast<int>(FaultSliceColour(static_cast<int>(i))))});
    }
    return chart.Save(path);
}

int BuildFaultChart(const std::string& title, double total, const std::string& path,
                    double faultCount, HWND parent) {
    // With a total of 200 and a faultCount of 30 the share is 15, and the second slice gets 85. A
    // total of zero or less gives 0 and 100 instead of a division by zero.
    const double share = total > 0.0 ? 100.0 * faultCount / total : 0.0;
    CDataHost& host = GetDataHost();
    RenderPieChartImage(title, 300, 200,
                        {host.LoadText(kFaultShareLabel), host.LoadText(kFaultRestLabel)},
                        {share, 100.0 - share}, path, parent, false);
    return 1;
}

}  // namespace alerts

#include "console/reports/chart/tee_chart_output.h"

#include <ctime>
#include <list>
#include <utility>

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/pages/view/hq_multi_monitor_view.h"
#include "console/reports/chart/sel_handtailor.h"
#include "console/reports/chart/tee_chart_rules.h"
#include "datalane/datalane.h"
#include "platform/control_factory.h"
#include "platform/debug_output.h"
#include "platform/dispatch.h"
#include "platform/ole_date.h"
#include "platform/tool_tip_ctrl.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"

BEGIN_MESSAGE_MAP(CTeeChartOutput, CHqEmptyPane)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(CTeeChartOutput::kLoadDoneMessage, OnLoadDone)
ON_MESSAGE(CMyViewChartPane::kChartStyleMessage, OnSetChartType)
ON_MESSAGE(CTeeChartOutput::kFocusMessage, OnFocusRequest)
END_MESSAGE_MAP()

namespace {

const auto kNoDbHandle = reinterpret_cast<void*>(-1);

// Chart series kinds by chart type: fast line, area, bar, gauge; any other type an area.
int SeriesKindOf(int type) {
    switch (type) {
        case 0:
            return 6;
        case 2:
            return 1;
        case 3:
            return 62;
        default:
            return 3;
    }
}

COleDispatchDriver ChartRoot(CTChart& chart) {
    return COleDispatchDriver(chart.m_hWnd != nullptr ? AfxGetControlDispatch(chart.m_hWnd)
                                                      : std::shared_ptr<IDispatch>());
}

COleDispatchDriver FirstSeries(CTChart& chart) {
    COleVariant object;
    std::shared_ptr<IDispatch> series;
    if (ChartRoot(chart).InvokeMethod(56, {COleVariant(0)}, &object) != S_OK ||
        !object.ToDispatch(&series))
        return COleDispatchDriver();
    return COleDispatchDriver(series);
}

// Walks the gets of `path` from `object`.
COleDispatchDriver Walk(COleDispatchDriver object, std::initializer_list<DISPID> path) {
    for (DISPID id : path) object = object.Get(id);
    return object;
}

COleVariant Colour(std::int32_t colour) { return COleVariant(static_cast<int>(colour & 0xFFFFFF)); }
COleVariant Flag(bool on) { return COleVariant::Bool(on); }

std::uint32_t Pixel(COLORREF c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// The log database server of a monitor's device (the data server when the device names none);
// empty when the monitor's node or device is unknown.
std::string MonitorLogServer(CHqDataDocoment& document, CDataHost& host,
                             const std::string& monitorId) {
    TreeData* node = nullptr;
    if (document.FindTreeData(monitorId, node) != 0 || node == nullptr) return {};
    if (node->m_nType == TreeData::kKindMonitor && node->m_pParent != nullptr)
        node = node->m_pParent;
    CCommObj* device = nullptr;
    if (document.FindCommObj(node->GetId().GetString(), device) != 0 || device == nullptr)
        return {};
    const std::string server = host.GetServerAddress();
    CAppDataLock lock;
    const std::string name =
        device->GetLogDBServer(server.c_str(), host.GetDataSource(), false, host.GetEntityRootKey())
            .GetString();
    // A device without a log database server of its own keeps its records on the data server.
    return name.empty() ? server : name;
}

}  // namespace

CTeeChartOutput::LoadSource CTeeChartOutput::DocumentSource() {
    LoadSource source;
    source.now = []() -> std::int64_t {
        vorn::TimeFace now;
        if (GetServerTime(GetDataHost().GetServerAddress(), now) == 1) return now.GetTime();
        return static_cast<std::int64_t>(std::time(nullptr));
    };
    source.read = [](const LoadRequest& request, std::int64_t begin, std::int64_t end,
                     void*& dbHandle, RecordRows& rows, std::stop_token) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) return;
        CHqDataDocoment& document = app->GetDataDocument();
        CDataHost& host = GetDataHost();
        CCommObj* monitor = nullptr;
        if (document.FindCommObj(request.monitorId, monitor) != 0 || monitor == nullptr) return;
        const std::string logServer = MonitorLogServer(document, host, request.monitorId);
        const bool way1 = monitor->GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1;
        const bool single = host.IsSingleServer();
        const vorn::TimeFace from(begin);
        const vorn::TimeFace to(end);
        const std::string& table = request.monitorId;
        if (single) {
            if (way1)
                GetDataRecordThHqU(table, &rows, host.GetServerAddress(), host.GetWebPort(), 0,
                                   from, to, nullptr);
            else
                LoadMonitorDataByTimeThHqU(host.GetServerAddress(), table, &rows, host.GetWebPort(),
                                           from, to);
            return;
        }
        if (logServer.empty()) return;
        if (way1) {
            LoadStateHistory(table, &rows, logServer, from, to, &dbHandle);
            return;
        }
        if (dbHandle == kNoDbHandle && OpenDB(logServer, "zqdb", "", "", dbHandle, 1) != 1) {
            CloseDBHandle(dbHandle);
            dbHandle = kNoDbHandle;
            return;
        }
        LoadMonitorDataOnHandle(logServer, table, &rows, dbHandle, from, to);
    };
    return source;
}

CTeeChartOutput::CTeeChartOutput(LoadSource source)
    : m_source(std::move(source)), m_state(std::make_shared<ChartLoadState>()) {}

CTeeChartOutput::~CTeeChartOutput() {
    m_buffer.Free();
    if (m_chart.m_hWnd != nullptr) m_chart.DestroyWindow();
    StopLoad();
    // A load that outlived the bounded stop is waited for here; it holds the state, not us.
    m_loader.Stop(std::chrono::hours(1));
    CloseDatabase();
    if (m_tooltip != nullptr && m_tooltip->m_hWnd != nullptr) m_tooltip->DestroyWindow();
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CWnd> CTeeChartOutput::MakePane(CWnd* parent, int paneId) {
    auto pane = std::make_unique<CTeeChartOutput>();
    if (!pane->CreatePane(parent, paneId)) return nullptr;
    return pane;
}

// ---- Creation, painting, sizes -------------------------------------------------------------

int CTeeChartOutput::OnCreate(LPCREATESTRUCT) {
    m_tooltip = std::make_unique<CToolTipCtrl>();
    if (m_tooltip->Create(this)) {
        m_tooltip->Activate(TRUE);
        m_tooltip->SetMaxTipWidth(300);
    } else {
        m_tooltip.reset();
    }
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->loaded = false;
    return 0;
}

void CTeeChartOutput::Draw(CDSBufferDC& dc, int width, int height, int frame) {
    const RECT whole{0, 0, width, height};
    dc.SetClipRect(&whole);
    dc.FillRect(whole, frame_skin::Colour(frame_skin::kMainFrameBorder));
    dc.FillRect(RECT{frame, frame, width - frame, height - frame},
                frame_skin::Colour(frame_skin::kPaneFace));
    if (m_drawnLoad && m_pLayout != nullptr) return;
    // The window's number as a placeholder until a load has been drawn.
    HFONT font =
        ::CreateFont(height - 13, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 1, 0, "IMPACT");
    HFONT old = dc.SelectFont(font);
    dc.m_clrText = Pixel(kNumberColour);
    const std::string number = std::to_string(m_nPaneId + 1);
    RECT place{0, 10, width, height};
    dc.DrawText(number.c_str(), static_cast<int>(number.size()), &place, DT_CENTER | DT_TOP, FALSE);
    dc.SelectFont(old);
    ::DeleteObject(font);
}

void CTeeChartOutput::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& dc, int w, int h) { Draw(dc, w, h, 1); });
    if (m_chart.m_hWnd != nullptr && (!m_inMyView || !m_chart.IsWindowVisible())) PlaceChart();
}

void CTeeChartOutput::OnSetFocus(CWnd*) {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDSBackBuffer frame;
    frame.Paint(dc.GetSafeHdc(), client.Width(), client.Height(),
                [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h, 2); });
}

void CTeeChartOutput::PlaceChart() {
    if (m_chart.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_chart.MoveWindow(2, 2, client.Width() - 4, client.Height() - 4, TRUE);
}

void CTeeChartOutput::OnSize(UINT, int cx, int cy) {
    if (m_chart.m_hWnd != nullptr) m_chart.MoveWindow(2, 2, cx - 4, cy - 4, TRUE);
    if (m_pLayout != nullptr && m_pLayout->TChartType == 3) ApplyValueRange();
}

// ---- The pane's operations ------------------------------------------------------------------

void CTeeChartOutput::SetReloadMark() {
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->loaded = false;
}

void CTeeChartOutput::ApplyHeader() {
    const std::string header =
        (m_pLayout->ShowLabel2.empty() ? m_pLayout->ShowLabel : m_pLayout->ShowLabel2) + "(" +
        m_pLayout->FieldLabel + ")";
    COleDispatchDriver title = ChartRoot(m_chart).Get(22);
    title.SetProperty(403, COleVariant(header));
    title.SetProperty(2, COleVariant(0));
}

void CTeeChartOutput::ApplyBaseLook() {
    COleDispatchDriver root = ChartRoot(m_chart);
    Walk(root, {17, 204}).SetProperty(4, Flag(false));
    Walk(root, {17, 202}).SetProperty(203, Flag(false));
    Walk(root, {17, 10}).SetProperty(4, Flag(false));
    root.Get(17).SetProperty(15, Colour(RGB(255, 255, 255)));
    Walk(root, {1, 204}).SetProperty(201, Flag(true));
    root.Get(1).SetProperty(30, Flag(false));
    root.Get(17).SetProperty(6, COleVariant(0));
    root.Get(17).SetProperty(5, COleVariant(0));
    root.Get(25).SetProperty(4, Colour(RGB(255, 255, 255)));
    // One series needs no legend: the header names it.
    root.Get(15).SetProperty(17, Flag(false));
}

void CTeeChartOutput::AddTypeSeries(int type, bool areaTwice) {
    COleDispatchDriver root = ChartRoot(m_chart);
    COleVariant index;
    root.InvokeMethod(28, {COleVariant(SeriesKindOf(type))}, &index);
    COleDispatchDriver series = FirstSeries(m_chart);
    const std::int32_t colour = m_pLayout->Color;
    switch (type) {
        case 0:
            break;
        case 1:
            Walk(series, {2, 21}).SetProperty(4, Flag(true));
            if (areaTwice) series.Get(2).SetProperty(82, COleVariant(30));
            series.Get(2).SetProperty(82, COleVariant(60));
            series.Get(2).SetProperty(301, Colour(colour));
            Walk(series, {2, 21}).SetProperty(4, Flag(false));
            Walk(series, {2, 21}).SetProperty(1, Colour(colour));
            Walk(series, {2, 21}).SetProperty(3, COleVariant(5));
            Walk(series, {2, 4}).SetProperty(4, Flag(false));
            Walk(series, {2, 4}).SetProperty(3, COleVariant(5));
            Walk(series, {2, 4}).SetProperty(1, Colour(colour));
            series.Get(2).SetProperty(8, Flag(true));
            break;
        case 2:
            Walk(series, {4, 22}).SetProperty(1, Colour(colour));
            series.Get(4).SetProperty(208, Flag(false));
            series.Get(30).SetProperty(1, Flag(false));
            Walk(series, {4, 22, 205}).SetProperty(4, Flag(false));
            series.Get(4).SetProperty(40, COleVariant(3));
            Walk(series, {4, 23}).SetProperty(1, Colour(colour));
            break;
        case 3:
            series.Get(239).SetProperty(408, COleVariant(270.0));
            series.Get(30).SetProperty(1, Flag(true));
            break;
        default:
            break;
    }
}

void CTeeChartOutput::BuildChart() {
    if (m_pLayout == nullptr || m_hWnd == nullptr) return;
    if (m_chart.m_hWnd == nullptr) {
        CRect client;
        GetClientRect(&client);
        if (!m_chart.Create(nullptr, nullptr,
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            CRect(2, 2, client.Width() - 2, client.Height() - 2), this,
                            static_cast<UINT>(m_nPaneId)))
            return;
        if (m_tooltip != nullptr) m_tooltip->AddTool(&m_chart, LPSTR_TEXTCALLBACK);
    }
    ApplyHeader();
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->points.clear();
        m_state->loaded = false;
        ++m_state->generation;
    }
    m_drawnLoad = false;
    COleDispatchDriver root = ChartRoot(m_chart);
    Walk(root, {2, 4, 11}).SetProperty(11, Flag(false));
    root.InvokeMethod(37, {});
    m_drawn = {};
    ApplyBaseLook();
    AddTypeSeries(m_pLayout->TChartType, false);
    PlaceChart();
    Invalidate(FALSE);
}

void CTeeChartOutput::ShowChart() {
    ShowWindow(SW_SHOW);
    PlaceChart();
}

bool CTeeChartOutput::StartLoad() {
    if (m_hWnd == nullptr || !IsWindowVisible() || m_pLayout == nullptr) return false;
    LoadRequest request{m_pLayout->MonitorID, m_pLayout->Field, m_pLayout->timeSpan};
    int generation = 0;
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        generation = m_state->generation;
    }
    std::shared_ptr<ChartLoadState> state = m_state;
    const LoadSource source = m_source;
    const HWND window = m_hWnd;
    return m_loader.Start([request, state, source, window, generation](std::stop_token stop) {
        RunLoad(request, state, source, window, generation, stop);
    });
}

void CTeeChartOutput::RunLoad(const LoadRequest& request,
                              const std::shared_ptr<ChartLoadState>& state,
                              const LoadSource& source, HWND window, int generation,
                              std::stop_token stop) {
    // A load that was asked to stop gives the database handle back on its way out.
    struct CloseOnStop {
        ChartLoadState& state;
        std::stop_token& stop;
        ~CloseOnStop() {
            if (stop.stop_requested() && state.dbHandle != kNoDbHandle) {
                CloseDBHandle(state.dbHandle);
                state.dbHandle = kNoDbHandle;
            }
        }
    } closer{*state, stop};
    try {
        bool loaded = false;
        std::int64_t resume = 0;
        {
            std::lock_guard<std::mutex> guard(state->lock);
            loaded = state->loaded;
            resume = state->windowEnd;
        }
        const std::int64_t now = source.now ? source.now() : std::time(nullptr);
        const std::int64_t start =
            now - static_cast<std::int64_t>(tee_chart::SpanHours(request.timeSpan)) * 3600;
        if (stop.stop_requested()) return;
        {
            std::lock_guard<std::mutex> guard(state->lock);
            if (state->generation != generation) return;
            tee_chart::PrunePoints(state->points, start);
        }
        if (stop.stop_requested()) return;
        const std::int64_t from = loaded ? resume : start;
        RecordRows rows;
        if (source.read) source.read(request, from, now, state->dbHandle, rows, stop);
        if (stop.stop_requested()) return;
        std::deque<ChartPoint> fresh;
        if (!tee_chart::PointsOfRecords(
                rows, request.field, 1.0, [&stop] { return !stop.stop_requested(); }, fresh))
            return;
        {
            std::lock_guard<std::mutex> guard(state->lock);
            if (state->generation != generation) return;
            tee_chart::AppendPoints(state->points, fresh);
            // A read since the last load's end that spans more than the window (the console
            // slept) brings records from before the window's start.
            tee_chart::PrunePoints(state->points, start);
            state->windowStart = start;
            state->windowEnd = now;
            state->loaded = true;
        }
        if (stop.stop_requested()) return;
        if (::IsWindow(window) && ::IsWindowVisible(window))
            ::PostMessage(window, kLoadDoneMessage, 0, 0);
    } catch (...) {
        // A reader's failure ends the load quietly; the points held stay.
    }
}

void CTeeChartOutput::StopLoad() { m_loader.Stop(kStopWait); }

void CTeeChartOutput::CloseDatabase() {
    if (m_loader.IsRunning()) return;
    if (m_state->dbHandle != kNoDbHandle) {
        CloseDBHandle(m_state->dbHandle);
        m_state->dbHandle = kNoDbHandle;
    }
}

void CTeeChartOutput::DestroyChart() {
    if (m_chart.m_hWnd != nullptr) {
        if (m_tooltip != nullptr && m_tooltip->m_hWnd != nullptr) m_tooltip->DelTool(&m_chart);
        m_chart.DestroyWindow();
    }
    m_drawnLoad = false;
    m_drawn = {};
    SetReloadMark();
    Invalidate(FALSE);
}

int CTeeChartOutput::SelectChart(CWnd* owner, int windowNumber, CHandtaillor& values) {
    if (m_selectChart) return m_selectChart(owner, windowNumber, values);
    CSelHandtailor dialog(owner);
    return dialog.RunOver(windowNumber, values);
}

std::vector<ChartPoint> CTeeChartOutput::Points() const {
    std::lock_guard<std::mutex> guard(m_state->lock);
    return std::vector<ChartPoint>(m_state->points.begin(), m_state->points.end());
}

bool CTeeChartOutput::IsLoaded() const {
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->loaded;
}

// ---- Drawing the points ---------------------------------------------------------------------

void CTeeChartOutput::DrawSeries() {
    COleDispatchDriver root = ChartRoot(m_chart);
    COleDispatchDriver series = FirstSeries(m_chart);
    const std::int32_t colour = m_pLayout->Color;
    series.SetProperty(20, Colour(colour));
    series.SetProperty(38, Flag(false));
    const int columns = AskPlotColumns();
    std::lock_guard<std::mutex> guard(m_state->lock);
    // The time axis over the window of the last load, a column ahead.
    const tee_chart::AxisWindow axis =
        tee_chart::AxisWindowFor(m_state->windowStart, m_state->windowEnd, columns);
    series.Get(43).SetProperty(2, Flag(true));
    DATE first = 0.0;
    DATE last = 0.0;
    tarvex::OleDateFromTime(axis.start, &first);
    tarvex::OleDateFromTime(axis.end, &last);
    COleDispatchDriver timeAxis = Walk(root, {2, 4});
    timeAxis.InvokeMethod(53, {COleVariant(first), COleVariant(last)});
    m_axisFirst = first;
    m_axisLast = last;
    Walk(timeAxis, {11}).SetProperty(15, COleVariant(5));
    COleVariant step;
    root.InvokeMethod(33, {COleVariant(0)}, &step);
    timeAxis.SetProperty(9, step);
    Walk(timeAxis, {11, 13}).SetProperty(7, COleVariant(12));
    Walk(timeAxis, {11, 13}).SetProperty(9, COleVariant(0));
    timeAxis.Get(11).SetProperty(6, COleVariant(GetDataHost().LoadText(kAxisDateText)));
    Walk(timeAxis, {11, 13}).SetProperty(3, Flag(false));
    timeAxis.Get(11).SetProperty(1, Flag(true));
    timeAxis.Get(11).SetProperty(11, Flag(true));
    timeAxis.SetProperty(211, Flag(true));
    timeAxis.SetProperty(212, Flag(true));
    for (const ChartPoint& point : m_state->points) {
        DATE date = 0.0;
        if (!tarvex::OleDateFromTime(point.time, &date)) date = 0.0;
        series.InvokeMethod(
            48, {COleVariant(date), COleVariant(point.value), COleVariant(""), Colour(colour)});
    }
    series.SetProperty(246, COleVariant(0.0));
    m_drawn = tee_chart::DrawnSeries{true,
                                     m_state->points.size(),
                                     m_state->points.empty() ? 0 : m_state->points.front().time,
                                     m_state->points.empty() ? 0 : m_state->points.back().time,
                                     axis.start,
                                     axis.end};
    Walk(root, {2, 1, 30}).SetProperty(2, COleVariant(""));
    Walk(root, {2, 4, 30}).SetProperty(2, COleVariant(" "));
    Walk(root, {2, 1}).InvokeMethod(53, {COleVariant(0.0), COleVariant(m_axisMax)});
}

void CTeeChartOutput::UpdateSeries(const tee_chart::LoadPlan& plan) {
    COleDispatchDriver series = FirstSeries(m_chart);
    const COleVariant colour = Colour(m_pLayout->Color);
    if (plan.drop > 0) series.InvokeMethod(49, {COleVariant(static_cast<int>(plan.drop))});
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        const std::deque<ChartPoint>& points = m_state->points;
        for (std::size_t i = plan.fresh; i < points.size(); ++i) {
            DATE date = 0.0;
            if (!tarvex::OleDateFromTime(points[i].time, &date)) date = 0.0;
            series.InvokeMethod(
                48, {COleVariant(date), COleVariant(points[i].value), COleVariant(""), colour});
        }
        m_drawn.count = points.size();
        m_drawn.first = points.empty() ? 0 : points.front().time;
        m_drawn.last = points.empty() ? 0 : points.back().time;
    }
    if (plan.moveAxis) MoveTimeAxis(plan.axis);
}

void CTeeChartOutput::MoveTimeAxis(const tee_chart::AxisWindow& axis) {
    DATE first = 0.0;
    DATE last = 0.0;
    tarvex::OleDateFromTime(axis.start, &first);
    tarvex::OleDateFromTime(axis.end, &last);
    COleDispatchDriver timeAxis = Walk(ChartRoot(m_chart), {2, 4});
    // Moved on by whole columns of the plot where it can, so that the chart scrolls its picture
    // and draws only the columns that come in; the drawn window then ends at the axis' last
    // whole second, and starts the window's span before.
    DATE movedFirst = 0.0;
    DATE movedLast = 0.0;
    std::int64_t end = 0;
    if (m_drawn.drawn &&
        tee_chart::AxisByColumns(m_axisFirst, m_axisLast, first, last, AskPlotColumns(),
                                 &movedFirst, &movedLast) &&
        tee_chart::MovedAxisEnd(last, axis.end, movedLast, &end)) {
        timeAxis.InvokeMethod(53, {COleVariant(movedFirst), COleVariant(movedLast)});
        m_axisFirst = movedFirst;
        m_axisLast = movedLast;
        m_drawn.windowStart = end - (axis.end - axis.start);
        m_drawn.windowEnd = end;
        return;
    }
    timeAxis.InvokeMethod(53, {COleVariant(first), COleVariant(last)});
    m_axisFirst = first;
    m_axisLast = last;
    m_drawn.windowStart = axis.start;
    m_drawn.windowEnd = axis.end;
}

int CTeeChartOutput::ChartColumns() {
    if (m_plotColumns > 0) return m_plotColumns;
    CRect area;
    m_chart.GetClientRect(&area);
    return area.Width();
}

int CTeeChartOutput::AskPlotColumns() {
    // The chart lays itself out for the answer: asked when the axis is set, not at every load.
    COleVariant width;
    LONG columns = 0;
    m_plotColumns = Walk(ChartRoot(m_chart), {2, 4}).GetProperty(250, &width) == S_OK &&
                            width.ToLong(&columns) && columns > 0
                        ? static_cast<int>(columns)
                        : 0;
    return ChartColumns();
}

void CTeeChartOutput::DrawGauge() {
    std::lock_guard<std::mutex> guard(m_state->lock);
    if (m_state->points.empty()) return;
    FirstSeries(m_chart).Get(239).SetProperty(203, COleVariant(m_state->points.back().value));
}

void CTeeChartOutput::ApplyValueRange() {
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_axisMax = tee_chart::NextAxisMax(m_axisMax, m_state->points);
    }
    if (m_chart.m_hWnd == nullptr || m_pLayout == nullptr) return;
    if (m_pLayout->TChartType == 3) {
        m_gaugeScale = tee_chart::GaugeScale(m_axisMax);
        COleDispatchDriver gauge = FirstSeries(m_chart).Get(239);
        gauge.SetProperty(304, COleVariant(m_gaugeScale));
        CRect area;
        m_chart.GetClientRect(&area);
        const int side = std::min(area.Width(), area.Height());
        char line[48];
        std::snprintf(line, sizeof line, "nMinBig is  %d\r\n", side);
        OutputDebugString(line);
        m_gaugeStep = m_gaugeScale / tee_chart::GaugeTickDivisor(side);
        gauge.Get(420).SetProperty(9, COleVariant(m_gaugeStep));
        return;
    }
    Walk(ChartRoot(m_chart), {2, 1}).InvokeMethod(53, {COleVariant(0.0), COleVariant(m_axisMax)});
}

LRESULT CTeeChartOutput::OnLoadDone(WPARAM, LPARAM) {
    if (m_pLayout != nullptr && m_chart.m_hWnd != nullptr) {
        if (m_pLayout->TChartType == 3) {
            DrawGauge();
        } else {
            tee_chart::LoadPlan plan;
            {
                const int columns = ChartColumns();
                std::lock_guard<std::mutex> guard(m_state->lock);
                plan = tee_chart::PlanLoadDraw(m_drawn, m_state->points, m_state->windowStart,
                                               m_state->windowEnd, columns);
            }
            if (plan.way == tee_chart::LoadDraw::kMoveAxis ||
                plan.way == tee_chart::LoadDraw::kKeep) {
                // The series holds the kept points already, and the bound follows them.
                if (plan.way == tee_chart::LoadDraw::kMoveAxis) MoveTimeAxis(plan.axis);
                if (!m_drawnLoad) Invalidate(FALSE);
                m_drawnLoad = true;
                ++m_nLoadsDrawn;
                return 0;
            }
            if (plan.way == tee_chart::LoadDraw::kUpdate) {
                UpdateSeries(plan);
            } else {
                // The series is drawn anew from the kept points.
                ChartRoot(m_chart).InvokeMethod(37, {});
                m_drawn = {};
                AddTypeSeries(m_pLayout->TChartType, false);
                DrawSeries();
            }
        }
        ApplyValueRange();
        // The chart repaints itself; the pane's own drawing changes only with its first load
        // (its number goes).
        if (!m_drawnLoad) Invalidate(FALSE);
        m_drawnLoad = true;
        ++m_nLoadsDrawn;
    }
    return 0;
}

// ---- Chart type -----------------------------------------------------------------------------

void CTeeChartOutput::SaveLayout() {
    if (m_inMyView || m_pLayout == nullptr) return;
    auto* page = dynamic_cast<CHqMultiMonitorView*>(GetParent());
    if (page == nullptr || page->CurrentView() == nullptr || !page->Hooks().saveChart) return;
    page->Hooks().saveChart(*page->CurrentView(), *m_pLayout);
}

void CTeeChartOutput::ApplyChartType() {
    if (m_chart.m_hWnd == nullptr || m_pLayout == nullptr) return;
    COleDispatchDriver root = ChartRoot(m_chart);
    if (m_pLayout->TChartType == 3) {
        root.InvokeMethod(55, {});
        ApplyBaseLook();
    }
    ApplyHeader();
    root.InvokeMethod(37, {});
    m_drawn = {};
    AddTypeSeries(m_pLayout->TChartType, true);
    if (m_pLayout->TChartType == 3)
        DrawGauge();
    else
        DrawSeries();
    ApplyValueRange();
    m_chart.Invalidate(TRUE);
    m_chart.UpdateWindow();
}

LRESULT CTeeChartOutput::OnSetChartType(WPARAM, LPARAM lParam) {
    if (m_pLayout == nullptr) return 0;
    m_pLayout->TChartType = static_cast<std::int32_t>(lParam);
    SaveLayout();
    ApplyChartType();
    return 0;
}

// ---- Messages seen before they are handled --------------------------------------------------

LRESULT CTeeChartOutput::OnFocusRequest(WPARAM, LPARAM) {
    SetFocus();
    return 0;
}

std::string CTeeChartOutput::TipTextAt(int x, int y) {
    if (m_chart.m_hWnd == nullptr || m_pLayout == nullptr || m_pLayout->TChartType == 3) return {};
    COleDispatchDriver series = FirstSeries(m_chart);
    COleVariant index;
    if (series.InvokeMethod(57, {COleVariant(x), COleVariant(y)}, &index) != S_OK) return {};
    LONG at = -1;
    if (!index.ToLong(&at) || at < 0) return {};
    COleVariant dateAnswer;
    COleVariant valueAnswer;
    series.InvokeMethod(65, {COleVariant(x)}, &dateAnswer);
    series.InvokeMethod(67, {COleVariant(y)}, &valueAnswer);
    double date = 0.0;
    double value = 0.0;
    dateAnswer.ToDouble(&date);
    valueAnswer.ToDouble(&value);
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", value);
    std::string when;
    SYSTEMTIME fields{};
    if (VariantTimeToSystemTime(date, &fields))
        when = tee_chart::FormatPickerTime(fields, GetDataHost().LoadText(kTipDateText)) + " " +
               tee_chart::FormatPickerTime(fields, "HH:mm:ss");
    for (char& c : when)
        if (c == '\r' || c == '\n') c = ' ';
    return GetDataHost().LoadText(kValueText) + number + GetDataHost().LoadText(kTimeText) + when;
}

BOOL CTeeChartOutput::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd != m_hWnd && (m_chart.m_hWnd == nullptr || msg->hwnd != m_chart.m_hWnd))
        return CHqEmptyPane::PreTranslateMessage(msg);
    if (m_tooltip != nullptr && m_tooltip->m_hWnd != nullptr) m_tooltip->RelayEvent(msg);
    // The pane's own messages reach the page through its handlers; the chart control's are
    // passed on here as if they were the pane's.
    if (msg->hwnd == m_hWnd) return CHqEmptyPane::PreTranslateMessage(msg);
    switch (msg->message) {
        case WM_SETCURSOR:
        case WM_CONTEXTMENU:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            ForwardToPage(msg->message, msg->lParam);
            break;
        case WM_MOUSEMOVE: {
            const std::string tip = TipTextAt(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
            if (!tip.empty() && m_tooltip != nullptr && m_tooltip->m_hWnd != nullptr)
                m_tooltip->UpdateTipText(tip.c_str(), &m_chart);
            ForwardToPage(WM_MOUSEMOVE, msg->lParam);
            return TRUE;
        }
        case WM_LBUTTONDBLCLK:
            ForwardToPage(WM_LBUTTONDBLCLK, msg->lParam);
            return TRUE;
        case WM_KEYDOWN:
            if (msg->wParam == VK_ESCAPE) {
                HWND page = ::GetParent(m_hWnd);
                if (page != nullptr) ::SendMessage(page, WM_KEYDOWN, VK_ESCAPE, msg->lParam);
            }
            break;
        default:
            break;
    }
    return CHqEmptyPane::PreTranslateMessage(msg);
}

// The history traffic chart of 100 series of 2k points (50 interfaces, each a received area above
// the zero line and a sent one below it, the points the page's chart plan makes of 2k half-hour
// slots) at 1920 x 690, the chart's part of the page on a 1920 x 1080 screen: a repaint (the
// chart control drawing its whole picture into a memory bitmap, as a window repaint does) and a
// hover (the page's tip: the pixel under the cursor matched against the series colours, the
// bar's end walked to and the value and time worked out) against Qt 5 Charts rendering a
// QChartView of the same 100 QAreaSeries into an offscreen QImage and answering the same hover
// from its own mapping (console_reportpages_traffic_chart_peer.cpp). Wall time, in turns.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "chart/chart_model.h"
#include "chart/chart_renderer.h"
#include "console/reportpages/traffic/traffic_chart_plan.h"
#include "console/reportpages/traffic/traffic_hover_tip.h"
#include "console/reports/traffic/traffic_report.h"
#include "console_reportpages_traffic_chart_peer.h"
#include "platform/gdi_surface.h"

namespace {

constexpr int kInterfaces = 50;
constexpr int kSlots = 2000;
constexpr int kWidth = 1920;
constexpr int kHeight = 690;
constexpr std::int64_t kBegin = 1798761600;
constexpr std::int64_t kStep = 1800;

struct ChartSet {
    TrafficChartPlan plan;
    chart::ChartModel model;
    std::vector<traffic_chart_peer::Series> peer;
};

ChartSet MakeChartSet() {
    ChartSet set;
    std::vector<std::unique_ptr<CTrafficMonitor>> monitors;
    TrafficTimeAxis axis;
    for (int i = 0; i < kSlots; ++i) {
        axis.slotTimes.push_back(kBegin + i * kStep);
        axis.labels.push_back(std::string());
    }
    std::vector<const CTrafficMonitor*> rows;
    for (int m = 0; m < kInterfaces; ++m) {
        auto monitor = std::make_unique<CTrafficMonitor>();
        monitor->m_nColor = CTrafficReport::kPalette[m % CTrafficReport::kPaletteSize] + m / 18;
        for (int i = 0; i < kSlots; ++i) {
            monitor->m_receiveAverages.push_back(400 + 300 * std::sin(i * 0.01 + m) + m);
            monitor->m_sendAverages.push_back(-(200 + 150 * std::cos(i * 0.013 + m) + m));
        }
        rows.push_back(monitor.get());
        monitors.push_back(std::move(monitor));
    }
    set.plan = MakeTrafficChartPlan(rows, axis, vorn::TimeFace(kBegin),
                                    vorn::TimeFace(kBegin + (kSlots - 1) * kStep),
                                    vorn::TimeSegment(0, 0, 30, 0));
    set.model.legendVisible = false;
    set.model.header = "History traffic report";
    set.model.timeAxis.automatic = false;
    set.model.timeAxis.minimum = set.plan.xMin;
    set.model.timeAxis.maximum = set.plan.xMax;
    set.model.timeAxis.labelFormat = "mm-dd hh:nn";
    for (std::size_t s = 0; s < set.plan.series.size(); ++s) {
        const int series = set.model.AddSeries(chart::kSeriesArea);
        set.model.SeriesAt(series)->xDateTime = true;
        set.model.SeriesAt(series)->colour = set.plan.colours[s];
        traffic_chart_peer::Series peer;
        const COLORREF c = set.plan.colours[s];
        peer.colour = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        for (const TrafficChartPoint& point : set.plan.series[s]) {
            set.model.AddPoint(series, point.x, point.y, "", point.colour);
            peer.x.insert(peer.x.begin(), point.x);
            peer.y.insert(peer.y.begin(), point.y);
        }
        set.peer.push_back(std::move(peer));
    }
    return set;
}

ChartSet& Set() {
    static ChartSet set = MakeChartSet();
    return set;
}

// The chart drawn into a memory bitmap, and the tip's questions asked of it.
class DrawnChart : public TrafficChartProbe {
public:
    explicit DrawnChart(const chart::ChartModel& model) : m_model(model) {
        m_bitmap = tarvex::gfx::CreateDib32(kWidth, kHeight, &m_bits, true);
        m_dc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_dc, m_bitmap);
        Draw();
        m_layout = chart::LayoutChart(model, m_dc, RECT{0, 0, kWidth, kHeight});
    }
    ~DrawnChart() override {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    void Draw() { chart::DrawChart(m_model, m_dc, RECT{0, 0, kWidth, kHeight}); }
    std::uint32_t Probe() const { return m_bits[kWidth * kHeight / 2]; }
    const chart::ChartLayout& Layout() const { return m_layout; }

    bool HasSeries() override { return m_model.SeriesCount() > 0; }
    bool IsShown() override { return true; }
    int Width() override { return kWidth; }
    int Height() override { return kHeight; }
    COLORREF PixelAt(int x, int y) override { return GetPixel(m_dc, x, y); }
    double ValueAtY(int, int y) override { return chart::ScreenToY(m_layout, y); }
    double DateAtX(int, int x) override { return chart::ScreenToX(m_layout, x); }
    int PointAt(int series, int x, int y) override {
        return chart::HitTestPoint(m_model, m_layout, series, x, y);
    }

private:
    const chart::ChartModel& m_model;
    std::uint32_t* m_bits = nullptr;
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
    chart::ChartLayout m_layout;
};

void Repaint_ours(benchmark::State& state) {
    DrawnChart chart(Set().model);
    for (auto _ : state) {
        chart.Draw();
        benchmark::DoNotOptimize(chart.Probe());
    }
    state.SetItemsProcessed(state.iterations() * kInterfaces * 2 * kSlots);
}

void Repaint_qt(benchmark::State& state) {
    traffic_chart_peer::AreaRepaint(state, Set().peer, kWidth, kHeight);
    state.SetItemsProcessed(state.iterations() * kInterfaces * 2 * kSlots);
}

void Hover_ours(benchmark::State& state) {
    DrawnChart chart(Set().model);
    const RECT& plot = chart.Layout().plot;
    const int x = (plot.left + plot.right) / 2;
    const int y = plot.top + (plot.bottom - plot.top) / 4;
    for (auto _ : state) {
        const auto tip = TrafficHoverTipText(chart, Set().plan.colours, x, y, "%Y-%M-%D %H:%m:%S");
        benchmark::DoNotOptimize(tip);
    }
}

void Hover_qt(benchmark::State& state) {
    traffic_chart_peer::AreaHover(state, Set().peer, kWidth, kHeight);
}

const bool g_registered = [] {
    auto unit = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    tarvex_bench::RegisterInTurns("TrafficChart100x2kRepaint",
                                  {{"ours", Repaint_ours}, {"qt5charts", Repaint_qt}}, unit);
    tarvex_bench::RegisterInTurns(
        "TrafficChart100x2kHover", {{"ours", Hover_ours}, {"qt5charts", Hover_qt}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); });
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    const int result = tarvex_bench::RunComparisons(argc, argv);
    traffic_chart_peer::Stop();
    return result;
}

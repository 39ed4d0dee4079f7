// The tailored chart window on the headless screen over a scripted record source: a load charts
// the time window and the next reads only what came after (pruning from the front), the chart
// type picks the series, the value axis and the gauge follow the points and the chart's size, a
// hidden window loads nothing, the chart control's mouse reaches the page, and a stop during a
// slow read leaves nothing freed under the load (stress). Pictures of the four chart types and
// of an empty window under <build>/artefacts/console/reports/.
#include "console/reports/chart/tee_chart_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_renderer.h"
#include "console/common/chart_calls.h"
#include "console/frame/frame_skin_drawing.h"
#include "controls_fixture.h"
#include "foundation/values/time_face.h"
#include "platform/ole_date.h"
#include "platform/window.h"
#include "testing/test_paths.h"

namespace tee_chart_output_test {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kNow = 1798624800;  // 2026-12-30 08:00:00 UTC

// One record a minute of a monitor, value = minutes since the first, newest first on reading.
class MinuteRecords {
public:
    std::atomic<std::int64_t> now{kNow};
    std::int64_t first = kNow - 24 * 3600;
    std::mutex lock;
    std::vector<std::pair<std::int64_t, std::int64_t>> reads;  // (begin, end)
    std::function<void(std::stop_token)> duringRead;

    CTeeChartOutput::LoadSource Source() {
        CTeeChartOutput::LoadSource source;
        source.now = [this] { return now.load(); };
        source.read = [this](const CTeeChartOutput::LoadRequest& request, std::int64_t begin,
                             std::int64_t end, void*&, RecordRows& rows, std::stop_token stop) {
            {
                std::lock_guard<std::mutex> guard(lock);
                reads.emplace_back(begin, end);
            }
            if (duringRead) duringRead(stop);
            for (std::int64_t t = end - (end - first) % 60; t >= begin && t >= first; t -= 60) {
                RecordRow row;
                vorn::VariableData stamp;
                stamp.SetTimeFace(vorn::TimeFace(t));
                row["zq_monitortime"] = stamp;
                row[request.field] = vorn::VariableData(static_cast<int>((t - first) / 60 % 50));
                rows.push_back(std::move(row));
            }
        };
        return source;
    }
};

// The page the panes forward to: keeps the mouse and key messages it is sent.
class PaneHost : public CWnd {
public:
    std::vector<std::pair<UINT, WPARAM>> heard;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if ((message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP) || message == WM_KEYDOWN ||
            message == WM_SETCURSOR)
            heard.emplace_back(message, wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TeeChartOutputTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        ASSERT_TRUE(host.Create(nullptr, "host", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 1280, 800), &parent, 1));
    }
    void TearDown() override {
        panes.clear();
        if (host.m_hWnd != nullptr) host.DestroyWindow();
        ControlsTest::TearDown();
    }
    CTeeChartOutput& Pane(int id, const CRect& place, MinuteRecords& records) {
        panes.push_back(std::make_unique<CTeeChartOutput>(records.Source()));
        CTeeChartOutput& pane = *panes.back();
        EXPECT_TRUE(pane.CreatePane(&host, id));
        pane.MoveWindow(place.left, place.top, place.Width(), place.Height(), FALSE);
        return pane;
    }
    static CHandtaillor Layout(int type, int span = 0) {
        CHandtaillor layout;
        layout.MonitorID = "1.SD.1.SubMonitor.Cpu_1";
        layout.Field = "usage";
        layout.FieldLabel = "Processor usage";
        layout.ShowLabel = "Headquarters:Windows server:Cpu";
        layout.ShowLabel2 = "Cpu";
        layout.Color = RGB(200, 40, 40);
        layout.timeSpan = span;
        layout.TChartType = type;
        return layout;
    }
    bool Settle(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        do {
            display->PumpUntilIdle();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (Clock::now() < deadline);
        return done();
    }
    static const chart::ChartModel* Model(CTeeChartOutput& pane) {
        return chart::ChartModelOf(pane.Chart().m_hWnd);
    }
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reports");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    PaneHost host;
    std::vector<std::unique_ptr<CTeeChartOutput>> panes;
};

TEST_F(TeeChartOutputTest, ALoadChartsTheWindowAndTheNextReadsOnlyWhatCameAfter) {
    MinuteRecords records;
    CHandtaillor layout = Layout(0, 0);
    CTeeChartOutput& pane = Pane(0, CRect(10, 10, 410, 310), records);
    pane.SetLayout(&layout);
    pane.BuildChart();
    pane.ShowChart();
    ASSERT_TRUE(pane.HasChart());
    EXPECT_EQ(chart_calls::TitleText(pane.Chart(), chart_calls::ChartTitleBand::Header),
              "Cpu(Processor usage)");
    ASSERT_TRUE(pane.StartLoad());
    ASSERT_TRUE(Settle([&] { return pane.LoadsDrawn() == 1; }));
    std::vector<ChartPoint> points = pane.Points();
    ASSERT_EQ(points.size(), 61u);
    EXPECT_EQ(points.front().time, kNow - 3600);
    EXPECT_EQ(points.back().time, kNow);
    for (std::size_t i = 1; i < points.size(); ++i) ASSERT_LT(points[i - 1].time, points[i].time);
    const chart::ChartModel* model = Model(pane);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->SeriesCount(), 1);
    EXPECT_EQ(model->Series()[0].kind, 6);
    EXPECT_EQ(model->Series()[0].points.size(), 61u);
    EXPECT_EQ(pane.AxisMax(), 49.0 + 4.0);

    // Ten minutes on: the read starts at the last end, the ten oldest points go.
    records.now = kNow + 600;
    ASSERT_TRUE(pane.StartLoad());
    ASSERT_TRUE(Settle([&] { return pane.LoadsDrawn() == 2; }));
    {
        std::lock_guard<std::mutex> guard(records.lock);
        ASSERT_EQ(records.reads.size(), 2u);
        EXPECT_EQ(records.reads[0], std::make_pair(kNow - 3600, kNow));
        EXPECT_EQ(records.reads[1], std::make_pair(kNow, kNow + 600));
    }
    points = pane.Points();
    ASSERT_EQ(points.size(), 61u) << "the record at the last end is charted once";
    EXPECT_EQ(points.front().time, kNow + 600 - 3600);
    EXPECT_EQ(points.back().time, kNow + 600);
    EXPECT_EQ(Model(pane)->Series()[0].points.size(), 61u);

    // A build starts over: the next load reads the whole window again.
    pane.BuildChart();
    EXPECT_TRUE(pane.Points().empty());
    ASSERT_TRUE(pane.StartLoad());
    ASSERT_TRUE(Settle([&] { return pane.LoadsDrawn() == 3; }));
    std::lock_guard<std::mutex> guard(records.lock);
    EXPECT_EQ(records.reads.back(), std::make_pair(kNow + 600 - 3600, kNow + 600));
}

TEST_F(TeeChartOutputTest, ALoadChangesOnlyWhatItBringsAndMovesTheAxisPastItsEnd) {
    MinuteRecords records;
    records.now = kNow + 20;
    CHandtaillor layout = Layout(0, 0);
    // An hour over a chart of 396 pixel columns: the axis runs a plot column's seconds (rounded
    // up) ahead of the load's window, and moves by whole plot columns.
    CTeeChartOutput& pane = Pane(0, CRect(10, 10, 410, 310), records);
    pane.SetLayout(&layout);
    pane.BuildChart();
    pane.ShowChart();
    ASSERT_TRUE(pane.StartLoad());
    ASSERT_TRUE(Settle([&] { return pane.LoadsDrawn() == 1; }));
    const chart::ChartModel* model = Model(pane);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Series()[0].points.size(), 60u);
    CRect chartArea;
    pane.Chart().GetClientRect(&chartArea);
    ASSERT_EQ(chartArea.Width(), 396);
    int plotColumns = 0;
    {
        HDC dc = CreateCompatibleDC(nullptr);
        const RECT plot = chart::LayoutChart(*model, dc, RECT{0, 0, 396, chartArea.Height()}).plot;
        DeleteDC(dc);
        plotColumns = plot.right - plot.left;
    }
    ASSERT_GT(plotColumns, 300);
    ASSERT_LT(plotColumns, 396);
    const std::int64_t kLead = (3600 + plotColumns - 1) / plotColumns;
    DATE axisEnd = 0.0;
    ASSERT_TRUE(tarvex::OleDateFromTime(kNow + 20 + kLead, &axisEnd));
    EXPECT_DOUBLE_EQ(model->timeAxis.maximum, axisEnd);
    const double column = (model->timeAxis.maximum - model->timeAxis.minimum) / plotColumns;
    struct Step {
        const char* what;
        std::int64_t now;
        std::size_t points;
        bool axisMoved;
        bool seriesMadeAnew;
        bool changed;
    };
    const Step steps[] = {
        {"a second on: inside the axis, nothing to draw", kNow + 21, 60, false, false, false},
        {"nineteen seconds more: past the axis' end, the axis alone moves", kNow + 40, 60, true,
         false, true},
        {"a record more past the axis: added to the series", kNow + 60, 61, true, false, true},
        {"a second more: the oldest record left the series' front, the axis stays", kNow + 61, 60,
         false, false, true},
        {"past the axis again: the axis alone moves", kNow + 115, 60, true, false, true},
        {"a record inside the axis: added to the series, the axis stays", kNow + 120, 61, false,
         false, true},
        {"two hours on: everything it showed left, the series made anew of the window's records",
         kNow + 7261, 60, true, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const double from = model->timeAxis.minimum;
        const double span = model->timeAxis.maximum - from;
        const chart::ChartDrawings before = chart::ChartDrawingsOf(pane.Chart().m_hWnd);
        const unsigned revision = model->revision;
        const unsigned series = model->Series()[0].id;
        const int drawn = pane.LoadsDrawn();
        records.now = step.now;
        ASSERT_TRUE(pane.StartLoad());
        ASSERT_TRUE(Settle([&] { return pane.LoadsDrawn() == drawn + 1; }));
        ASSERT_EQ(model->SeriesCount(), 1);
        EXPECT_EQ(model->Series()[0].points.size(), step.points);
        EXPECT_EQ(pane.Points().size(), step.points);
        EXPECT_EQ(model->Series()[0].id != series, step.seriesMadeAnew);
        EXPECT_EQ(model->timeAxis.minimum != from, step.axisMoved);
        EXPECT_EQ(model->revision != revision, step.changed) << "nothing for the chart to draw";
        // The series shows the kept points, whichever way it took them.
        const std::vector<ChartPoint> kept = pane.Points();
        const auto& shown = model->Series()[0].points;
        ASSERT_EQ(shown.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            DATE date = 0.0;
            ASSERT_TRUE(tarvex::OleDateFromTime(kept[i].time, &date));
            ASSERT_DOUBLE_EQ(shown[i].x, date) << i;
            ASSERT_DOUBLE_EQ(shown[i].y, kept[i].value) << i;
        }
        // Every kept point up to the load's end lies inside the axis.
        DATE end = 0.0;
        ASSERT_TRUE(tarvex::OleDateFromTime(step.now, &end));
        EXPECT_LE(end, model->timeAxis.maximum);
        DATE wanted = 0.0;
        ASSERT_TRUE(tarvex::OleDateFromTime(step.now + kLead, &wanted));
        if (step.axisMoved && step.seriesMadeAnew) {
            // The load's window a column on (the plot's width as the chart gives it now).
            DATE start = 0.0;
            ASSERT_TRUE(tarvex::OleDateFromTime(step.now - 3600 + kLead, &start));
            EXPECT_NEAR(model->timeAxis.minimum, start, 1.5 / 86400) << "the load's window";
            EXPECT_NEAR(model->timeAxis.maximum - model->timeAxis.minimum, span, 1e-9);
        } else if (step.axisMoved) {
            // On by whole plot columns, the fewest that take the load's window a column on; the
            // kept picture scrolls by them.
            const double columns = (model->timeAxis.minimum - from) / column;
            EXPECT_NEAR(columns, std::round(columns), 1e-6);
            EXPECT_GE(columns, 1.0);
            EXPECT_NEAR(model->timeAxis.maximum - model->timeAxis.minimum, span, 1e-9);
            EXPECT_GE(model->timeAxis.maximum, wanted - 1e-9);
            EXPECT_LT(model->timeAxis.maximum, wanted + column);
            display->PumpUntilIdle();
            const chart::ChartDrawings after = chart::ChartDrawingsOf(pane.Chart().m_hWnd);
            EXPECT_EQ(after.whole, before.whole) << "no picture drawn whole";
            EXPECT_EQ(after.scrolled, before.scrolled + 1);
        }
    }
}

TEST_F(TeeChartOutputTest, TheChartTypePicksTheSeriesAndTheHeaderFallsBackToTheMonitorsPlace) {
    struct Case {
        int type;
        int kind;
        bool areaLooks;
    };
    const Case cases[] = {
        {0, 6, false}, {1, 3, true}, {2, 1, false}, {3, 62, false}, {9, 3, false}};
    MinuteRecords records;
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CHandtaillor layout = Layout(c.type, 7);
        layout.ShowLabel2.clear();
        CTeeChartOutput& pane = Pane(id, CRect(10 + 250 * id, 10, 250 + 250 * id, 250), records);
        ++id;
        pane.SetLayout(&layout);
        pane.BuildChart();
        pane.ShowChart();
        const chart::ChartModel* model = Model(pane);
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->SeriesCount(), 1);
        EXPECT_EQ(model->Series()[0].kind, c.kind);
        EXPECT_EQ(model->look.count("series.2.82") == 1, c.areaLooks);
        EXPECT_EQ(model->header, "Headquarters:Windows server:Cpu(Processor usage)");
        ASSERT_TRUE(pane.StartLoad());
        ASSERT_TRUE(Settle([&] { return pane.LoadsDrawn() == 1; }));
        EXPECT_EQ(pane.Points().size(), 61u) << "span 7 reads one hour";
        if (c.type == 3) {
            ASSERT_EQ(Model(pane)->Series()[0].kind, 62);
            EXPECT_EQ(Model(pane)->Series()[0].gauge.value, pane.Points().back().value);
        }
        // Each kind again by the page's command: the series follows, the points stay.
        const std::size_t kept = pane.Points().size();
        pane.SendMessage(CMyViewChartPane::kChartStyleMessage, 0, (c.type + 1) % 4);
        EXPECT_EQ(layout.TChartType, (c.type + 1) % 4);
        EXPECT_EQ(Model(pane)->Series()[0].kind, (c.type + 1) % 4 == 0   ? 6
                                                 : (c.type + 1) % 4 == 1 ? 3
                                                 : (c.type + 1) % 4 == 2 ? 1
                                                                         : 62);
        EXPECT_EQ(pane.Points().size(), kept);
    }
    Picture("tee_chart_types");
}

TEST_F(TeeChartOutputTest, AGaugesScaleAndTickStepFollowItsBoundAndItsSize) {
    MinuteRecords records;
    struct Case {
        int side;  // of the chart control: the pane is 4 pixels larger
        double step;
    };
    const Case cases[] = {{139, 50}, {140, 20}, {244, 20}, {245, 10}};
    CHandtaillor layout = Layout(3);
    CTeeChartOutput& pane = Pane(0, CRect(20, 20, 420, 420), records);
    pane.SetLayout(&layout);
    pane.BuildChart();
    pane.ShowChart();
    ASSERT_TRUE(pane.StartLoad());
    ASSERT_TRUE(Settle([&] { return pane.LoadsDrawn() == 1; }));
    EXPECT_EQ(pane.GaugeScaleShown(), 100.0);
    for (const Case& c : cases) {
        pane.MoveWindow(20, 20, c.side + 4, c.side + 40, TRUE);
        display->PumpUntilIdle();
        EXPECT_EQ(pane.GaugeStepShown(), c.step) << c.side;
        EXPECT_EQ(Model(pane)->Series()[0].gauge.tickStep, c.step) << c.side;
        EXPECT_EQ(Model(pane)->Series()[0].gauge.maximum, 100.0);
    }
}

TEST_F(TeeChartOutputTest, AHiddenOrEmptyWindowStartsNoLoadAndShowsItsNumber) {
    MinuteRecords records;
    CHandtaillor layout = Layout(1);
    CTeeChartOutput& hidden = Pane(4, CRect(10, 10, 310, 210), records);
    hidden.SetLayout(&layout);
    hidden.BuildChart();
    EXPECT_FALSE(hidden.StartLoad()) << "created hidden";
    CTeeChartOutput& empty = Pane(5, CRect(320, 10, 620, 210), records);
    empty.ShowChart();
    EXPECT_FALSE(empty.StartLoad()) << "no layout";
    EXPECT_FALSE(empty.HasChart());
    display->PumpUntilIdle();
    // The window number in the placeholder colour, inside the skin's frame.
    display->Compose();
    const POINT origin = ScreenPoint(empty.m_hWnd, 0, 0);
    bool numberShown = false;
    for (int y = 20; y < 190 && !numberShown; ++y)
        for (int x = 20; x < 280 && !numberShown; ++x)
            numberShown = display->ComposedPixel(origin.x + x, origin.y + y) == RGB(230, 230, 255);
    EXPECT_EQ(Pixel(empty.m_hWnd, 0, 100),
              frame_skin::Colour(frame_skin::kMainFrameBorder) & 0xFFFFFFu)
        << "the frame";
    EXPECT_TRUE(numberShown);
    Picture("tee_chart_empty");
    std::lock_guard<std::mutex> guard(records.lock);
    EXPECT_TRUE(records.reads.empty());
}

TEST_F(TeeChartOutputTest, TheChartControlsMouseReachesThePageAsThePanes) {
    MinuteRecords records;
    CHandtaillor layout = Layout(0);
    CTeeChartOutput& pane = Pane(7, CRect(10, 10, 410, 310), records);
    pane.SetLayout(&layout);
    pane.BuildChart();
    pane.ShowChart();
    struct Case {
        UINT message;
        WPARAM wParam;
        BOOL consumed;
    };
    const Case cases[] = {{WM_LBUTTONDOWN, 0, FALSE},
                          {WM_RBUTTONUP, 0, FALSE},
                          {WM_MOUSEMOVE, 0, TRUE},
                          {WM_LBUTTONDBLCLK, 0, TRUE},
                          {WM_KEYDOWN, VK_ESCAPE, FALSE}};
    for (const Case& c : cases) {
        host.heard.clear();
        MSG msg{};
        msg.hwnd = pane.Chart().m_hWnd;
        msg.message = c.message;
        msg.wParam = c.wParam;
        msg.lParam = MAKELPARAM(20, 30);
        EXPECT_EQ(pane.PreTranslateMessage(&msg), c.consumed) << c.message;
        ASSERT_EQ(host.heard.size(), 1u) << c.message;
        EXPECT_EQ(host.heard[0].first, c.message);
        EXPECT_EQ(host.heard[0].second, c.message == WM_KEYDOWN ? VK_ESCAPE : 7u);
    }
}

TEST_F(TeeChartOutputTest, StressAStopDuringASlowReadFreesNothingUnderTheLoad) {
    // Each read waits for the stop (or 1.5 s for every third, which ignores it), then answers;
    // windows are stopped and destroyed while their loads still run.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    std::atomic<int> ignoredStops{0};
    for (int round = 0; round < 12 && Clock::now() < deadline; ++round) {
        MinuteRecords records;
        std::atomic<int> entered{0};
        records.duringRead = [&, round](std::stop_token stop) {
            ++entered;
            if (round % 3 == 2) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                ++ignoredStops;
                return;
            }
            std::mutex m;
            std::condition_variable_any cv;
            std::unique_lock<std::mutex> guard(m);
            cv.wait_for(guard, stop, std::chrono::seconds(5), [] { return false; });
        };
        CHandtaillor layout = Layout(round % 4, 4);
        auto pane = std::make_unique<CTeeChartOutput>(records.Source());
        ASSERT_TRUE(pane->CreatePane(&host, round % 25));
        pane->MoveWindow(0, 0, 300, 200, FALSE);
        pane->SetLayout(&layout);
        pane->BuildChart();
        pane->ShowChart();
        ASSERT_TRUE(pane->StartLoad());
        ASSERT_TRUE(Settle([&] { return entered.load() == 1; }));
        EXPECT_FALSE(pane->StartLoad()) << "one load at a time";
        const auto stopped = Clock::now();
        pane->StopLoad();
        EXPECT_LT(Clock::now() - stopped, std::chrono::milliseconds(1400));
        pane->SetLayout(nullptr);
        std::shared_ptr<ChartLoadState> state = pane->State();
        pane.reset();  // waits for a load that outlived the stop
        EXPECT_EQ(state.use_count(), 1) << "the load let go of the state";
        EXPECT_EQ(state->dbHandle, reinterpret_cast<void*>(-1));
        display->PumpUntilIdle();
    }
    EXPECT_GT(ignoredStops.load(), 0);
}

}  // namespace tee_chart_output_test

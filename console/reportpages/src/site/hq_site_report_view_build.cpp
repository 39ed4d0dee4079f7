// CHqSiteReportView's builds: the charts in sight first, the rest in steps the view posts itself.
#include <algorithm>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/common/chart_calls.h"
#include "console/data/monitor_record.h"
#include "console/data/return.h"
#include "console/reportpages/site/hq_site_report_view.h"

void CHqSiteReportView::StartOver() {
    DropPendingBuild();
    m_stack.RetireCharts();
}

void CHqSiteReportView::BuildCharts(bool force) {
    CWaitCursor wait;
    // A pass over the charts made (a comparison's earlier span) adds to the finished later pass.
    FinishPendingBuild();
    ComputeTimeRange(m_stack.m_nTimeKind);
    CMonitorRecord* record = m_hooks.record ? m_hooks.record() : nullptr;
    if (record == nullptr) return;
    if (!(m_bSync && !record->m_pSecondDefinitions->empty()))
        record->Refresh(m_stack.m_nTimeKind, m_bComparison ? 1 : 0, m_bEarlier ? 1 : 0,
                        force ? 1 : 0, 1, nullptr);
    std::list<CReturn*>* definitions =
        m_bEarlier ? record->m_pSecondDefinitions : record->m_pDefinitions;
    DropPendingBuild();
    PendingBuild& build = m_build;
    build.earlier = m_bEarlier;
    build.record = record;
    build.rows = m_bEarlier ? &record->m_secondRows : &record->m_rows;
    if (definitions != nullptr) {
        for (CReturn* definition : *definitions) {
            if (definition == nullptr || definition->m_bFlag == 0) continue;
            // The earlier span's pass fills the charts the later one made.
            if (m_bEarlier && static_cast<int>(build.values.size()) >= m_stack.Count()) break;
            build.values.push_back({definition->m_strName.GetString(),
                                    definition->m_strLabel.GetString(),
                                    definition->m_strShowUnit.GetString(),
                                    {definition->m_dScale, definition->m_bMultiply != 0}});
        }
    }
    const int count = static_cast<int>(build.values.size());
    if (!m_bEarlier) {
        m_stack.SetPlannedCount(count);
        m_stack.ResetScrollRange();
        build.inSight = std::min(count, m_stack.LastRowInSight() + 1);
        for (int number = 0; number < build.inSight; ++number) MakeBuildChart(number);
    } else {
        m_stack.ResetScrollRange();
    }
    build.trend = m_hooks.trendLine && m_hooks.trendLine();
    build.active = count > 0 && m_stack.Count() > 0;
    m_stack.LayoutCharts();
    if (!build.active) {
        DropPendingBuild();
        if (m_stack.RetiredCount() > 0) SchedulePendingStep();
        return;
    }
    BeginWalk();
    m_oleDates.clear();
    m_oleDates.reserve(build.rows->size());
    // Both passes of a comparison go in one go: the second adds to every chart of the first.
    if (m_bComparison || m_bEarlier || m_hWnd == nullptr) {
        FinishPendingBuild();
        if (m_stack.RetiredCount() > 0) SchedulePendingStep();
        return;
    }
    // The first frame: the panel's ground and the charts in sight, still empty.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SchedulePendingStep();
}

void CHqSiteReportView::BeginWalk() {
    PendingBuild& build = m_build;
    std::vector<std::string> names;
    std::vector<site_values::Scale> scales;
    for (const ChartedValue& value : build.values) {
        names.push_back(value.name);
        scales.push_back(value.scale);
    }
    build.revision = build.record->m_nRowsRevision;
    build.next = build.rows->begin();
    build.collector = std::make_unique<site_values::SeriesCollector>(std::move(names), scales, true,
                                                                     build.rows->size());
    build.walked = false;
}

std::size_t CHqSiteReportView::PendingRows() const {
    if (!m_build.active || m_build.walked || m_build.collector == nullptr) return 0;
    return m_build.rows->size() - m_build.collector->RowsTaken();
}

void CHqSiteReportView::SetBuildSlices(std::size_t rows, std::size_t points) {
    m_nSliceRows = std::max<std::size_t>(rows, 1);
    m_nSlicePoints = std::max<std::size_t>(points, 1);
}

bool CHqSiteReportView::BuildStep(bool draw) {
    PendingBuild& build = m_build;
    if (!build.active) {
        // The last build's charts once this one is done.
        if (m_stack.RetiredCount() == 0) return false;
        m_stack.FreeRetired(m_nSlicePoints);
        return true;
    }
    if (!build.walked) {
        // Rows read again (or removed) since the walk began: the walk starts over on them.
        if (build.record->m_nRowsRevision != build.revision) BeginWalk();
        for (std::size_t n = 0; n < m_nSliceRows && build.next != build.rows->end();
             ++n, ++build.next)
            build.collector->Take(*build.next);
        if (build.next == build.rows->end()) {
            build.series = build.collector->Finish();
            build.collector.reset();
            build.walked = true;
        }
        return true;
    }
    const int count = static_cast<int>(build.values.size());
    if (build.drawNext >= 0) {
        // A chart in sight drawn in a step of its own: drawing its points costs as much as
        // filling it.
        HWND chart = m_stack.Chart(build.drawNext).m_hWnd;
        build.drawNext = -1;
        if (chart != nullptr) ::UpdateWindow(chart);
        return true;
    }
    if (build.filled < build.inSight) {
        // The charts in sight, one a step.
        const int index = build.filled++;
        FillChart(index);
        if (draw) build.drawNext = index;
        return true;
    }
    if (draw && m_stack.RetiredCount() > 0) {
        m_stack.FreeRetired(m_nSlicePoints);
        return true;
    }
    std::size_t points = 0;
    while (build.filled < count && (points == 0 || points < m_nSlicePoints)) {
        const int index = build.filled;
        if (index >= m_stack.Count()) MakeBuildChart(index);
        points +=
            std::max<std::size_t>(build.series[static_cast<std::size_t>(index)].points.size(), 1);
        FillChart(index);
        ++build.filled;
        // Scrolled to it meanwhile.
        HWND chart = m_stack.Chart(index).m_hWnd;
        if (draw && chart != nullptr && !m_stack.m_bZoomed && index <= m_stack.LastRowInSight())
            ::UpdateWindow(chart);
    }
    if (build.filled >= count) {
        m_oleDates = {};
        build = PendingBuild{};
    }
    return true;
}

void CHqSiteReportView::MakeBuildChart(int index) {
    const ChartedValue& value = m_build.values[static_cast<std::size_t>(index)];
    CTChart& chart = m_stack.MakeChart(index, value.label, value.unit);
    if (index == 0) {
        m_stack.SetBorder(chart, kSelectedBorder);
        m_stack.m_pSelected = &chart;
    }
}

void CHqSiteReportView::FillChart(int index) {
    using namespace chart_calls;
    const ChartedValue& value = m_build.values[static_cast<std::size_t>(index)];
    site_values::Series& points = m_build.series[static_cast<std::size_t>(index)];
    CTChart& chart = m_stack.Chart(index);
    ChartKind kind = ChartKind::Bar;
    if (m_bComparison) {
        kind = m_bEarlier ? ChartKind::Line : ChartKind::Bar;
    } else if (m_nChartType == kArea) {
        kind = ChartKind::Area;
    } else if (m_nChartType == kLine) {
        kind = ChartKind::Line;
    } else {
        m_nChartType = kBar;
    }
    AddSeries(chart, kind);
    const COLORREF colour = SetupChart(chart, value);
    AddSeriesPoints(chart, points, colour);
    // The chart holds them now.
    points = site_values::Series{};
    if (!m_build.trend || (m_bComparison && !m_bEarlier)) return;
    // The legend names a trend line by what it follows (the span's name in a comparison, else
    // the value's label), not "Series n".
    const std::string& label = value.label;
    const auto followed = [&](int source) {
        const chart::ChartModel* model = chart::ChartModelOf(chart.m_hWnd);
        const chart::ChartSeries* s = model != nullptr ? model->SeriesAt(source) : nullptr;
        return s != nullptr && !s->title.empty() ? s->title : label;
    };
    if (!m_bComparison) {
        const int line = AddSeries(chart, ChartKind::Line);
        SetSeriesColour(chart, line, kLaterColour);
        SetSeriesFunction(chart, line, 0, kChartTrendFunction);
        SetSeriesTitle(chart, line, label);
    } else {
        const int later = AddSeries(chart, ChartKind::Line);
        SetSeriesColour(chart, later, kLaterColour);
        SetSeriesFunction(chart, later, 0, kChartTrendFunction);
        SetSeriesTitle(chart, later, followed(0));
        const int earlier = AddSeries(chart, ChartKind::Line);
        SetSeriesColour(chart, earlier, kEarlierColour);
        SetSeriesFunction(chart, earlier, 1, kChartTrendFunction);
        SetSeriesTitle(chart, earlier, followed(1));
    }
}

void CHqSiteReportView::SchedulePendingStep() {
    if (m_hWnd == nullptr) return;
    // A posted message comes before input: with input waiting, the next step comes by the timer
    // instead, which waits for the input and the painting.
    if (((::GetQueueStatus(QS_INPUT) >> 16) & QS_INPUT) != 0)
        SetTimer(kBuildStepTimer, 10, nullptr);
    else
        PostMessage(kMsgBuildStep, m_nBuildRun, 0);
}

LRESULT CHqSiteReportView::OnBuildStep(WPARAM wParam, LPARAM) {
    // A step of a build dropped since it was posted does nothing.
    if (static_cast<unsigned>(wParam) != m_nBuildRun) return 0;
    return RunPendingStep() ? 1 : 0;
}

void CHqSiteReportView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kBuildStepTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kBuildStepTimer);
    RunPendingStep();
}

bool CHqSiteReportView::RunPendingStep() {
    if (!BuildStep(true)) return false;
    if (m_build.active || m_stack.RetiredCount() > 0) SchedulePendingStep();
    return true;
}

void CHqSiteReportView::FinishPendingBuild() {
    while (m_build.active) BuildStep(false);
}

void CHqSiteReportView::DropPendingBuild() {
    ++m_nBuildRun;
    if (m_hWnd != nullptr) KillTimer(kBuildStepTimer);
    m_build = PendingBuild{};
    m_oleDates = {};
}

void CHqSiteReportView::OnDestroy() {
    DropPendingBuild();
    m_stack.FreeRetired(static_cast<std::size_t>(-1));
    CWnd::OnDestroy();
}

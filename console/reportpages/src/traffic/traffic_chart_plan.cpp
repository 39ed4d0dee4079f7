/*
 * Turns the slot averages of the monitors into a drawing plan: an x range, an axis increment and
 * coloured point series. Each non-null monitor adds its receive series and then its send series,
 * and colours grows in step with series, so one index serves both. The hover tip's step from a
 * found series to the next one fits this pairing.
 */
#include "console/reportpages/traffic/traffic_chart_plan.h"

#include "platform/ole_date.h"

namespace {

double TrafficOleDate(std::int64_t seconds) {
    DATE date = 0;
    if (!tarvex::OleDateFromTime(static_cast<__time64_t>(seconds), &date)) return 0;
    return date;
}

// A slot without an average reads as 0.0, so a monitor with fewer averages than the axis has slots
// still gets one point per slot.
double TrafficAverageAt(const std::vector<double>& averages, int slot) {
    return slot < static_cast<int>(averages.size()) ? averages[slot] : 0.0;
}

}  // namespace

// OLE dates count in days, so the step becomes a number of days: 30 minutes give 30 / 1440, about
// 0.0208, and a week gives 7.0.
double TrafficStepDays(vorn::TimeSegment step) {
    return static_cast<double>(step.GetDays()) + static_cast<double>(step.GetHours()) / 24.0 +
           static_cast<double>(step.GetMinutes()) / 1440.0 +
           static_cast<double>(step.GetSeconds()) / 86400.0;
}

TrafficChartPlan MakeTrafficChartPlan(const std::vector<const CTrafficMonitor*>& interfaces,
                                      const TrafficTimeAxis& axis, vorn::TimeFace begin,
                                      vorn::TimeFace end, vorn::TimeSegment step) {
    TrafficChartPlan plan;
    plan.xMin = TrafficOleDate(begin.GetTime());
    plan.xMax = TrafficOleDate(end.GetTime());
    plan.incrementDays = TrafficStepDays(step);
    for (const CTrafficMonitor* monitor : interfaces) {
        if (monitor == nullptr) continue;
        const COLORREF colour = static_cast<COLORREF>(monitor->m_nColor);
        std::vector<TrafficChartPoint> received, sent;
        for (int i = axis.SlotCount() - 1; i >= 0; --i) {
            const double x = TrafficOleDate(axis.slotTimes[i]);
            received.push_back({x, TrafficAverageAt(monitor->m_receiveAverages, i), colour});
            sent.push_back({x, TrafficAverageAt(monitor->m_sendAverages, i), colour});
        }
        plan.series.push_back(std::move(received));
        plan.colours.push_back(colour);
        plan.series.push_back(std::move(sent));
        plan.colours.push_back(colour);
    }
    return plan;
}

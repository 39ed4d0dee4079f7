#include "console/pages/report/history_buckets.h"

#include <algorithm>

#include "console/common/one_param.h"
#include "console/pages/report/history_slots.h"
#include "foundation/values/time_face.h"
#include "platform/calendar.h"

namespace {

// The boundary after `boundary` in a calendar mode (days, weeks, months): the zone decides how
// many seconds the step is. -1 when the calendar refuses it.
std::int64_t NextCalendarBoundary(AverageMode mode, std::int64_t boundary) {
    const __time64_t value = boundary;
    std::tm fields{};
    if (_localtime64_s(&fields, &value) != 0) return -1;
    if (mode == AverageMode::Month) {
        fields.tm_mon += 1;
        fields.tm_mday = 1;
    } else {
        fields.tm_mday += mode == AverageMode::Week ? 7 : 1;
    }
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    fields.tm_isdst = -1;
    return _mktime64(&fields);
}

bool IsCalendarMode(AverageMode mode) {
    return mode == AverageMode::Day || mode == AverageMode::Week || mode == AverageMode::Month;
}

}  // namespace

std::vector<std::int64_t> BuildBuckets(AverageMode mode, const AlignedRange& aligned) {
    std::vector<std::int64_t> boundaries;
    const HistoryRange range = aligned.range;
    if (range.start < 0 || range.end < range.start) return boundaries;
    if (!IsCalendarMode(mode)) {
        if (aligned.interval < 60) return boundaries;
        // Whole minutes, as the range carries no seconds.
        const std::int64_t step = aligned.interval / 60 * 60;
        const std::int64_t count = (range.end - range.start) / 60 / (step / 60) + 1;
        if (count > static_cast<std::int64_t>(kMaxBucketBoundaries)) return boundaries;
        boundaries.reserve(static_cast<std::size_t>(count));
        for (std::int64_t i = 0; i < count; ++i) boundaries.push_back(range.start + i * step);
        return boundaries;
    }
    for (std::int64_t boundary = range.start; boundary >= 0 && boundary <= range.end;
         boundary = NextCalendarBoundary(mode, boundary)) {
        if (boundaries.size() == kMaxBucketBoundaries) return {};
        boundaries.push_back(boundary);
    }
    return boundaries;
}

std::vector<std::string> BucketLabels(const std::vector<std::int64_t>& boundaries,
                                      const std::string& pattern) {
    std::vector<std::string> labels;
    labels.reserve(boundaries.size());
    for (std::int64_t boundary : boundaries) {
        labels.push_back(vorn::TimeFace(boundary).FormatPattern(pattern));
    }
    return labels;
}

void AverageParameter(const std::vector<std::int64_t>& boundaries, COneParam* param) {
    const std::size_t n = boundaries.size();
    std::vector<double>& average = param->m_avgBuckets;
    std::vector<double>& maximum = param->m_maxBuckets;
    std::vector<double>& minimum = param->m_minBuckets;
    average.assign(n, 0.0);
    maximum.assign(n, 0.0);
    minimum.assign(n, 0.0);
    if (n < 2) return;
    std::vector<std::int64_t> counts(n, 0);
    const std::size_t lastBucket = n - 2;
    const std::size_t slots = std::min(param->m_times.size(), param->m_values.size());
    std::size_t bucket = 0;
    for (std::size_t j = slots; j-- > 0;) {
        const std::int64_t time = param->m_times[j];
        const double value = param->m_values[j];
        if (time == 0) continue;
        // The boundary index only moves forward: the slots run from the oldest to the newest.
        while (bucket < lastBucket && time > boundaries[bucket + 1]) ++bucket;
        if (value == kHistoryNoValue) continue;
        if (counts[bucket] == 0) {
            maximum[bucket] = value;
            minimum[bucket] = value;
        } else if (value > maximum[bucket]) {
            maximum[bucket] = value;
        } else if (value < minimum[bucket]) {
            minimum[bucket] = value;
        }
        average[bucket] += value;
        ++counts[bucket];
    }
    for (std::size_t b = 0; b < n; ++b) {
        if (counts[b] > 0) average[b] /= static_cast<double>(counts[b]);
    }
}

/*
 * Gathers the points, first value, maximum and average of several fields in one pass over the
 * rows. Take counts each row and hands its values to one Taker per field; Finish then divides the
 * sums by the shared row count and gives the series in the order the fields were asked for. With
 * two or more fields the positions found in one row are reused for the next row with the same
 * names, while a single field is simply looked up. Finish empties the collector, so nothing may be
 * taken after it.
 */
#include "console/reportpages/site/site_series_collector.h"

#include <algorithm>
#include <utility>

namespace site_values {

namespace {

constexpr int kDisabledStatus = 5;

enum class Kind { kInteger, kFloating, kOther };

Kind KindOf(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
        case vorn::VariableData::kInt64:
            return Kind::kInteger;
        case vorn::VariableData::kDouble:
        case vorn::VariableData::kFloat:
            return Kind::kFloating;
        default:
            return Kind::kOther;
    }
}

double AsDouble(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
            return value.GetInt();
        case vorn::VariableData::kInt64:
            return static_cast<double>(value.GetInt64());
        case vorn::VariableData::kDouble:
            return value.GetDouble();
        case vorn::VariableData::kFloat:
            return value.GetFloat();
        default:
            return 0.0;
    }
}

}  // namespace

// One series taken row by row: Take for each row with a time and the field, Finish once.
class SeriesCollector::Taker {
public:
    Taker(Scale scale, bool keepOtherTypes) : scale_(scale), keep_(keepOtherTypes) {}

    void Take(const RowHead& head, const vorn::VariableData& value) {
        const Kind kind = KindOf(value);
        const double raw = AsDouble(value);
        // The first value is set before the status check, so it may come from a row of status 5. A
        // value that is not a number sets it to 0.
        if (first_) {
            out_.first = raw;
            first_ = false;
        }
        if (head.status == kDisabledStatus) return;
        // With keepOtherTypes such a row leaves a point marked as without value, which keeps its
        // time in the series; otherwise it adds no point.
        if (kind == Kind::kOther) {
            if (keep_) out_.points.push_back({head.time, 0.0, false});
            return;
        }
        if (kind == Kind::kInteger) {
            // Integers are summed apart from floating values, so large ones are not rounded at
            // each addition.
            integerSum_ +=
                value.GetType() == vorn::VariableData::kInt ? value.GetInt() : value.GetInt64();
        } else {
            floatingSum_ += raw;
        }
        // The first number sets the maximum whatever its sign; starting from 0 would be wrong for
        // a series of -5 and -3.
        if (!out_.hasValue || raw > maximum_) maximum_ = raw;
        out_.hasValue = true;
        out_.points.push_back({head.time, Scaled(raw, scale_), true});
    }
    // `counted`: the rows of another status than 5.
    Series Finish(std::int64_t counted) {
        // The divisor is the count of rows, not of values: 10 and 20 found in four counted rows
        // average 30 / 4 = 7.5.
        if (out_.hasValue && counted > 0) {
            const double sum = static_cast<double>(integerSum_) + floatingSum_;
            out_.average = Scaled(sum / static_cast<double>(counted), scale_);
        }
        // First and maximum stay raw until here, so the scale is applied to them once.
        out_.first = Scaled(out_.first, scale_);
        out_.maximum = Scaled(maximum_, scale_);
        return std::move(out_);
    }
    void Reserve(std::size_t n) { out_.points.reserve(n); }

private:
    Scale scale_;
    bool keep_;
    Series out_;
    std::int64_t integerSum_ = 0;
    double floatingSum_ = 0.0;
    double maximum_ = 0.0;
    bool first_ = true;
};

SeriesCollector::SeriesCollector(std::vector<std::string> fields, const std::vector<Scale>& scales,
                                 bool keepOtherTypes, std::size_t expectedRows)
    : m_fields(std::move(fields)) {
    m_takers.reserve(m_fields.size());
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // Fields beyond the end of scales get a default Scale.
        m_takers.emplace_back(i < scales.size() ? scales[i] : Scale{}, keepOtherTypes);
        if (expectedRows > 0) m_takers.back().Reserve(expectedRows);
    }
    m_order.resize(m_fields.size());
    for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
    // Holds positions into m_fields sorted by name: fields b, a, b give 1, 0, 2. The takers keep
    // the asked order, which m_order leads back to.
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&](std::size_t a, std::size_t b) { return m_fields[a] < m_fields[b]; });
}

// Defined here because destroying m_takers needs the complete Taker type, which this source file
// alone defines.
SeriesCollector::~SeriesCollector() = default;

void SeriesCollector::Take(const RecordRow& row) {
    if (m_fields.size() <= 1) {
        Take(HeadOf(row));
        return;
    }
    UseLayoutOf(row);
    const auto at = [&](std::ptrdiff_t i) {
        return i < 0 ? nullptr : m_values[static_cast<std::size_t>(i)];
    };
    TakeByLayout(HeadFrom(row, at(m_nTimeAt), at(m_nStatusAt)));
}

void SeriesCollector::Take(const RowHead& head) {
    if (head.row != nullptr && m_fields.size() > 1) {
        UseLayoutOf(*head.row);
        TakeByLayout(head);
        return;
    }
    // Count comes first in the test, so a row is counted even when it has no time or no field is
    // asked for.
    if (!Count(head) || head.row == nullptr || m_fields.empty()) return;
    // One field: found in the row's map rather than walked beside it.
    auto value = head.row->find(m_fields.front());
    if (value != head.row->end()) m_takers.front().Take(head, value->second);
}

bool SeriesCollector::Count(const RowHead& head) {
    ++m_nRows;
    // Rows without a time count here too and so weigh on the average, though they give no point.
    if (head.status != kDisabledStatus) ++m_nCounted;
    return head.timed;
}

void SeriesCollector::UseLayoutOf(const RecordRow& row) {
    // Rows of a monitor have the same fields: the places found for the row before serve this
    // one once its names are seen to be the same, which costs a comparison of each name where
    // the walk beside the fields costs two and the time's and status's look-ups more.
    if (row.size() == m_planKeys.size()) {
        m_values.clear();
        std::size_t j = 0;
        bool same = true;
        for (const auto& [name, value] : row) {
            // Names are compared in order, so one differing name ends the reuse and the layout is
            // built anew. m_values points into the current row and is refilled for each row, while
            // m_uses and the two positions carry over.
            if (name != m_planKeys[j++]) {
                same = false;
                break;
            }
            m_values.push_back(&value);
        }
        if (same) return;
    }
    // The fields in the row's own order: the row's names are walked once beside them.
    m_planKeys.clear();
    m_uses.clear();
    m_values.clear();
    m_nTimeAt = m_nStatusAt = -1;
    // Walks two sorted sequences together, which relies on the row yielding its names in ascending
    // order. For fields b, a, b and a row with a, b, c the uses become {0, 0, 1} and {1, 1, 2}:
    // place in the row, first place in m_order, number of series.
    std::size_t k = 0, j = 0;
    for (auto it = row.begin(); it != row.end(); ++it, ++j) {
        const std::string& name = it->first;
        m_planKeys.push_back(name);
        m_values.push_back(&it->second);
        if (name == "zq_monitortime") m_nTimeAt = static_cast<std::ptrdiff_t>(j);
        if (name == "zq_stat") m_nStatusAt = static_cast<std::ptrdiff_t>(j);
        while (k < m_order.size() && m_fields[m_order[k]] < name) ++k;
        std::size_t end = k;
        // A field asked for twice fills both series.
        while (end < m_order.size() && m_fields[m_order[end]] == name) ++end;
        if (end > k) m_uses.push_back({j, k, end - k});
        k = end;
    }
}

void SeriesCollector::TakeByLayout(const RowHead& head) {
    if (!Count(head)) return;
    for (const Use& use : m_uses)
        for (std::size_t k = use.first; k < use.first + use.count; ++k)
            m_takers[m_order[k]].Take(head, *m_values[use.at]);
}

std::vector<Series> SeriesCollector::Finish() {
    std::vector<Series> out;
    out.reserve(m_takers.size());
    for (Taker& taker : m_takers) out.push_back(taker.Finish(m_nCounted));
    m_takers.clear();
    return out;
}

}  // namespace site_values

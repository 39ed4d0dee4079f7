// SeriesCollector: the series of several fields over a monitor's rows, taken a row at a time, so
// that a build can walk the rows in slices between frames. Each row is taken once for all the
// fields (its time and status found once, its fields walked beside the fields asked for in name
// order); Finish gives each field's series exactly as site_values::CollectSeries gives it over the
// same rows in the same order. No window, no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/reportpages/site/site_series_values.h"

namespace site_values {

class SeriesCollector {
public:
    // The series of `fields`, each with the scale of the same index (unscaled past the scales'
    // end); `keepOtherTypes` as for CollectSeries. A field asked for twice fills both series.
    // `expectedRows` > 0 reserves room for that many points a series.
    SeriesCollector(std::vector<std::string> fields, const std::vector<Scale>& scales,
                    bool keepOtherTypes, std::size_t expectedRows = 0);
    ~SeriesCollector();
    SeriesCollector(const SeriesCollector&) = delete;
    SeriesCollector& operator=(const SeriesCollector&) = delete;

    // The next row in list order. A row with the same fields as the row before (the usual
    // case: every record of a monitor has them) is taken by the places found for that row, its
    // names only checked; another row is walked beside the fields.
    void Take(const RecordRow& row);
    // The same from the row's head (its time and status already found).
    void Take(const RowHead& head);
    std::size_t RowsTaken() const { return m_nRows; }
    // The series in the fields' order, over every row taken; the collector is spent after it.
    std::vector<Series> Finish();

private:
    class Taker;

    std::vector<std::string> m_fields;
    // The fields' indices in name order, for the walk beside each row's fields.
    std::vector<std::size_t> m_order;
    std::vector<Taker> m_takers;
    // The layout of the last row walked: its names in order, where its time and status stand,
    // and which of its places feed which fields (a run of m_order from `first`).
    struct Use {
        std::size_t at, first, count;
    };
    // Counts the row (and whether it counts for the averages); whether its values are taken.
    bool Count(const RowHead& head);
    // The layout of `row` kept, found again only when its names differ from the last row's;
    // m_values then point into `row`.
    void UseLayoutOf(const RecordRow& row);
    // The row of m_values counted and its values given to the fields' series.
    void TakeByLayout(const RowHead& head);
    std::vector<std::string> m_planKeys;
    std::vector<Use> m_uses;
    std::ptrdiff_t m_nTimeAt = -1, m_nStatusAt = -1;
    std::vector<const vorn::VariableData*> m_values;
    std::size_t m_nRows = 0;
    // The rows of another status than 5 (disabled): the averages' divisor.
    std::int64_t m_nCounted = 0;
};

}  // namespace site_values

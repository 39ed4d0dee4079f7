/*
 * Lays out the averages table as rows of text and works out when refilling a list should report
 * progress. Both functions compute from their arguments alone.
 */
#include "console/pages/report/history_table.h"

#include "console/common/one_param.h"
#include "console/pages/report/history_cells.h"

std::vector<std::vector<std::string>> AverageTableRows(const std::vector<const COneParam*>& params,
                                                       const std::vector<std::string>& labels,
                                                       const AverageTableTexts& texts) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> names{""};
    std::vector<std::string> headings{texts.timeTitle};
    for (const COneParam* param : params) {
        // Each parameter takes three columns; its name stands over the third, the minimum.
        names.insert(names.end(),
                     {"", "", ":" + param->m_strMonitorText + ":" + param->m_strFieldText});
        headings.insert(headings.end(), {texts.average, texts.maximum, texts.minimum});
    }
    rows.push_back(std::move(names));
    rows.push_back(std::move(headings));
    // Two labels bound one bucket, so fewer leave just the two heading rows.
    if (labels.size() < 2) return rows;
    for (std::size_t b = 0; b + 1 < labels.size(); ++b) {
        std::vector<std::string> row{labels[b]};
        for (const COneParam* param : params) {
            for (const std::vector<double>* bucket :
                 {&param->m_avgBuckets, &param->m_maxBuckets, &param->m_minBuckets}) {
                // A bucket list shorter than the labels shows 0.0 in its missing places.
                row.push_back(
                    AverageTableCell(b < bucket->size() ? (*bucket)[b] : 0.0, param->m_dScale));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::pair<int, int>> RefillProgressSteps(int rows) {
    std::vector<std::pair<int, int>> steps;
    if (rows <= 0) return steps;
    // Equals rows / 20 + 1, so never zero: 45 rows give 3, with steps 35% at row 3 up to 95% at
    // row 39; 100% is dropped.
    const int every = (rows - rows % 20 + 20) / 20;
    for (int k = every; k <= rows; k += every) {
        const int percent = 30 + 5 * (k / every);
        if (percent < 100) steps.emplace_back(k, percent);
    }
    return steps;
}

// The statistical page's average table and the steps of its query's progress, as data: the
// page writes the cells into its list and sends the steps to the main frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

class COneParam;

// The heading texts of the average table.
struct AverageTableTexts {
    std::string timeTitle;  // the row titles' heading (row 1, column 0)
    std::string average;
    std::string maximum;
    std::string minimum;
};

// The rows of the average table, each a row title and three cells per parameter (in the
// parameters' order). Row 0: an empty title and, in the third cell of each parameter, the text
// ":<monitor name>:<field label>"; row 1: the headings; then one row per bucket (labels[b] and
// the bucket's average, maximum and minimum back in the field's own unit: divided by the scale,
// empty for scale 0). With fewer than two labels only the two heading rows.
std::vector<std::vector<std::string>> AverageTableRows(const std::vector<const COneParam*>& params,
                                                       const std::vector<std::string>& labels,
                                                       const AverageTableTexts& texts);

// The progress steps of refilling `rows` parameter rows after a query, as (row number counted
// from 1, percent): every D-th row, D = (rows - rows mod 20 + 20) / 20, at 30 + 5 x (k / D)
// percent while that is below 100.
std::vector<std::pair<int, int>> RefillProgressSteps(int rows);

// CFlowListCtrl: the report list of the history traffic and statistical data pages. Row 0 is a
// second header level: column 0 stays empty and the columns after it go in threes (1-3, 4-6 ...)
// under the text of each group's last cell in row 0, centred across the three. At most 20
// columns are painted; a selected row takes the selection colour across the list.
#pragma once

#include <utility>
#include <vector>

#include "console/controls/report_list_variant.h"

class CFlowListCtrl : public CReportListVariant {
public:
    static constexpr int kMaxColumns = 20;

    CFlowListCtrl();
    ~CFlowListCtrl() override;

    // The header groups of a list of `columns` columns: (first column, label column) for every
    // group of three whose label column is painted.
    static std::vector<std::pair<int, int>> HeaderGroups(int columns);

    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    void PaintRows(CDSBufferDC& buffer, const RECT& body) override;
    bool StripesBody() const override { return true; }
};

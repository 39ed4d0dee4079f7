// CHistoryListCtrl: the report list of the raw history, statistical data and history traffic
// pages: cells with their own text and background colours (a cell whose background is unset, or
// the colour every new cell gets, shows its row's stripe), and a selection highlight that leaves
// column 0 alone.
#pragma once

#include "console/controls/report_list_variant.h"

class CHistoryListCtrl : public CReportListVariant {
public:
    CHistoryListCtrl();
    ~CHistoryListCtrl() override;

    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    void PaintRows(CDSBufferDC& buffer, const RECT& body) override;
    bool StripesBody() const override { return true; }
};

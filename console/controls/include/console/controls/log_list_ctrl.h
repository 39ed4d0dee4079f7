// CLogListCtrl: the report list of the monitor overview page, twice on it, with no scroll bars
// of its own: the page scrolls the whole list and says which rows show (the first visible row
// and their count, from its scroll position and height); only those rows are painted, striped
// in the base's two row colours. The header spans the list's width at the top.
#pragma once

#include "console/controls/report_list_variant.h"

class CLogListCtrl : public CReportListVariant {
public:
    CLogListCtrl();
    ~CLogListCtrl() override;

    int GetTopIndex() override { return m_nFirstVisible; }
    int GetCountPerPage() override { return m_nVisibleCount; }
    // Hides both bars and places the header across the client's top.
    void Relayout() override;

    // Written by the owning page before it redraws.
    int m_nFirstVisible = 0;
    int m_nVisibleCount = 0;

protected:
    void PaintRows(CDSBufferDC& buffer, const RECT& body) override;
};

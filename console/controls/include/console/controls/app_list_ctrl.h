// CAppListCtrl: the report list of the device and application total report panels: group title
// rows drawn as a light band across the list with their title centred, other rows with
// column-striped cells (odd columns row colour 1, even ones row colour 2), and tips with the
// full text of columns 1 and 3 (a text of 1024 bytes or more: its first 1020 and "...", cut at
// a whole character).
#pragma once

#include <string>
#include <vector>

#include "console/controls/report_list_variant.h"

class CAppListCtrl : public CReportListVariant {
public:
    static constexpr DWORD kTipsStyle = 0x10;

    CAppListCtrl();
    ~CAppListCtrl() override;

    // With `group` given, row `row` becomes a group title row; then, for row >= 0, the row is
    // inserted with `text` in column 0 and its index answered; -1 for a negative row.
    int AppendRowData(int row, const char* text, const char* group);
    // No group rows, no rows.
    void ClearRows();
    bool IsGroupRow(int row) const;

    void DrawItem(DRAWITEMSTRUCT* item) override;
    // The tip's text as the mouse last set it.
    const std::string& GetTipText() const { return m_strTip; }
    // A tip's text: texts of 1024 bytes or more keep 1020 (whole characters) and "...".
    static std::string TipText(const char* text);

    int m_nTitleMargin = 5;

protected:
    void PaintRows(CDSBufferDC& buffer, const RECT& body) override;
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<int> m_groupRows;
    bool m_bTipsEnabled = false;
    int m_nTipRow = -1;
    int m_nTipColumn = -1;
    std::string m_strTip;
};

// CSubAlertInfoDlg: the tip list's page of new alert notifications (template 21000): one row per
// AlertReport record id the tip list hands it, newest at the top; a double click opens the
// row's monitor.
#pragma once

#include <vector>

#include "console/controls/notice_list_page.h"

class CSubAlertInfoDlg : public CNoticeListPage {
public:
    static constexpr UINT kTemplate = 21000;

    explicit CSubAlertInfoDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Empties the list; with ids, reads each record and fills a row for it. Without ids the
    // database is not opened.
    void Refresh();

    std::vector<int> m_alertIds;

protected:
    std::vector<Column> Columns() const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

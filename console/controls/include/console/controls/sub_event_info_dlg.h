// CSubEventInfoDlg: the tip list's page of new monitor events (template 21001): one row per event
// whose monitor, device object and device node the document holds, newest at the top; a double
// click opens the row's monitor.
#pragma once

#include <vector>

#include "console/controls/notice_list_page.h"
#include "console/core/notice_records.h"

class CSubEventInfoDlg : public CNoticeListPage {
public:
    static constexpr UINT kTemplate = 21001;

    explicit CSubEventInfoDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void Refresh();

    std::vector<CTEvent> m_events;

protected:
    std::vector<Column> Columns() const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

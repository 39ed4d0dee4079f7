// CSubTsInfoDlg: the tip list's page of task-server errors the central control unit reported
// (template 21002): each error's texts, and the server's label, address and id when the
// document's central-control cache knows the server.
#pragma once

#include <vector>

#include "console/controls/notice_list_page.h"
#include "console/core/notice_records.h"

class CHqUObject;

class CSubTsInfoDlg : public CNoticeListPage {
public:
    static constexpr UINT kTemplate = 21002;

    explicit CSubTsInfoDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Replaces the errors with copies of `errors`.
    void SetErrors(const std::vector<HqU_ERROR>& errors);
    void Refresh();

    std::vector<HqU_ERROR> m_errors;
    // The central-control cache; the document's (its overview loaded) when the page opens
    // without one.
    CHqUObject* m_pHqU = nullptr;

protected:
    std::vector<Column> Columns() const override;
};

#include "console/controls/sub_alert_info_dlg.h"

#include "platform/notify_codes.h"

namespace {

constexpr int kNoticeTextMargin = 33;

}  // namespace

CSubAlertInfoDlg::CSubAlertInfoDlg(CWnd* parent) : CNoticeListPage(kTemplate, parent) {}

std::vector<CNoticeListPage::Column> CSubAlertInfoDlg::Columns() const {
    return {{32896, nullptr, 100, LVCFMT_CENTER}, {34066, nullptr, 100, LVCFMT_CENTER},
            {33274, nullptr, 100, LVCFMT_CENTER}, {33300, nullptr, 100, LVCFMT_CENTER},
            {34919, nullptr, 100, LVCFMT_CENTER}, {33930, nullptr, 100, LVCFMT_CENTER},
            {34433, nullptr, 100, LVCFMT_CENTER}};
}

BOOL CSubAlertInfoDlg::OnInitDialog() {
    CNoticeListPage::OnInitDialog();
    m_list.m_nTextMargin = kNoticeTextMargin;
    return TRUE;
}

void CSubAlertInfoDlg::Refresh() {
    if (m_list.GetSafeHwnd() == nullptr) return;
    m_list.DeleteAllItems();
    if (m_alertIds.empty() || !m_records.open || !m_records.open()) return;
    for (int id : m_alertIds) {
        std::map<std::string, vorn::VariableData> fields;
        if (!m_records.read || !m_records.read("AlertReport", id, fields)) continue;
        NoticeRowCells row;
        if (BuildAlertNoticeRow(fields, m_lookups, row))
            InsertTopRow(row, reinterpret_cast<LPARAM>(row.node));
    }
    if (m_records.close) m_records.close();
    m_list.Invalidate(FALSE);
}

BOOL CSubAlertInfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == static_cast<UINT_PTR>(kListId) &&
        header->code == static_cast<UINT>(NM_DBLCLK)) {
        const int row = m_list.GetSelectedIndex();
        auto* node = row >= 0 ? reinterpret_cast<TreeData*>(m_list.GetItemData(row)) : nullptr;
        if (node != nullptr && m_openObject) m_openObject(node);
        if (pResult != nullptr) *pResult = 0;
        return TRUE;
    }
    return CNoticeListPage::OnNotify(wParam, lParam, pResult);
}

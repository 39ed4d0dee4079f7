#include "console/controls/sub_event_info_dlg.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "platform/notify_codes.h"

namespace {

constexpr int kEventTextMargin = 33;

}  // namespace

CSubEventInfoDlg::CSubEventInfoDlg(CWnd* parent) : CNoticeListPage(kTemplate, parent) {}

std::vector<CNoticeListPage::Column> CSubEventInfoDlg::Columns() const {
    return {{34305, nullptr, 100, LVCFMT_CENTER},
            {33916, nullptr, 130, LVCFMT_CENTER},
            {33274, nullptr, 150, LVCFMT_CENTER},
            {34191, nullptr, 120, LVCFMT_CENTER},
            {33514, nullptr, 120, LVCFMT_CENTER}};
}

BOOL CSubEventInfoDlg::OnInitDialog() {
    CNoticeListPage::OnInitDialog();
    m_list.m_nTextMargin = kEventTextMargin;
    return TRUE;
}

void CSubEventInfoDlg::Refresh() {
    if (m_list.GetSafeHwnd() == nullptr) return;
    m_list.DeleteAllItems();
    if (m_events.empty() || !m_records.open || !m_records.open()) return;
    for (const CTEvent& event : m_events) {
        std::map<std::string, vorn::VariableData> fields;
        if (m_records.read) m_records.read("EventLog", EventRecordId(event), fields);
        NoticeRowCells row;
        if (BuildEventNoticeRow(event, fields, m_lookups, row))
            InsertTopRow(row, reinterpret_cast<LPARAM>(row.object));
    }
    if (m_records.close) m_records.close();
    m_list.Invalidate(FALSE);
}

BOOL CSubEventInfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == static_cast<UINT_PTR>(kListId) &&
        header->code == static_cast<UINT>(NM_DBLCLK)) {
        const int row = m_list.GetSelectedIndex();
        auto* object = row >= 0 ? reinterpret_cast<CCommObj*>(m_list.GetItemData(row)) : nullptr;
        // By the object's dotted id: GetId gives its display name, which names no node.
        TreeData* node =
            object != nullptr && m_lookups.node ? m_lookups.node(object->m_strId.str()) : nullptr;
        if (node != nullptr && m_openObject) m_openObject(node);
        if (pResult != nullptr) *pResult = 0;
        return TRUE;
    }
    return CNoticeListPage::OnNotify(wParam, lParam, pResult);
}

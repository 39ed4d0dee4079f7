#include "console/controls/sub_ts_info_dlg.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/hqu_cluster.h"

CSubTsInfoDlg::CSubTsInfoDlg(CWnd* parent) : CNoticeListPage(kTemplate, parent) {}

std::vector<CNoticeListPage::Column> CSubTsInfoDlg::Columns() const {
    return {{33322, nullptr, 100, LVCFMT_LEFT},
            {0, "Label", 100, LVCFMT_LEFT},
            {0, "TS IP", 100, LVCFMT_LEFT},
            {33516, nullptr, 100, LVCFMT_LEFT},
            {0, "TS ID", 400, LVCFMT_LEFT}};
}

BOOL CSubTsInfoDlg::OnInitDialog() {
    if (m_pHqU == nullptr) {
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
            m_pHqU = app->GetDataDocument().GetHqUObject();
            if (m_pHqU != nullptr)
                CNimbusData::LoadOverall(m_pHqU->m_control.get(), m_pHqU->m_data.get());
        }
    }
    return CNoticeListPage::OnInitDialog();
}

void CSubTsInfoDlg::SetErrors(const std::vector<HqU_ERROR>& errors) { m_errors = errors; }

void CSubTsInfoDlg::Refresh() {
    if (m_list.GetSafeHwnd() == nullptr) return;
    m_list.DeleteAllItems();
    const CNimbusData* cache = m_pHqU != nullptr ? m_pHqU->m_data.get() : nullptr;
    for (const HqU_ERROR& error : m_errors) {
        const std::array<std::string, 5> cells = TaskServerErrorCells(error, cache);
        const int row = m_list.InsertItem(m_list.GetItemCount(), cells[0].c_str());
        if (row < 0) continue;
        for (int column = 1; column < 5; ++column)
            m_list.SetItemText(row, column, cells[static_cast<std::size_t>(column)].c_str());
    }
    m_list.Invalidate(FALSE);
}

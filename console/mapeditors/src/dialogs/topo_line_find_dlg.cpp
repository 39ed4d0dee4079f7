#include "console/mapeditors/topo_line_find_dlg.h"

#include <string>

#include "console/controls/list_export.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/topo_form_view.h"
#include "foundation/values/variable_data.h"

BEGIN_MESSAGE_MAP(CTopoLineFindDlg, CDSDialog)
ON_COMMAND(CTopoLineFindDlg::kExportExcelCommand, OnExportExcel)
ON_COMMAND(CTopoLineFindDlg::kExportTextCommand, OnExportText)
END_MESSAGE_MAP()

namespace {

struct LineListColumn {
    unsigned text;
    int width;
};
constexpr LineListColumn kLineListColumns[TopoLineRow::kColumns] = {
    {CTopoLineFindDlg::kDestinationText, 90},
    {CTopoLineFindDlg::kDestinationPortText, 145},
    {CTopoLineFindDlg::kSourceText, 90},
    {CTopoLineFindDlg::kSourcePortText, 145},
};

// The header texts end in a colon the list does not show.
std::string LineListHeader(unsigned id) {
    std::string text = GetDataHost().LoadText(static_cast<int>(id));
    if (!text.empty()) text.pop_back();
    return text;
}

std::string WindowTitle(CWnd& window) {
    CString title;
    window.GetWindowText(title);
    return title.GetString();
}

}  // namespace

CTopoLineFindDlg::CTopoLineFindDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent), m_lookup(DocumentLineEnds()) {}

CTopoLineFindDlg::~CTopoLineFindDlg() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CTopoLineFindDlg::CreateOver(CWnd* parent) { return Create(kTemplate, parent); }

BOOL CTopoLineFindDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect place(10, 40, 490, 300);
    if (CWnd* placeholder = GetDlgItem(kListId)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
        // The list takes the placeholder's id.
        placeholder->SetDlgCtrlID(0);
    }
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kListStyle, place, this, kListId)) return FALSE;
    for (int column = 0; column < TopoLineRow::kColumns; ++column) {
        m_list.InsertColumn(column, LineListHeader(kLineListColumns[column].text).c_str(),
                            LVCFMT_LEFT, kLineListColumns[column].width);
        m_list.EnableColumnSort(column);
    }
    return TRUE;
}

void CTopoLineFindDlg::Fill() {
    if (m_pEditor == nullptr || m_list.m_hWnd == nullptr) return;
    m_list.DeleteAllItems();
    // The interface labels may be read from the server's device data.
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQSE", m_pEditor->ServerAddress()) != 1) return;
    const std::vector<TopoLineRow> rows = BuildTopoLineRows(m_pEditor->IpLines(), m_lookup);
    for (const TopoLineRow& shown : rows) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), shown.cells[0].c_str());
        if (row < 0) continue;
        for (int column = 0; column < TopoLineRow::kColumns; ++column) {
            if (column > 0) m_list.SetItemText(row, column, shown.cells[column].c_str());
            m_list.SetCellSortValue(row, column, vorn::VariableData(shown.cells[column].c_str()));
        }
        m_list.SetItemData(row, reinterpret_cast<LPARAM>(shown.line));
    }
}

CIpLine* CTopoLineFindDlg::LineOfRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CIpLine*>(m_list.GetItemData(row));
}

void CTopoLineFindDlg::OnExportExcel() { ExportListToExcel(WindowTitle(*this), m_list); }

void CTopoLineFindDlg::OnExportText() {
    const std::string title = WindowTitle(*this);
    ExportToChosenTextFile(title, [this, &title](const std::string& path) {
        return ExportListToText(title, path, &m_list);
    });
}

// The close box, Escape and the close button hide the window: the editor shows it again.
void CTopoLineFindDlg::OnCancel() { ShowWindow(SW_HIDE); }

// Enter in the list does not close it either.
void CTopoLineFindDlg::OnOK() {}

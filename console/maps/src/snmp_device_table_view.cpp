#include "console/maps/snmp_device_table_view.h"

#include "console/controls/list_export.h"
#include "console/data/data_host.h"
#include "console/frame/custom_menu.h"
#include "foundation/values/variable_data.h"
#include "skin/controls/ds_menu_item.h"

BEGIN_MESSAGE_MAP(CSnmpDeviceTableView, CDSDialog)
ON_WM_SIZE()
ON_COMMAND(CSnmpDeviceTableView::kCmdExport, OnExport)
END_MESSAGE_MAP()

namespace {

constexpr int kCommandKind = 16;

std::string SnmpTableText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }
constexpr int kPopupKind = 1;

void ShowSkinnedMenu(CWnd* target, DSMenuItem* root, POINT screen) {
    CCustomMenu menu;
    if (!menu.Create()) {
        FreeDSMenuItem(root);
        return;
    }
    menu.SetMenuItem(root, true);
    menu.TrackPopupMenu(2, screen.x, screen.y, target);
}

}  // namespace

CSnmpDeviceTableView::CSnmpDeviceTableView(UINT templateId, CWnd* parent)
    : CDSDialog(templateId, parent) {
    m_export = [](const std::string& title, CDSListCtrl& list) {
        ExportListToTextFile(title, list);
    };
    m_showMenu = [this](DSMenuItem* root, POINT screen) { ShowSkinnedMenu(this, root, screen); };
}

CSnmpDeviceTableView::~CSnmpDeviceTableView() = default;

BOOL CSnmpDeviceTableView::OnInitDialog() {
    SetWindowText(m_strCaption.c_str());
    CRect client;
    GetClientRect(&client);
    CDSListCtrl::RegisterDSListCtrlClass();
    if (m_list.Create(kListStyle, client, this, kListId)) {
        const auto& columns = Columns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int column = static_cast<int>(i);
            m_list.InsertColumn(column, SnmpTableText(columns[i].textId).c_str(), ColumnFormat(),
                                columns[i].width);
            m_list.EnableColumnSort(column);
        }
        if (m_pDevice != nullptr) FillRows(ReadRows(*m_pDevice));
    }
    const BOOL result = CDSDialog::OnInitDialog();
    SetTitleText(m_strCaption.c_str());
    // The base dialog may have taken part of the client for its caption.
    GetClientRect(&client);
    if (m_list.m_hWnd != nullptr) m_list.MoveWindow(&client);
    return result;
}

void CSnmpDeviceTableView::FillRows(const std::vector<SnmpTableRow>& rows) {
    for (const SnmpTableRow& cells : rows) {
        const int row =
            m_list.InsertItem(m_list.GetItemCount(), cells.empty() ? "" : cells[0].text.c_str());
        if (row < 0) continue;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int column = static_cast<int>(i);
            const SnmpTableCell& cell = cells[i];
            m_list.SetItemText(row, column, cell.text.c_str());
            switch (cell.sort) {
                case SnmpTableCell::Sort::kInteger:
                    m_list.SetCellSortValue(row, column, vorn::VariableData(cell.integer));
                    break;
                case SnmpTableCell::Sort::kDouble:
                    m_list.SetCellSortValue(row, column, vorn::VariableData(cell.real));
                    break;
                case SnmpTableCell::Sort::kText:
                    m_list.SetCellSortValue(row, column, vorn::VariableData(cell.text.c_str()));
                    break;
                case SnmpTableCell::Sort::kNone:
                    break;
            }
        }
    }
    m_list.Relayout();
    m_list.Redraw();
}

void CSnmpDeviceTableView::OnSize(UINT type, int cx, int cy) {
    CDSDialog::OnSize(type, cx, cy);
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(&client);
}

BOOL CSnmpDeviceTableView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd && header->code == NM_RCLICK) {
        const auto* item = reinterpret_cast<const NMLISTVIEW*>(lParam);
        OnListRightClick(item->iItem, item->ptAction);
        if (result != nullptr) *result = 0;
        return TRUE;
    }
    return CDSDialog::OnNotify(wParam, lParam, result);
}

bool CSnmpDeviceTableView::OnListRightClick(int row, POINT screen) {
    if (row == -1) return false;
    DSMenuItem* root = CreateDSMenuItem(0, kPopupKind, 0, nullptr, nullptr, kMenuKey);
    if (root == nullptr) return false;
    const std::string text = SnmpTableText(kTextExport);
    AppendDSMenuSubItem(
        root, CreateDSMenuItem(kCmdExport, kCommandKind, 0, text.c_str(), text.c_str(), ""));
    if (!m_showMenu) {
        FreeDSMenuItem(root);
        return false;
    }
    m_showMenu(root, screen);
    return true;
}

void CSnmpDeviceTableView::OnExport() {
    if (m_export) m_export(m_strCaption, m_list);
}

/*
 * Shows the task servers of the cached data in a list and runs rename, remove, device and detail
 * actions on the selected one. FillList builds the rows and m_rowKeys side by side, and the row
 * actions go from the selected row to its key and from there to the record in the cache. Requests
 * go through m_commands, and after a successful change ReloadAndFill refreshes the cache, the rows
 * and the buttons together. Callbacks such as m_ask, m_rename and m_showDevices replace the
 * matching dialogs when they are set.
 */
#include "console/administration/ts_info_dlg.h"

#include "console/administration/ts_detial_dlg.h"
#include "console/administration/ts_dev_list_dlg.h"
#include "console/controls/rename_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/data/hqu_cluster.h"

BEGIN_MESSAGE_MAP(CTSInfoDlg, CDSDialog)
ON_BN_CLICKED(CTSInfoDlg::kDetailsButton, OnDetails)
ON_BN_CLICKED(CTSInfoDlg::kRenameButton, OnRename)
ON_BN_CLICKED(CTSInfoDlg::kRemoveButton, OnRemove)
ON_BN_CLICKED(CTSInfoDlg::kDevicesButton, OnDevices)
ON_BN_CLICKED(CTSInfoDlg::kRemoveDeadButton, OnRemoveDead)
END_MESSAGE_MAP()

CTSInfoDlg::CTSInfoDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

// Builds the commands that work on the real connection. The lambdas hold the bare hqu pointer and
// read the address at each call, so hqu must outlive the returned commands, while a changed
// address is picked up. With a null hqu the address is empty and reload does nothing.
CTSInfoDlg::Commands CTSInfoDlg::HqUCommands(CHqUObject* hqu) {
    const auto address = [hqu] {
        return hqu != nullptr && hqu->m_control ? hqu->m_control->m_strAddress : std::string();
    };
    Commands commands;
    commands.rename = [address](const std::string& name, const std::string& newName) {
        return RenameTS(address().c_str(), name.c_str(), newName.c_str());
    };
    commands.removeTS = [address](const std::string& name) {
        return RemoveTS(address().c_str(), name.c_str());
    };
    commands.removeDBS = [address](const std::string& name) {
        return RemoveDBS(address().c_str(), name.c_str());
    };
    commands.removeDead = [address] { return RemoveDeadTS(address().c_str(), nullptr); };
    commands.reload = [hqu] {
        if (hqu != nullptr) CNimbusData::LoadOverall(hqu->m_control.get(), hqu->m_data.get());
    };
    return commands;
}

std::string CTSInfoDlg::Text(int id) const { return TSInfoTable::LoadTableText(id); }

// The type and the returned answer have the same meaning for m_ask as for the notice box, because
// OnRemove passes either answer to TSInfoTable::Confirmed.
int CTSInfoDlg::Ask(const std::string& text, int type) {
    return m_ask ? m_ask(text, type) : static_cast<int>(ShowNoticeBox(text, {}, type));
}

BOOL CTSInfoDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect place(10, 10, 690, 330);
    if (CWnd* placeholder = GetDlgItem(kPlaceholder)) {
        placeholder->GetWindowRect(&place);
        // GetWindowRect gives screen coordinates, but a child window is created in client
        // coordinates, so the rectangle is converted before the list takes the placeholder's
        // place.
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
    }
    CDSListCtrl::RegisterDSListCtrlClass();
    m_list.Create(
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, place,
        this, kListId);
    const auto text = [this](int id) { return Text(id); };
    for (int column = 0; column < TSInfoTable::kColumns; ++column) {
        const TSInfoTable::Column& info = TSInfoTable::kColumnTable[column];
        m_list.InsertColumn(column, TSInfoTable::ColumnTitle(info, text).c_str(), info.format,
                            info.width);
    }
    // Without a given object the application's is used and the cache is loaded before the first
    // fill. With a given object the data is shown as it stands. In both cases a missing reload
    // causes the whole command set to be replaced, so custom commands must include reload to be
    // kept.
    if (m_pHqU == nullptr) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        m_pHqU = app != nullptr ? app->GetDataDocument().GetHqUObject() : nullptr;
        if (!m_commands.reload) m_commands = HqUCommands(m_pHqU);
        m_commands.reload();
    } else if (!m_commands.reload) {
        m_commands = HqUCommands(m_pHqU);
    }
    FillList();
    UpdateRowButtons();
    return TRUE;
}

// A row outside the list, such as the -1 from SelectedRow, gives an empty key, which the callers
// treat as nothing selected.
std::string CTSInfoDlg::KeyOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(m_rowKeys.size()) ? m_rowKeys[row] : std::string();
}

// Gives -1 before the list window exists, when nothing is selected, or when the reported row is
// past the end.
int CTSInfoDlg::SelectedRow() {
    if (m_list.m_hWnd == nullptr) return -1;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    const int row = position != nullptr ? m_list.GetNextSelectedItem(position) : -1;
    return row >= 0 && row < m_list.GetItemCount() ? row : -1;
}

// Keeps m_rowKeys[row] equal to the key shown in that row. This depends on rows being added at the
// end and staying in that order; sorting the list alone would make the actions hit other servers.
void CTSInfoDlg::FillList() {
    m_list.DeleteAllItems();
    m_rowKeys.clear();
    if (m_pHqU != nullptr && m_pHqU->m_data != nullptr) {
        const CNimbusData& data = *m_pHqU->m_data;
        const auto text = [this](int id) { return Text(id); };
        for (const std::string& key : TSInfoTable::ServerKeys(data)) {
            // ServerKeys gives only keys with a record, so Cells returns a full row here and
            // cells[0] exists.
            const std::vector<std::string> cells = TSInfoTable::Cells(data, key, text);
            const int row = m_list.InsertItem(m_list.GetItemCount(), cells[0].c_str());
            // A row that could not be inserted gets no key either, so later rows still match their
            // keys.
            if (row < 0) continue;
            for (int column = 1; column < TSInfoTable::kColumns; ++column)
                m_list.SetItemText(row, column, cells[column].c_str());
            // The size before the push is the index the key is about to get: the first row stores
            // 0, the second 1.
            m_list.SetItemData(row, static_cast<LPARAM>(m_rowKeys.size()));
            m_rowKeys.push_back(key);
        }
    }
    m_list.Invalidate(FALSE);
}

void CTSInfoDlg::UpdateRowButtons() {
    const BOOL chosen = SelectedRow() >= 0 ? TRUE : FALSE;
    // The button for removing dead servers is not listed because it needs no selected row.
    for (int id : {kDetailsButton, kRenameButton, kRemoveButton, kDevicesButton})
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(chosen);
}

void CTSInfoDlg::ReloadAndFill() {
    if (m_commands.reload) m_commands.reload();
    FillList();
    // The refill deletes the old rows and with them the selection, so the buttons have to be set
    // again.
    UpdateRowButtons();
}

BOOL CTSInfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == static_cast<UINT_PTR>(kListId)) {
        if (header->code == kListClick || header->code == static_cast<UINT>(NM_CLICK))
            UpdateRowButtons();
        else if (header->code == static_cast<UINT>(NM_DBLCLK))
            OnDetails();
    }
    return CDSDialog::OnNotify(wParam, lParam, result);
}

void CTSInfoDlg::OnDetails() {
    const int row = SelectedRow();
    if (row < 0) return;
    if (m_showDetails) {
        m_showDetails(row);
        return;
    }
    // The detail dialog works on this dialog's list and asks for keys through the callback; both
    // stay valid because it is modal and ends before this method returns.
    CTSDetialDlg dialog(&m_list, row, this);
    dialog.m_keyOfRow = [this](int index) { return KeyOfRow(index); };
    dialog.m_pHqU = m_pHqU;
    dialog.DoModal();
}

void CTSInfoDlg::OnRename() {
    const std::string key = KeyOfRow(SelectedRow());
    if (key.empty() || m_pHqU == nullptr || m_pHqU->m_data == nullptr) return;
    const CNimbusData& data = *m_pHqU->m_data;
    const TSInfo* record = TSInfoTable::Record(data, key);
    if (record == nullptr) return;
    const TSInfoList* entry = TSInfoTable::ListEntry(data, key);
    // The label and the request name are copied before the modal dialog opens, so the request does
    // not depend on the cache pointers still being valid afterwards.
    std::string text = entry != nullptr ? entry->label : record->name;
    const std::string name = TSInfoTable::RequestName(data, key);
    bool accepted = false;
    if (m_rename) {
        accepted = m_rename(text);
    } else {
        CRenameDlg dialog(CRenameDlg::kTaskServerTemplate, this);
        dialog.m_strText = text.c_str();
        accepted = dialog.DoModal() == IDOK;
        if (accepted) text = dialog.m_strText.GetString();
    }
    if (!accepted) return;
    // Zero means success. On failure the list is left as it is, without a reload.
    if (m_commands.rename(name, text) != 0) {
        Ask(Text(kRenameFailedText) + Text(kRenameFailedTailText), 0);
        return;
    }
    ReloadAndFill();
}

void CTSInfoDlg::OnRemove() {
    const std::string key = KeyOfRow(SelectedRow());
    if (key.empty() || m_pHqU == nullptr || m_pHqU->m_data == nullptr) return;
    if (!TSInfoTable::Confirmed(Ask(Text(kRemoveQuestionText), 4))) return;
    // Found again after the question: the cache may have been reloaded meanwhile.
    const std::string name = TSInfoTable::RequestName(*m_pHqU->m_data, key);
    // RequestName gives an empty name when the record has gone in the meantime, and then no
    // request is sent.
    if (name.empty()) return;
    m_commands.removeTS(name);
    // Both requests use the same name, and the list is refilled only when this one returns 0.
    if (m_commands.removeDBS(name) != 0) {
        Ask(Text(kRemoveFailedText), 0);
        return;
    }
    ReloadAndFill();
}

void CTSInfoDlg::OnRemoveDead() {
    if (m_commands.removeDead() != 0) {
        Ask(Text(kRemoveDeadFailedText), 0);
        UpdateRowButtons();
        return;
    }
    ReloadAndFill();
}

void CTSInfoDlg::OnDevices() {
    const std::string key = KeyOfRow(SelectedRow());
    if (key.empty() || m_pHqU == nullptr || m_pHqU->m_data == nullptr) return;
    const TSInfo* record = TSInfoTable::Record(*m_pHqU->m_data, key);
    if (record == nullptr) return;
    const std::string label = record->name;
    const std::string name = TSInfoTable::RequestName(*m_pHqU->m_data, key);
    INT_PTR result = IDCANCEL;
    if (m_showDevices) {
        result = m_showDevices(label, name);
    } else {
        CTsDevListDlg dialog(this);
        dialog.m_strLabel = label;
        dialog.m_strServer = name;
        result = dialog.DoModal();
    }
    // An OK in the device dialog closes this one with IDOK too; any other result leaves it open.
    if (result == IDOK) EndDialog(IDOK);
}

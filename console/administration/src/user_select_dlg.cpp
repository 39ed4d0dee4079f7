#include "console/administration/user_select_dlg.h"

#include "console/administration/user_dialog_support.h"
#include "console/core/user.h"
#include "console/data/data_host.h"

CUserSelectDlg::CUserSelectDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CUserSelectDlg::~CUserSelectDlg() = default;

BOOL CUserSelectDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    m_list.m_bMultiSel = 1;
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, kListRect, this, kListId);
    PlaceDialogChild(*this, IDOK, kOkRect);
    PlaceDialogChild(*this, IDCANCEL, kCancelRect);
    const bool users = m_mode == Mode::kUsers;
    CDataHost& host = GetDataHost();
    SetTitleText((users ? host.LoadText(kUsersCaption) : host.LoadText(kGroupsCaption)).c_str());

    const CUserGroupTree* directory = m_pDirectory != nullptr ? m_pDirectory : LoggedInDirectory();
    m_entries.clear();
    if (directory != nullptr) {
        if (users) {
            for (const auto& [id, user] : directory->m_users)
                if (user != nullptr && m_excludedUsers.count(id) == 0)
                    m_entries.emplace_back(id, user->m_strName);
        } else {
            for (const auto& [key, group] : directory->m_groups)
                if (group != nullptr && m_excludedGroups.count(key) == 0)
                    m_entries.emplace_back(group->m_nId, group->m_strName, key);
        }
    }
    for (const CTableRecordObj& entry : m_entries) m_list.AddString(entry.m_strName.c_str());
    CenterWindow();
    return TRUE;
}

void CUserSelectDlg::OnOK() {
    m_chosen.clear();
    for (int i = 0; i < m_list.GetCount() && i < static_cast<int>(m_entries.size()); ++i)
        if (m_list.IsSelected(i)) m_chosen.push_back(m_entries[static_cast<std::size_t>(i)]);
    if (m_chosen.empty()) {
        CDataHost& host = GetDataHost();
        ShowRefusal(m_notice, m_mode == Mode::kUsers ? host.LoadText(kNoUserText)
                                                     : host.LoadText(kNoGroupText));
        return;
    }
    CDSDialog::OnOK();
}

/*
 * The page of the group dialog that holds the name, the description and the member list. ShowGroup
 * fills it once its window exists, adding and removing then change m_members and the visible list
 * together, and ReadControls copies the two edits into members for the owner to read. The group
 * object itself is not changed here.
 */
#include "console/administration/user_group_base_dlg.h"

#include "console/administration/user_dialog_support.h"
#include "console/administration/user_select_dlg.h"
#include "console/core/user_group.h"
#include "console/data/data_host.h"

// No parent is given here because the owner passes it later, when it calls Create.
CUserGroupBaseDlg::CUserGroupBaseDlg() : CDSDialog(kTemplate, nullptr) {}

CUserGroupBaseDlg::~CUserGroupBaseDlg() = default;

BOOL CUserGroupBaseDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    PlaceDialogChild(*this, kNameLabel, kNameLabelRect);
    PlaceDialogChild(*this, kNameEdit, kNameRect);
    PlaceDialogChild(*this, kDescriptionLabel, kDescriptionLabelRect);
    PlaceDialogChild(*this, kDescriptionEdit, kDescriptionRect);
    PlaceDialogChild(*this, kMembersLabel, kMembersLabelRect);
    PlaceDialogChild(*this, kAddButton, kAddRect);
    PlaceDialogChild(*this, kRemoveButton, kRemoveRect);
    m_memberList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, kMemberListRect, this,
                        kMemberList);
    return TRUE;
}

// Needs the created window, since it writes to the controls and the list. Members are added to
// those already there, so it is meant to be called once per dialog.
void CUserGroupBaseDlg::ShowGroup(CUserGroup* group) {
    m_pGroup = group;
    if (group == nullptr) return;
    SetDlgItemText(kNameEdit, group->m_strName.c_str());
    SetDlgItemText(kDescriptionEdit, group->m_strDescription.c_str());
    for (const auto& [id, name] : group->m_members) AddMember({id, name});
}

// m_strName and m_strDescription are only as recent as the last call, while m_members is kept up
// to date all the time.
void CUserGroupBaseDlg::ReadControls() {
    m_strName = DialogItemText(*this, kNameEdit);
    m_strDescription = DialogItemText(*this, kDescriptionEdit);
}

// Both lists grow at the end, which keeps the indexes equal; OnRemoveMember relies on that.
void CUserGroupBaseDlg::AddMember(const CTableRecordObj& entry) {
    m_members.push_back(entry);
    m_memberList.AddString(entry.m_strName.c_str());
}

BOOL CUserGroupBaseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == kAddButton) {
            OnAddMembers();
            return TRUE;
        }
        if (LOWORD(wParam) == kRemoveButton) {
            OnRemoveMember();
            return TRUE;
        }
    }
    return CDSDialog::OnCommand(wParam, lParam);
}

void CUserGroupBaseDlg::OnAddMembers() {
    std::vector<std::int32_t> listed;
    for (const CTableRecordObj& entry : m_members) listed.push_back(entry.m_nId);
    std::vector<CTableRecordObj> chosen;
    if (m_chooseUsers) {
        chosen = m_chooseUsers(listed);
    } else {
        // This dialog is a page inside another window, so the top-level window becomes the parent
        // and is the one blocked while the selection is open.
        CUserSelectDlg select(GetTopLevelParent());
        select.m_mode = CUserSelectDlg::Mode::kUsers;
        select.m_excludedUsers.insert(listed.begin(), listed.end());
        select.m_pDirectory = m_pDirectory;
        select.m_notice = m_notice;
        if (select.DoModal() == IDOK) chosen = select.m_chosen;  // copied before it goes
    }
    for (const CTableRecordObj& entry : chosen) AddMember(entry);
}

void CUserGroupBaseDlg::OnRemoveMember() {
    const int selected = m_memberList.GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(m_members.size())) return;
    // The user with id 5 cannot be taken out of the group with id 2. For a new group m_pGroup is
    // null and the rule does not apply.
    if (m_pGroup != nullptr && m_pGroup->m_nId == 2 &&
        m_members[static_cast<std::size_t>(selected)].m_nId == 5) {
        ShowRefusal(m_notice, GetDataHost().LoadText(kKeptMemberText));
        return;
    }
    m_memberList.DeleteString(selected);
    m_members.erase(m_members.begin() + selected);
}

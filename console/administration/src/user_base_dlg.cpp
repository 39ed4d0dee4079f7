/*
 * Edits the base data of one user, or collects it for a new one when m_pUser is null. OnInitDialog
 * fills the controls, and AddGroupEntry keeps m_groups and the visible group list in step while
 * groups are added and removed. OnOK first runs CheckInput and writes to the user only if nothing
 * was refused, so cancelling leaves the given user as it was. A new user ends up in m_created,
 * owned by the dialog.
 */
#include "console/administration/user_base_dlg.h"

#include <algorithm>

#include "console/administration/user_dialog_support.h"
#include "console/administration/user_select_dlg.h"
#include "console/core/user.h"
#include "console/data/data_host.h"

CUserBaseDlg::CUserBaseDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

// Defined here because destroying the CUser in m_created needs the complete type.
CUserBaseDlg::~CUserBaseDlg() = default;

// Can be null when no user is set on the dialog and the application has none either.
CUser* CUserBaseDlg::LoggedIn() const {
    return m_pLoggedIn != nullptr ? m_pLoggedIn : LoggedInUser();
}

// The same person may be held in two objects, so equal ids count as well as equal pointers.
// Negative ids are not compared; otherwise two different users that both carry -1 would be taken
// for one.
bool CUserBaseDlg::IsLoggedInUser() const {
    const CUser* self = LoggedIn();
    return m_pUser != nullptr && self != nullptr &&
           (m_pUser == self || (m_pUser->m_nId >= 0 && m_pUser->m_nId == self->m_nId));
}

BOOL CUserBaseDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // The list has to exist before the groups are added below, because AddGroupEntry writes to it
    // at once.
    m_groupList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, kGroupListRect, this,
                       kGroupList);
    m_groups.clear();
    if (m_pUser != nullptr) {
        SetDlgItemText(kNameEdit, m_pUser->m_strName.c_str());
        SetDlgItemText(kLoginEdit, m_pUser->m_strLoginName.c_str());
        // The password edits stay empty: the stored password is never shown.
        SetDlgItemText(kDescriptionEdit, m_pUser->m_strDescription.c_str());
        SetDlgItemText(kEmailEdit, m_pUser->m_strEmail.c_str());
        SetDlgItemText(kSmsEdit, m_pUser->m_strSms.c_str());
        ::CheckDlgButton(m_hWnd, kDisabledBox, m_pUser->m_bDisabled ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(m_hWnd, kLdapBox, m_pUser->m_bLdap ? BST_CHECKED : BST_UNCHECKED);
        // Groups are told apart by their key here; the numeric id is only filled with -1.
        for (const auto& [key, name] : m_pUser->m_userGroups) AddGroupEntry({-1, name, key});
    } else if (!m_strGroupKey.empty()) {
        AddGroupEntry({-1, m_strGroupName, m_strGroupKey});
    }
    CDataHost& host = GetDataHost();
    if (!m_strTitle.empty()) {
        SetTitleText(m_strTitle.c_str());
        // The title decides the button text: only a title equal to the loaded kAddTitle text gives
        // the add button, any other title the save button.
        const bool adding = m_strTitle == host.LoadText(kAddTitle);
        SetDlgItemText(IDOK, host.LoadText(adding ? kAddButtonText : kSaveButtonText).c_str());
    }
    CenterWindow();
    return TRUE;
}

// A group must have the same index in m_groups and in the list, since OnRemoveGroup deletes by
// index in both. The list is therefore created without a sorting style.
void CUserBaseDlg::AddGroupEntry(const CTableRecordObj& entry) {
    m_groups.push_back(entry);
    m_groupList.AddString(entry.m_strName.c_str());
}

// Returning TRUE marks the click as handled; everything else goes on to the base class.
BOOL CUserBaseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == kAddGroupButton) {
            OnAddGroup();
            return TRUE;
        }
        if (LOWORD(wParam) == kRemoveGroupButton) {
            OnRemoveGroup();
            return TRUE;
        }
    }
    return CDSDialog::OnCommand(wParam, lParam);
}

void CUserBaseDlg::OnAddGroup() {
    if (IsLoggedInUser()) {
        ShowRefusal(m_notice, GetDataHost().LoadText(kOwnGroupsText));
        return;
    }
    std::vector<std::string> listed;
    // The keys already listed are handed to the chooser to be left out. The chosen entries are
    // added without another check for duplicates, so a replacement in m_chooseGroups has to
    // respect them too.
    for (const CTableRecordObj& entry : m_groups) listed.push_back(entry.m_strKey);
    std::vector<CTableRecordObj> chosen;
    if (m_chooseGroups) {
        chosen = m_chooseGroups(listed);
    } else {
        CUserSelectDlg select(this);
        select.m_mode = CUserSelectDlg::Mode::kGroups;
        select.m_excludedGroups.insert(listed.begin(), listed.end());
        select.m_pDirectory = m_pDirectory;
        select.m_notice = m_notice;
        if (select.DoModal() == IDOK) chosen = select.m_chosen;  // copied before it goes
    }
    for (const CTableRecordObj& entry : chosen) AddGroupEntry(entry);
}

void CUserBaseDlg::OnRemoveGroup() {
    if (IsLoggedInUser()) {
        ShowRefusal(m_notice, GetDataHost().LoadText(kOwnGroupsText));
        return;
    }
    const int selected = m_groupList.GetCurSel();
    // GetCurSel gives a negative value when nothing is selected, which must not reach the erase
    // below.
    if (selected < 0 || selected >= static_cast<int>(m_groups.size())) return;
    m_groupList.DeleteString(selected);
    m_groups.erase(m_groups.begin() + selected);
}

// Returns the text of the first rule that is broken, or an empty string if the input can be
// stored. The order of the checks decides which message the user sees when several rules are
// broken.
std::string CUserBaseDlg::CheckInput() {
    CDataHost& host = GetDataHost();
    const std::string name = DialogItemText(*this, kNameEdit);
    const std::string login = DialogItemText(*this, kLoginEdit);
    if (name.empty()) return host.LoadText(kNameEmptyText);
    // The limit counts bytes, not characters, so names with multibyte characters reach it sooner;
    // exactly kMaxBytes is still accepted.
    if (name.size() > kMaxBytes) return host.LoadText(kNameLongText);
    if (login.empty()) return host.LoadText(kLoginEmptyText);
    // The known login names come from the logged-in user, so without one this check is skipped.
    if (CUser* self = LoggedIn()) {
        self->LoadLoginNames();
        // An edited user's own login name is in the list as well and must not count as taken.
        const bool own = m_pUser != nullptr && m_pUser->m_strLoginName == login;
        const auto& names = self->m_loginNames;
        if (!own && std::find(names.begin(), names.end(), login) != names.end())
            return host.LoadText(kLoginTakenText);
    }
    if (login.size() > kMaxBytes) return host.LoadText(kLoginLongText);
    if (DialogItemText(*this, kPasswordEdit) != DialogItemText(*this, kPasswordAgainEdit))
        return host.LoadText(kPasswordsDifferText);
    // The user with id 1 may be edited but not disabled.
    if (m_pUser != nullptr && m_pUser->m_nId == 1 &&
        ::IsDlgButtonChecked(m_hWnd, kDisabledBox) == BST_CHECKED)
        return host.LoadText(kFirstUserDisabledText);
    if (m_groups.empty()) return host.LoadText(kNoGroupText);
    return {};
}

void CUserBaseDlg::OnOK() {
    if (const std::string refusal = CheckInput(); !refusal.empty()) {
        ShowRefusal(m_notice, refusal);
        return;
    }
    const std::string name = DialogItemText(*this, kNameEdit);
    CUser* user = m_pUser;
    if (user == nullptr) {
        m_created = std::make_unique<CUser>(GetDataHost().GetServerAddress());
        user = m_created.get();
    } else {
        // Compared before the new name is stored below; afterwards the two would always be equal.
        m_bNameChanged = user->m_strName != name;
    }
    user->m_strName = name;
    user->m_strLoginName = DialogItemText(*this, kLoginEdit);
    const std::string password = DialogItemText(*this, kPasswordEdit);
    // An edit that leaves both password edits empty keeps the stored password.
    if (m_pUser == nullptr || !password.empty()) user->m_strPassword = password;
    user->m_strDescription = DialogItemText(*this, kDescriptionEdit);
    user->m_strEmail = DialogItemText(*this, kEmailEdit);
    user->m_strSms = DialogItemText(*this, kSmsEdit);
    user->m_bLdap = ::IsDlgButtonChecked(m_hWnd, kLdapBox) == BST_CHECKED ? 1 : 0;
    user->m_bDisabled = ::IsDlgButtonChecked(m_hWnd, kDisabledBox) == BST_CHECKED ? 1 : 0;
    // The group objects are temporary: entries owns them and groups only points to them, so the
    // pointers passed to SetGroups are valid only until this method returns.
    std::vector<std::unique_ptr<CUserGroup>> entries;
    std::vector<CUserGroup*> groups;
    for (const CTableRecordObj& entry : m_groups) {
        entries.push_back(std::make_unique<CUserGroup>(entry.m_strKey));
        entries.back()->m_strName = entry.m_strName;
        groups.push_back(entries.back().get());
    }
    user->SetGroups(groups);
    // Comes last, after all controls have been read and the user is complete.
    CDSDialog::OnOK();
}

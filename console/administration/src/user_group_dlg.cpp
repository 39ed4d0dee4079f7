/*
 * Edits a user group on several tab pages: base data, object rights per area, mail and SMS rights,
 * and function rights. The pages get their inputs before their windows are created and are read
 * back only in OnOK. There CollectRights gathers the rights from the trees into members, and
 * StoreInto then writes them to the given group or to a new one in m_created. Rights of the parent
 * group, if there is one, are passed along when rights are collected.
 */
#include "console/administration/user_group_dlg.h"

#include <algorithm>
#include <vector>

#include "console/administration/user_dialog_support.h"
#include "console/core/notice_box.h"
#include "console/core/user.h"
#include "console/core/user_group.h"
#include "console/data/data_host.h"

namespace {

// Tab indexes follow the AddPage order in AddPages, where the base page is 0; moving a page there
// means changing these two as well.
constexpr int kVisioTab = 3;
constexpr int kTopoTab = 4;

bool HoldsVisioUpload(const CUserGroup* group) {
    return group != nullptr && std::find(group->m_funcRights.begin(), group->m_funcRights.end(),
                                         CUserGroupDlg::kVisioUpload) != group->m_funcRights.end();
}

}  // namespace

CUserGroupDlg::CUserGroupDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

// Defined here, where user_group.h is included, because destroying m_created needs the complete
// CUserGroup.
CUserGroupDlg::~CUserGroupDlg() = default;

BOOL CUserGroupDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    // The order matters: pages get their inputs before their windows exist, while ShowGroup needs
    // the created controls. PlaceButtons works from the client area and so has to follow the
    // resizing above.
    GivePageInputs();
    AddPages();
    PlaceButtons();
    if (m_pGroup != nullptr) {
        m_base.ShowGroup(m_pGroup);
        m_func.MarkFuncRights(m_pGroup->m_funcRights);
    }
    CDataHost& host = GetDataHost();
    if (!m_strTitle.empty()) {
        SetTitleText(m_strTitle.c_str());
        const bool adding = m_strTitle == host.LoadText(kAddTitle);
        SetDlgItemText(IDOK, host.LoadText(adding ? kAddButtonText : kSaveButtonText).c_str());
    }
    CenterWindow();
    return TRUE;
}

// The rights pointers lead straight into the group's own maps, so the group must outlive the
// pages. For a new group they are not set here.
void CUserGroupDlg::GivePageInputs() {
    CRightPageDlg* pages[] = {&m_device,   &m_alert, &m_visio, &m_topo,
                              &m_business, &m_email, &m_func};
    const bool whole = m_pGroup != nullptr && m_pGroup->m_strKey == CRightPageDlg::kAdministrators;
    for (CRightPageDlg* page : pages) {
        page->m_pParentGroup = m_pParentGroup;
        page->m_bWholeRights = whole;
        page->m_notice = m_notice;
    }
    if (m_pGroup != nullptr) {
        m_device.m_pGroupRights = m_pGroup->RightsOf("Scope_");
        m_alert.m_pGroupRights = m_pGroup->RightsOf("Alert_");
        m_visio.m_pGroupRights = m_pGroup->RightsOf("Viso_");
        m_topo.m_pGroupRights = m_pGroup->RightsOf("Topo_");
        m_email.m_pGroupRights = m_pGroup->RightsOf("Email_");
        // The mail page shows two sets of rights, mail and SMS, and so gets a second map.
        m_email.m_pSmsRights = m_pGroup->RightsOf("Sms_");
        m_business.m_pGroupRights = m_pGroup->RightsOf("Logic_");
    }
    // Remembered at opening because StoreInto replaces the function rights as a whole and uses
    // this flag to add the upload right again.
    m_visio.m_bUpload = HoldsVisioUpload(m_pGroup);
    m_base.m_notice = m_notice;
}

void CUserGroupDlg::AddPages() {
    m_base.Create(CUserGroupBaseDlg::kTemplate, this);
    CRightPageDlg* rights[] = {&m_device,   &m_alert, &m_visio, &m_topo,
                               &m_business, &m_func,  &m_email};
    // The order of this array does not matter; the tab order comes from the AddPage calls below.
    for (CRightPageDlg* page : rights) page->CreatePage(this);
    m_sheet.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, kSheetRect, this, kSheetId);
    CDataHost& host = GetDataHost();
    m_sheet.AddPage(&m_base, host.LoadText(kBaseTab).c_str());
    // The casts give the list one element type; the pages are of different classes, and the type
    // could not be deduced otherwise.
    for (CRightPageDlg* page :
         {static_cast<CRightPageDlg*>(&m_device), static_cast<CRightPageDlg*>(&m_alert),
          static_cast<CRightPageDlg*>(&m_visio), static_cast<CRightPageDlg*>(&m_topo),
          static_cast<CRightPageDlg*>(&m_business), static_cast<CRightPageDlg*>(&m_email),
          static_cast<CRightPageDlg*>(&m_func)})
        m_sheet.AddPage(page, host.LoadText(page->TabText()).c_str());
    // These show the stored rights only.
    m_visio.EnableWindow(FALSE);
    m_topo.EnableWindow(FALSE);
    m_business.EnableWindow(FALSE);
    m_sheet.SetActivePage(0);
    m_sheet.GetTabCtrl().Invalidate();
}

// Sets both buttons against the right edge. With a client area of 800 by 600 and buttons 80 wide,
// Cancel goes to x 700 and OK to 610, both at y 570.
void CUserGroupDlg::PlaceButtons() {
    CRect client;
    GetClientRect(&client);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* ok = GetDlgItem(IDOK);
    if (cancel == nullptr || ok == nullptr) return;
    CRect size;
    // Only the size is taken from this rectangle, so its screen coordinates need no conversion.
    cancel->GetWindowRect(&size);
    const int w = size.Width(), h = size.Height();
    const int top = client.bottom - 30;
    cancel->MoveWindow(client.right - 20 - w, top, w, h);
    ok->GetWindowRect(&size);
    ok->MoveWindow(client.right - 20 - w - 10 - size.Width(), top, size.Width(), size.Height());
}

BOOL CUserGroupDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_sheet.m_hWnd && header->code == TCN_SELCHANGE) {
        // Choosing one of these two tabs tells the user that the page is for viewing only; the
        // change of tab itself still goes on to the base class.
        const int tab = m_sheet.GetTabCtrl().m_nCurrent;
        if (tab == kVisioTab || tab == kTopoTab)
            ShowRefusal(m_notice, GetDataHost().LoadText(kShownOnlyText));
    }
    return CDSDialog::OnNotify(wParam, lParam, pResult);
}

int CUserGroupDlg::Ask(const std::string& text, int type) {
    return m_ask ? m_ask(text, type) : static_cast<int>(ShowNoticeBox(text, {}, type));
}

void CUserGroupDlg::OnOK() {
    // m_strName is stale until the edits are read, so this has to come before the check for an
    // empty name.
    m_base.ReadControls();
    CDataHost& host = GetDataHost();
    if (m_base.m_strName.empty()) {
        ShowRefusal(m_notice, host.LoadText(kNameEmptyText));
        return;
    }
    // The mail and function pages are not asked for unapplied changes; their state is read
    // directly in CollectRights.
    const CRightPageDlg* applied[] = {&m_device, &m_alert, &m_visio, &m_topo, &m_business};
    const bool pending =
        std::any_of(std::begin(applied), std::end(applied),
                    [](const CRightPageDlg* page) { return page->IsApplyEnabled(); });
    // Only a Yes goes on: a box that could not be shown keeps the dialog open.
    if (pending && Ask(host.LoadText(kUnappliedText), 4) != kYes) return;
    CollectRights();
    CUserGroup* group = m_pGroup;
    if (group == nullptr) {
        m_created = std::make_unique<CUserGroup>();
        m_created->m_strServerAddress = host.GetServerAddress();
        if (m_pParentGroup != nullptr) m_created->m_strParentKey = m_pParentGroup->m_strKey;
        group = m_created.get();
    } else {
        // Has to be found out before StoreInto overwrites the old name.
        m_bNameChanged = group->m_strName != m_base.m_strName;
    }
    StoreInto(*group);
    CDSDialog::OnOK();
}

// Fills only the dialog's own members. The group's maps, which the pages point to, stay unchanged
// until all trees have been read.
void CUserGroupDlg::CollectRights() {
    // Must run before the mail and SMS trees are collected below, so that what it grants is
    // included.
    m_email.GrantReceiverRights();
    m_funcRights.clear();
    m_func.CollectFuncRights(m_funcRights);
    // Looks at the parent group, not at the edited one; without a parent it is false and parentMap
    // is null as well.
    const bool unrestricted =
        m_pParentGroup != nullptr && m_pParentGroup->m_strKey == CRightPageDlg::kAdministrators;
    struct Collect {
        CDSTreeCtrl& tree;
        RightListMap& target;
        const char* prefix;
    };
    const Collect collects[] = {
        {m_device.m_objectTree, m_scopeRights, "Scope_"},
        {m_alert.m_objectTree, m_alertRights, "Alert_"},
        {m_visio.m_objectTree, m_visioRights, "Viso_"},
        {m_topo.m_objectTree, m_topoRights, "Topo_"},
        {m_email.SmsTree(), m_smsRights, "Sms_"},
        {m_email.EmailTree(), m_emailRights, "Email_"},
        {m_business.m_objectTree, m_logicRights, "Logic_"},
    };
    for (const Collect& c : collects) {
        // Emptied first, so that a second run does not add to the rights of an earlier one.
        c.target.clear();
        const RightListMap* parentMap =
            m_pParentGroup != nullptr ? m_pParentGroup->RightsOf(c.prefix) : nullptr;
        CollectObjectRights(c.tree, c.target, parentMap, unrestricted);
    }
}

void CUserGroupDlg::StoreInto(CUserGroup& group) {
    group.m_strDescription = m_base.m_strDescription;
    group.m_strName = m_base.m_strName;
    // The users made here carry only id and name and are deleted when this method returns, so the
    // pointers passed to SetMembers are valid only until then.
    std::vector<std::unique_ptr<CUser>> entries;
    std::vector<CUser*> members;
    for (const CTableRecordObj& entry : m_base.m_members) {
        entries.push_back(std::make_unique<CUser>());
        entries.back()->m_nId = entry.m_nId;
        entries.back()->m_strName = entry.m_strName;
        members.push_back(entries.back().get());
    }
    group.SetMembers(members);
    const std::pair<const char*, RightListMap*> results[] = {
        {"Scope_", &m_scopeRights}, {"Alert_", &m_alertRights}, {"Viso_", &m_visioRights},
        {"Topo_", &m_topoRights},   {"Sms_", &m_smsRights},     {"Email_", &m_emailRights},
        {"Logic_", &m_logicRights}};
    // The prefixes must be spelled exactly as in GivePageInputs and CollectRights; an area for
    // which the group has no map is skipped.
    for (const auto& [prefix, result] : results)
        if (RightListMap* map = group.RightsOf(prefix)) *map = *result;
    group.m_funcRights = m_funcRights;
    // Has to follow the assignment above, which would otherwise drop the added right.
    if (m_visio.m_bUpload) group.m_funcRights.push_back(kVisioUpload);
}

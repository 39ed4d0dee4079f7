// CUserGroupBaseDlg: the first page of the group dialog (template 4119, 520 x 450): the group's
// name (4013), description (4019) and members (list box 400), with Add (4115, the user chooser
// without the listed members) and Remove (4116). The member with user id 5 of the group with
// numeric id 2 is kept (34334). A page of a sheet: Enter and Escape belong to the dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/administration/table_record_obj.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CUserGroup;
class CUserGroupTree;

class CUserGroupBaseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4119;
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 450;
    static constexpr UINT kNameLabel = 4015;
    static constexpr UINT kNameEdit = 4013;
    static constexpr UINT kDescriptionLabel = 4117;
    static constexpr UINT kDescriptionEdit = 4019;
    static constexpr UINT kMembersLabel = 4016;
    static constexpr UINT kMemberList = 400;
    static constexpr UINT kAddButton = 4115;
    static constexpr UINT kRemoveButton = 4116;
    static constexpr RECT kNameLabelRect = {20, 12, 100, 32};
    static constexpr RECT kNameRect = {110, 10, 490, 30};
    static constexpr RECT kDescriptionLabelRect = {20, 42, 100, 62};
    static constexpr RECT kDescriptionRect = {110, 40, 490, 60};
    static constexpr RECT kMembersLabelRect = {20, 70, 100, 90};
    static constexpr RECT kMemberListRect = {110, 70, 490, 370};
    static constexpr RECT kAddRect = {110, 375, 190, 405};
    static constexpr RECT kRemoveRect = {210, 375, 290, 405};
    static constexpr int kKeptMemberText = 34334;

    CUserGroupBaseDlg();
    ~CUserGroupBaseDlg() override;

    // Lists the group's members (user id and name) and shows its texts.
    void ShowGroup(CUserGroup* group);
    // The page's controls into `m_strName`, `m_strDescription` (the members are kept as edited).
    void ReadControls();

    CUserGroup* m_pGroup = nullptr;
    std::string m_strName;
    std::string m_strDescription;
    std::vector<CTableRecordObj> m_members;
    const CUserGroupTree* m_pDirectory = nullptr;
    std::function<void(const std::string&)> m_notice;
    // Runs the user chooser: the ids to leave out -> the chosen users (CUserSelectDlg unless
    // set).
    std::function<std::vector<CTableRecordObj>(const std::vector<std::int32_t>&)> m_chooseUsers;
    CDSListBox m_memberList;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

    void OnAddMembers();
    void OnRemoveMember();
    void AddMember(const CTableRecordObj& entry);
};

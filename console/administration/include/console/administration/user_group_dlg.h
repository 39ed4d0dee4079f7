// CUserGroupDlg: the group dialog (template 4115, 550 x 525): a property sheet (900) of the base
// page and the seven rights pages. The caller sets the title (34092 to add, 34834 to edit), the
// parent group (always) and, for an edit, the group; after OK a new group is in `m_created` (the
// caller's from then on; its parent key is the parent's) and an edit has changed the group in
// place. Nothing is written to the server: the caller saves the record.
//
// The Visio, topology and business pages only show the stored rights (disabled). OK refuses an
// empty name (144), asks 34209 while a rights page holds changes not applied (only Yes goes on),
// then collects every page: the object rights limited to what the parent group holds unless it
// is "UG", the function rights, and "VisioUpload" when the Visio page's flag is set. The flag
// starts from the group's own function rights, so a group keeps its upload right although its
// Visio page cannot be changed.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "console/administration/alert_right_dlg.h"
#include "console/administration/business_right_dlg.h"
#include "console/administration/device_right_dlg.h"
#include "console/administration/email_right_dlg.h"
#include "console/administration/func_right_dlg.h"
#include "console/administration/topo_right_dlg.h"
#include "console/administration/user_group_base_dlg.h"
#include "console/administration/viso_right_dlg.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_property_sheet.h"

class CUserGroup;

class CUserGroupDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4115;
    static constexpr int kWidth = 550;
    static constexpr int kHeight = 525;
    static constexpr UINT kSheetId = 900;
    static constexpr RECT kSheetRect = {10, 10, 520, 450};
    static constexpr int kBaseTab = 34073;
    static constexpr int kAddTitle = 34092;
    static constexpr int kAddButtonText = 34430;
    static constexpr int kSaveButtonText = 33158;
    static constexpr int kNameEmptyText = 144;
    static constexpr int kUnappliedText = 34209;
    static constexpr int kShownOnlyText = 34208;
    static constexpr int kYes = 6;
    static constexpr const char* kVisioUpload = "VisioUpload";

    explicit CUserGroupDlg(CWnd* parent = nullptr);
    ~CUserGroupDlg() override;

    std::string m_strTitle;
    CUserGroup* m_pParentGroup = nullptr;
    CUserGroup* m_pGroup = nullptr;
    // A question (text, box type) -> the button pressed (a notice box unless set); a refusal.
    std::function<int(const std::string&, int)> m_ask;
    std::function<void(const std::string&)> m_notice;

    std::unique_ptr<CUserGroup> m_created;
    bool m_bNameChanged = false;

    CDSPropertySheet m_sheet;
    CUserGroupBaseDlg m_base;
    CDeviceRightDlg m_device;
    CAlertRightDlg m_alert;
    CVisoRightDlg m_visio;
    CTopoRightDlg m_topo;
    CBusinessRightDlg m_business;
    CEmailRightDlg m_email;
    CFuncRightDlg m_func;

    // The results, by prefix, as OK collected them.
    RightListMap m_scopeRights, m_alertRights, m_visioRights, m_topoRights, m_smsRights,
        m_emailRights, m_logicRights;
    std::vector<std::string> m_funcRights;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;

private:
    void GivePageInputs();
    void AddPages();
    void PlaceButtons();
    void CollectRights();
    void StoreInto(CUserGroup& group);
    int Ask(const std::string& text, int type);
};

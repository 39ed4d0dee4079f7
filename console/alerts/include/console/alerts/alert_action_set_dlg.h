// CAlertActionSetDlg: the action settings dialog (template 4021): a sheet (500) of two tabs, the
// action policy page and the page of the action's kind, opened by the actions page for Add and
// Edit. Edit copies the action into both pages first (LoadAction); after IDOK the actions page
// builds the new action from them (BuildAction). OK refuses, with the page's message, what a
// kind's checks refuse, and in edit mode is enabled only for a user who may operate the rule's
// group. Message 2065 (a page going to the notification settings) ends this dialog and the
// definition sheet above it as cancelled. All seven pages are members; only the policy page and
// the kind's page become windows. User-interface thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "console/alerts/action_email_set.h"
#include "console/alerts/action_light.h"
#include "console/alerts/action_msg_set.h"
#include "console/alerts/action_snmp_set.h"
#include "console/alerts/action_sound_set.h"
#include "console/alerts/alert_group_rights.h"
#include "console/alerts/alert_ploy_set.h"
#include "console/alerts/script_action_dlg.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_property_sheet.h"

namespace alerts {

class CAlertAction;

class CAlertActionSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4021;
    static constexpr UINT kSheetId = 500;
    static constexpr UINT kCloseMessage = 2065;
    static constexpr int kMargin = 10;
    static constexpr int kBottomMargin = 40;
    static constexpr int kTextPolicyTab = 33651;
    static constexpr int kTextEditButton = 33158;
    static constexpr int kTextAddButton = 34430;
    // Per kind (0 e-mail .. 5 LED): the dialog's title and the kind page's tab.
    struct KindTexts {
        int title;
        int tab;
    };
    static constexpr std::array<KindTexts, 6> kKindTexts = {{
        {33650, 33403},
        {33276, 33030},
        {34315, 34559},
        {33649, 33927},
        {32898, 33168},
        {34437, 34680},
    }};

    // `templates`: where the pages' message templates come from (the console's server when
    // empty).
    explicit CAlertActionSetDlg(CWnd* parent = nullptr, AlertTemplateSource templates = {});
    ~CAlertActionSetDlg() override;

    BOOL OnInitDialog() override;
    // The page of the kind (null for a kind outside 0 to 5).
    CActionKindPage* KindPage();
    const CActionKindPage* KindPage() const;
    // Edit: the action's common properties into the policy page, its kind's into the kind page.
    void LoadAction(const CAlertAction& action);
    // After IDOK: a new action of the kind, switched on, from the two pages (its label empty).
    std::unique_ptr<CAlertAction> BuildAction() const;
    CDSPropertySheet& Sheet() { return m_sheet; }

    CAlertPloySet m_policy;
    CActionEmailSet m_email;
    CActionMsgSet m_sms;
    CActionSoundSet m_sound;
    CActionLight m_light;
    CActionSnmpSet m_snmp;
    CScriptActionDlg m_script;
    CWnd* m_pOwner = nullptr;  // the actions page
    int m_nKind = 0;
    bool m_bEdit = false;
    int m_nGroupId = -1;

    // What the dialog asks of the world; the tests replace them.
    AlertGroupRight m_canOperate;
    std::function<void(const std::string& text)> m_refuse;

protected:
    void OnOK() override;
    LRESULT OnCloseRequest(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CDSPropertySheet m_sheet;
};

}  // namespace alerts

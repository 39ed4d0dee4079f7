// CActionContactSet: what the e-mail and SMS action pages share. A check-box tree of the
// notification settings' receivers (made in place of the placeholder 4037; the rule's receivers
// checked), an edit of extra addresses or numbers, two combos of message templates (on alert
// and on the return to normal; a new action takes the first of each) and a combo of senders (a
// new action takes the first). Receivers and senders are read once, when the page is made,
// through the notification port. Opening the sender list when there is no sender offers to go
// to the notification settings: Yes closes the action settings dialog and the definition sheet
// (message 2065) and shows that settings page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/alerts/action_kind_page.h"
#include "console/alerts/alert_message_templates.h"
#include "console/alerts/alert_notification_port.h"
#include "skin/controls/ds_tree_ctrl.h"

namespace alerts {

class CActionContactSet : public CActionKindPage {
public:
    struct Layout {
        UINT templateId;
        UINT treeId;
        int extraEdit, templateCombo, recoveryCombo, senderCombo;
        int kind;  // 0 e-mail, 1 SMS: whose receivers and senders are listed
        AlertTemplateFolder folder;
        int questionText;     // asked when the sender list is opened empty
        int settingsSubPage;  // the notification settings' tab shown after Yes
    };
    static constexpr int kPlaceholder = 4037;
    static constexpr int kSettingsMenuItem = 4;
    static constexpr int kYesNo = 4;
    static constexpr int kAnswerYes = 6;
    static constexpr DWORD kTreeStyle = 0x103;

    // `templates`: where the message templates come from (the console's server when empty).
    CActionContactSet(const Layout& layout, AlertTemplateSource templates);

    BOOL OnInitDialog() override;
    // The ids of the checked receivers, in tree order, into the members.
    void CollectCheckedReceivers();
    CDSTreeCtrl& Tree() { return m_tree; }

    std::vector<int> m_receiverIds;
    std::string m_strTemplate;
    std::string m_strRecoveryTemplate;
    int m_nSender = -1;
    std::string m_strExtra;

    // What the page asks of the world; the tests replace them.
    std::function<int(const std::string& text)> m_ask;  // Yes/No: the button pressed
    std::function<void(int subPage)> m_showSettings;    // main-menu item 4, that tab

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The template key of a selection change that finds no valid item: the e-mail page keeps
    // the key it had, the SMS page empties it.
    virtual bool KeepsKeyWithoutSelection() const = 0;
    // The controls into the members, the receivers collected: false when an edit could not be
    // read.
    bool TakeControls();
    bool HasReceivers() const { return !m_receiverIds.empty(); }
    const Layout& m_layout;

private:
    void OnSenderDropDown();
    void OnTemplateChanged(int combo, std::string& key);
    void OnSenderChanged();

    AlertTemplateSource m_source;
    std::vector<AlertMessageTemplate> m_templates;
    std::vector<AlertContact> m_senders;  // by the sender combo's item data
    CDSTreeCtrl m_tree;
};

}  // namespace alerts

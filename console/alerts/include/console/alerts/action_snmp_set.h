// CActionSnmpSet: the SNMP-trap action's page (template 4019): the receiver's address (4003),
// the community (4004), the OID (4005), the port (4006) and the trap's text, one of the SMS
// templates (combo 4057). A new action shows "public", the console's trap OID and port 162, and
// takes the first template; a template key no longer listed leaves the combo without a choice
// and stays as it was until another is chosen. The community is never logged.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/alerts/action_kind_page.h"
#include "console/alerts/alert_action_binding.h"
#include "console/alerts/alert_message_templates.h"
#include "console/alerts/trap_alert_action.h"

namespace alerts {

class CActionSnmpSet : public CActionKindPage {
public:
    static constexpr UINT kTemplate = 4019;
    static constexpr int kTemplateCombo = 4057;
    static constexpr const char* kDefaultCommunity = "public";
    static constexpr const char* kDefaultOid = "1.3.6.1.4.1.99999.3.1.1.1";
    static constexpr int kDefaultPort = 162;
    static constexpr int kTextNoAddress = 33647;
    static constexpr int kTextNoCommunity = 34436;
    static constexpr int kTextNoOid = 33774;
    static constexpr int kTextNoPort = 34192;
    static constexpr int kTextNoTemplate = 33524;
    static const std::array<ActionBinding<CTrapAlertAction, CActionSnmpSet>, 5> kBindings;

    // `templates`: where the trap texts come from (the console's server when empty).
    explicit CActionSnmpSet(AlertTemplateSource templates = {});

    BOOL OnInitDialog() override;
    void FromAction(const CAlertAction& action) override;
    void IntoAction(CAlertAction& action) const override;
    int TakeAndCheck() override;

    std::string m_strTemplate;
    std::string m_strTrapIp;
    std::string m_strCommunity;
    std::string m_strOid;
    int m_nPort = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTemplateChanged();
    DECLARE_MESSAGE_MAP()

private:
    AlertTemplateSource m_source;
    std::vector<AlertMessageTemplate> m_templates;  // by the combo's item data
};

}  // namespace alerts

// CHqSnmpTrapInfoView: the SNMP-trap rule page's information panel: keyword, its two flags and
// the included and excluded trap ids of the rule set with SetRule (none: empty values).
#pragma once

#include "console/alerts/hq_rule_info_view.h"

struct SnmpTrapRule;

class CHqSnmpTrapInfoView : public CHqRuleInfoView {
public:
    void SetRule(const SnmpTrapRule* rule) { m_pRule = rule; }
    const SnmpTrapRule* GetRule() const { return m_pRule; }
    std::vector<alerts::RulePanelRow> Rows() override;

private:
    const SnmpTrapRule* m_pRule = nullptr;  // the store's record; never owned
};

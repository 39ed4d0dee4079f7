// CHqSyslogInfoView: the syslog rule page's information panel. It shows the repeat or pair
// settings of the rule set with SetRule (none: empty values); the page repaints it after.
#pragma once

#include "console/alerts/hq_rule_info_view.h"

struct SyslogRule;

class CHqSyslogInfoView : public CHqRuleInfoView {
public:
    void SetRule(const SyslogRule* rule) { m_pRule = rule; }
    const SyslogRule* GetRule() const { return m_pRule; }
    std::vector<alerts::RulePanelRow> Rows() override;

private:
    const SyslogRule* m_pRule = nullptr;  // the store's record; never owned
};

#include "console/alerts/hq_snmp_trap_info_view.h"

std::vector<alerts::RulePanelRow> CHqSnmpTrapInfoView::Rows() {
    return alerts::SnmpTrapPanelRows(m_pRule, alerts::ConsoleRuleFlagTexts());
}

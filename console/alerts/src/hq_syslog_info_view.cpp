#include "console/alerts/hq_syslog_info_view.h"

std::vector<alerts::RulePanelRow> CHqSyslogInfoView::Rows() {
    return alerts::SyslogPanelRows(m_pRule, alerts::ConsoleRuleFlagTexts());
}

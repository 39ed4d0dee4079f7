#include "console/alerts/rule_panel_rows.h"

#include "console/configuration/rule_store.h"
#include "console/configuration/syslog_monitors.h"
#include "console/data/data_host.h"

namespace alerts {

namespace {

constexpr int kRuleFlagSet = 33225;
constexpr int kRuleFlagClear = 34126;

// Labels of the syslog panel: repeat count, repeat distance, then the pair's facility, level,
// keyword, distance, ignore-case, regular-expression and error flags.
constexpr int kSyslogRepeatLabels[] = {33345, 33193};
constexpr int kSyslogPairLabels[] = {34086, 33112, 34458, 33312, 61275, 34829, 33111};
// Keyword, ignore case, regular expression, included and excluded trap ids.
constexpr int kTrapLabels[] = {34139, 61275, 34829, 61350, 61351};

std::string JoinedIds(const std::set<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        if (!text.empty()) text += "; ";
        text += id;
    }
    return text;
}

}  // namespace

RuleFlagTexts ConsoleRuleFlagTexts() {
    CDataHost& host = GetDataHost();
    return {host.LoadText(kRuleFlagSet), host.LoadText(kRuleFlagClear)};
}

std::vector<RulePanelRow> SyslogPanelRows(const SyslogRule* rule, const RuleFlagTexts& flags) {
    std::vector<RulePanelRow> rows;
    const bool repeat = rule != nullptr && rule->m_nOperate == 1;
    const bool pair = rule != nullptr && rule->m_nOperate == 2;
    rows.push_back({kSyslogRepeatLabels[0], repeat ? std::to_string(rule->m_nRepeat) : ""});
    rows.push_back({kSyslogRepeatLabels[1], repeat ? std::to_string(rule->m_nDistance) : ""});
    std::string pairValues[7];
    if (pair) {
        pairValues[0] = SyslogFacilityName(rule->m_nFacilityPair);
        pairValues[1] = SyslogLevelName(rule->m_nLevelPair);
        pairValues[2] = rule->m_strKeyPair;
        pairValues[3] = std::to_string(rule->m_nDistancePair);
        pairValues[4] = RuleFlagText(rule->m_bPairIgnoreCase, flags);
        pairValues[5] = RuleFlagText(rule->m_bRegexPair, flags);
        pairValues[6] = RuleFlagText(rule->m_bPairError, flags);
    }
    for (int i = 0; i < 7; ++i) rows.push_back({kSyslogPairLabels[i], pairValues[i]});
    return rows;
}

std::vector<RulePanelRow> SnmpTrapPanelRows(const SnmpTrapRule* rule, const RuleFlagTexts& flags) {
    std::vector<RulePanelRow> rows;
    for (int label : kTrapLabels) rows.push_back({label, std::string()});
    if (rule == nullptr) return rows;
    rows[0].value = rule->m_strKey;
    rows[1].value = RuleFlagText(rule->m_bIgnoreCase, flags);
    rows[2].value = RuleFlagText(rule->m_bRegex, flags);
    rows[3].value = JoinedIds(rule->m_includeIds);
    rows[4].value = JoinedIds(rule->m_excludeIds);
    return rows;
}

}  // namespace alerts

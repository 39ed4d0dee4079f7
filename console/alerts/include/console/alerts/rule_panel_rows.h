// What the syslog and SNMP-trap rule pages' information panels show: one label and one value per
// row, in the panel's order, from the rule shown (none: every value empty). A syslog rule fills
// only the rows of its way of matching: rows 1-2 for repeat matching (Operate 1), rows 3-9 for
// pair matching (Operate 2), none for a plain rule. Flags read text 33225 when set, 34126 when
// not. Pure functions: the panels draw what these return.
#pragma once

#include <string>
#include <vector>

struct SnmpTrapRule;
struct SyslogRule;

namespace alerts {

struct RulePanelRow {
    int label;          // text id of the label (drawn with a full-width colon after it)
    std::string value;  // empty: nothing drawn, the row keeps its one-line height
};

// The two words a flag reads as.
struct RuleFlagTexts {
    std::string set;    // text 33225
    std::string clear;  // text 34126
};
// The console's (through the data host).
RuleFlagTexts ConsoleRuleFlagTexts();

std::vector<RulePanelRow> SyslogPanelRows(const SyslogRule* rule, const RuleFlagTexts& flags);
std::vector<RulePanelRow> SnmpTrapPanelRows(const SnmpTrapRule* rule, const RuleFlagTexts& flags);

inline const std::string& RuleFlagText(bool set, const RuleFlagTexts& flags) {
    return set ? flags.set : flags.clear;
}

}  // namespace alerts

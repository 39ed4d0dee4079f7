// What the syslog rule dialog's two pages hold when OK is pressed, the checks it must pass and
// how it writes a rule. Apart from the windows, so that the checks' order and the writing are
// tested as tables.
//
// The two mode boxes are one choice of three: neither (a plain rule, Operate 0), repeat matching
// (Operate 1: Repeat times within Distance) or pair matching (Operate 2: the message followed by
// a second one within DisPair). Only the chosen mode's fields are written; the others keep what
// the rule had. Numbers are read from their leading decimal digits (none: 0).
#pragma once

#include <string>

struct SyslogRule;

namespace alerts {

struct SyslogRuleForm {
    // Base page.
    std::string name;
    int facility = -1;  // selected index, -1 none
    int level = -1;
    std::string key;
    bool regex = false;
    bool ignoreCase = false;
    // Advanced page.
    bool repeat = false;  // 4266
    bool pair = false;    // 4267
    std::string repeatCount;
    std::string distance;
    int pairFacility = -1;
    int pairLevel = -1;
    std::string pairKey;
    bool pairRegex = false;
    bool pairIgnoreCase = false;
    bool pairError = false;
    std::string pairDistance;
};

// The text id of the first check the form fails, 0 when it passes every one.
int CheckSyslogRuleForm(const SyslogRuleForm& form);
// Writes the form into `rule` (see above).
void ApplySyslogRuleForm(const SyslogRuleForm& form, SyslogRule& rule);
// The number of the text's leading decimal digits (after leading blanks, with an optional sign),
// 0 when it starts otherwise; saturated at the int range.
int LeadingNumber(const std::string& text);

}  // namespace alerts

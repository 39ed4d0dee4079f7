/*
 * Checks the syslog rule dialog's input and stores it in a rule, without touching a window.
 * CheckSyslogRuleForm comes first and names the first missing entry; ApplySyslogRuleForm does not
 * check again. Both look at repeat before pair, so repeat wins if a form has both set.
 */
#include "console/alerts/syslog_rule_form.h"

#include <cctype>
#include <climits>

#include "console/configuration/rule_store.h"

namespace alerts {

namespace {

// These are ids of texts, which the dialog loads and shows as the reason for a refusal.
constexpr int kFormNoName = 34336;
constexpr int kFormNoFacility = 33701;
constexpr int kFormNoLevel = 33417;
constexpr int kFormNoKey = 33790;
constexpr int kFormNoRepeatCount = 33295;
constexpr int kFormNoDistance = 33531;
constexpr int kFormNoPairFacility = 33941;
constexpr int kFormNoPairLevel = 33667;
constexpr int kFormNoPairKey = 33666;
constexpr int kFormNoPairDistance = 33665;

}  // namespace

int CheckSyslogRuleForm(const SyslogRuleForm& form) {
    if (form.name.empty()) return kFormNoName;
    // A list without a selection gives a negative index.
    if (form.facility < 0) return kFormNoFacility;
    if (form.level < 0) return kFormNoLevel;
    if (form.repeat) {
        // The key may stay empty in a rule with no mode, but repeat and pair both demand one.
        if (form.key.empty()) return kFormNoKey;
        if (form.repeatCount.empty()) return kFormNoRepeatCount;
        if (form.distance.empty()) return kFormNoDistance;
    } else if (form.pair) {
        if (form.key.empty()) return kFormNoKey;
        if (form.pairFacility < 0) return kFormNoPairFacility;
        if (form.pairLevel < 0) return kFormNoPairLevel;
        if (form.pairKey.empty()) return kFormNoPairKey;
        if (form.pairDistance.empty()) return kFormNoPairDistance;
    }
    return 0;
}

void ApplySyslogRuleForm(const SyslogRuleForm& form, SyslogRule& rule) {
    rule.m_strName = form.name;
    rule.m_nFacility = form.facility;
    rule.m_nLevel = form.level;
    rule.m_strKey = form.key;
    rule.m_bRegex = form.regex;
    rule.m_bIgnoreCase = form.ignoreCase;
    // The chosen mode's fields alone are written; those of the other mode keep what the rule held
    // before.
    if (form.repeat) {
        rule.m_nRepeat = LeadingNumber(form.repeatCount);
        rule.m_nDistance = LeadingNumber(form.distance);
        rule.m_nOperate = 1;
    } else if (form.pair) {
        rule.m_nFacilityPair = form.pairFacility;
        rule.m_nLevelPair = form.pairLevel;
        rule.m_strKeyPair = form.pairKey;
        rule.m_nDistancePair = LeadingNumber(form.pairDistance);
        rule.m_bRegexPair = form.pairRegex;
        rule.m_bPairError = form.pairError;
        rule.m_bPairIgnoreCase = form.pairIgnoreCase;
        rule.m_nOperate = 2;
    } else {
        rule.m_nOperate = 0;
    }
}

// Reads as atoi does but clamps: " 12abc" gives 12, text without leading digits gives 0, and
// "99999999999" gives INT_MAX.
int LeadingNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Capping at 2147483648 keeps the next multiplication far from overflow and still lets
        // "-2147483648" come out as INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace alerts

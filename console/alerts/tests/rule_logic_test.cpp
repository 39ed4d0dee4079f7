// The rule pages' and rule dialogs' logic apart from their windows: the information panel's rows
// for each way of matching, the syslog dialog's checks in their order and how its form writes a
// rule, and the numbers read from typed text.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "console/alerts/rule_panel_rows.h"
#include "console/alerts/syslog_rule_form.h"
#include "console/configuration/rule_store.h"

namespace rule_logic_test {

using alerts::RuleFlagTexts;
using alerts::SyslogRuleForm;

// SyslogPanelRows and SnmpTrapPanelRows write a flag as one of these two texts: true gives "Yes"
// and false gives "No". A row that does not apply stays empty instead, so "No" and "" mean
// different things in the tables below.
const RuleFlagTexts kFlags{"Yes", "No"};

// Drops the labels and keeps the order, so one comparison covers all values of a panel, and a
// value in the wrong row fails as well as a wrong value.
std::vector<std::string> Values(const std::vector<alerts::RulePanelRow>& rows) {
    std::vector<std::string> values;
    for (const auto& row : rows) values.push_back(row.value);
    return values;
}

// The rule carries repeat and pair values at the same time. An empty cell in a case therefore
// comes from the way of matching and not from a field that was never set.
TEST(RulePanelRowsTest, ASyslogRuleFillsOnlyTheRowsOfItsWayOfMatching) {
    SyslogRule rule;
    rule.m_nRepeat = 3;
    rule.m_nDistance = 60;
    rule.m_nFacilityPair = 24;
    rule.m_nLevelPair = 6;
    rule.m_strKeyPair = "recovered";
    rule.m_nDistancePair = 300;
    rule.m_bPairIgnoreCase = true;
    rule.m_bRegexPair = false;
    rule.m_bPairError = true;
    // Nine rows come back whatever the way of matching; those that do not apply are blank rather
    // than left out, so row positions can be relied on.
    const std::vector<std::string> none(9, "");
    const struct {
        // The value given to m_nOperate: 1 shows the two repeat rows, 2 the seven pair rows, and 0
        // neither. For 2, facility code 24 comes out as "ALL" and level code 6 as "Informational".
        int operate;
        std::vector<std::string> values;
    } cases[] = {
        {0, none},
        {1, {"3", "60", "", "", "", "", "", "", ""}},
        {2, {"", "", "ALL", "Informational", "recovered", "300", "Yes", "No", "Yes"}},
        {5, none},  // a way of matching the console does not know shows nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operate);
        rule.m_nOperate = c.operate;
        const auto rows = alerts::SyslogPanelRows(&rule, kFlags);
        EXPECT_EQ(Values(rows), c.values);
        // Stops the test before rows[8] is read if the panel ever returns fewer rows.
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows[0].label, 33345);
        EXPECT_EQ(rows[8].label, 33111);
    }
    // No rule gives the same nine blank rows, so a caller need not treat an empty selection apart.
    EXPECT_EQ(Values(alerts::SyslogPanelRows(nullptr, kFlags)), none);
    // Codes outside the tables name nothing.
    rule.m_nOperate = 2;
    // One past 24, the code that gave "ALL" above; the level's -1 is below the first code. Both
    // must give an empty text rather than an index outside the tables.
    rule.m_nFacilityPair = 25;
    rule.m_nLevelPair = -1;
    const auto rows = alerts::SyslogPanelRows(&rule, kFlags);
    EXPECT_EQ(rows[2].value, "");
    EXPECT_EQ(rows[3].value, "");
}

TEST(RulePanelRowsTest, ATrapRuleShowsItsIdsSortedAndJoined) {
    SnmpTrapRule rule;
    rule.m_strKey = "linkDown";
    rule.m_bIgnoreCase = true;
    // The ids sort as text and not as numbers: "1.SD.10" comes before "1.SD.2" because '1' is less
    // than '2'. The panel joins them with "; ".
    rule.m_includeIds = {"1.SD.2", "1.SD.10", "1.SD.1"};
    rule.m_excludeIds = {"x"};
    EXPECT_EQ(Values(alerts::SnmpTrapPanelRows(&rule, kFlags)),
              (std::vector<std::string>{"linkDown", "Yes", "No", "1.SD.1; 1.SD.10; 1.SD.2", "x"}));
    EXPECT_EQ(Values(alerts::SnmpTrapPanelRows(nullptr, kFlags)), std::vector<std::string>(5));
}

// A form that passes every check in each way of matching.
SyslogRuleForm Complete(bool repeat, bool pair) {
    // The repeat and pair fields are filled whatever the two flags say. A case can then clear a
    // field of a way that was not chosen and show that it goes unchecked.
    SyslogRuleForm form;
    form.name = "Disk";
    form.facility = 0;
    form.level = 2;
    form.key = "I/O";
    form.repeat = repeat;
    form.pair = pair;
    form.repeatCount = "3";
    form.distance = "60";
    form.pairFacility = 24;
    form.pairLevel = 8;
    form.pairKey = "ok";
    form.pairDistance = "30";
    return form;
}

// Each case starts from a complete form, damages it and expects the id of the text to show; 0
// means the form is accepted.
TEST(SyslogRuleFormTest, EachCheckRefusesWithItsOwnTextInOrder) {
    const struct {
        const char* name;
        bool repeat, pair;
        // The lambdas capture nothing, so they convert to a plain function pointer and fit in this
        // table.
        void (*spoil)(SyslogRuleForm&);
        int text;
    } cases[] = {
        {"no name", false, false, [](SyslogRuleForm& f) { f.name.clear(); }, 34336},
        {"no facility", false, false, [](SyslogRuleForm& f) { f.facility = -1; }, 33701},
        {"no level", false, false, [](SyslogRuleForm& f) { f.level = -1; }, 33417},
        {"repeat, no key", true, false, [](SyslogRuleForm& f) { f.key.clear(); }, 33790},
        {"repeat, no count", true, false, [](SyslogRuleForm& f) { f.repeatCount.clear(); }, 33295},
        {"repeat, no distance", true, false, [](SyslogRuleForm& f) { f.distance.clear(); }, 33531},
        {"pair, no key", false, true, [](SyslogRuleForm& f) { f.key.clear(); }, 33790},
        {"pair, no facility", false, true, [](SyslogRuleForm& f) { f.pairFacility = -1; }, 33941},
        {"pair, no level", false, true, [](SyslogRuleForm& f) { f.pairLevel = -1; }, 33667},
        {"pair, no pair key", false, true, [](SyslogRuleForm& f) { f.pairKey.clear(); }, 33666},
        {"pair, no distance", false, true, [](SyslogRuleForm& f) { f.pairDistance.clear(); },
         33665},
        // What another way of matching needs is not asked of a plain rule.
        {"plain, no key", false, false, [](SyslogRuleForm& f) { f.key.clear(); }, 0},
        {"repeat, no pair key", true, false, [](SyslogRuleForm& f) { f.pairKey.clear(); }, 0},
        {"pair, no count", false, true, [](SyslogRuleForm& f) { f.repeatCount.clear(); }, 0},
        // The first failing check wins.
        {"no name and no level", true, false,
         [](SyslogRuleForm& f) {
             // Name and level would each be refused alone, with 34336 and 33417. The name is
             // checked before the level, so 34336 is the answer.
             f.name.clear();
             f.level = -1;
         },
         34336},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SyslogRuleForm form = Complete(c.repeat, c.pair);
        // Proves that the undamaged form passes, so that a refusal below can come from the damage
        // alone.
        EXPECT_EQ(alerts::CheckSyslogRuleForm(form), 0);
        c.spoil(form);
        EXPECT_EQ(alerts::CheckSyslogRuleForm(form), c.text);
    }
}

// The stored rule holds old values for both ways of matching. Each part applies a form to its own
// copy, so a field that should be left alone can be told from one that was written.
TEST(SyslogRuleFormTest, OnlyTheChosenWayOfMatchingIsWritten) {
    SyslogRule stored;
    stored.m_nRepeat = 9;
    stored.m_nDistance = 90;
    stored.m_nFacilityPair = 1;
    stored.m_strKeyPair = "old pair";
    stored.m_bPairIgnoreCase = false;

    SyslogRule plain = stored;
    ApplySyslogRuleForm(Complete(false, false), plain);
    EXPECT_EQ(plain.m_nOperate, 0);
    EXPECT_EQ(plain.m_strName, "Disk");
    EXPECT_EQ(plain.m_nRepeat, 9);
    EXPECT_EQ(plain.m_strKeyPair, "old pair");

    SyslogRule repeat = stored;
    SyslogRuleForm form = Complete(true, false);
    // Typed text goes through the leading-digits reading: "12 times" stores 12, and "x" has no
    // digits and stores 0 over the old 90.
    form.repeatCount = "12 times";
    form.distance = "x";
    ApplySyslogRuleForm(form, repeat);
    EXPECT_EQ(repeat.m_nOperate, 1);
    EXPECT_EQ(repeat.m_nRepeat, 12);
    EXPECT_EQ(repeat.m_nDistance, 0);
    EXPECT_EQ(repeat.m_strKeyPair, "old pair") << "the pair's fields keep their values";

    SyslogRule pair = stored;
    form = Complete(false, true);
    form.pairIgnoreCase = true;
    form.pairError = true;
    ApplySyslogRuleForm(form, pair);
    EXPECT_EQ(pair.m_nOperate, 2);
    EXPECT_EQ(pair.m_nFacilityPair, 24);
    EXPECT_EQ(pair.m_strKeyPair, "ok");
    EXPECT_EQ(pair.m_nDistancePair, 30);
    EXPECT_TRUE(pair.m_bPairIgnoreCase);
    EXPECT_TRUE(pair.m_bPairError);
    EXPECT_EQ(pair.m_nRepeat, 9) << "leaving repeat matching keeps Repeat and Distance";
    EXPECT_EQ(pair.m_nDistance, 90);
}

// Leading blanks and one sign are accepted and reading stops at the first character that is not a
// digit, so "3.9" gives 3. No digits give 0, and a number too large for an int stops at INT_MAX or
// INT_MIN instead of wrapping.
TEST(SyslogRuleFormTest, NumbersAreTheTextsLeadingDigits) {
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"  7", 7},
        {"-5s", -5},
        {"+3", 3},
        {"0012", 12},
        {"3.9", 3},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(alerts::LeadingNumber(c.text), c.number) << c.text;
}

}  // namespace rule_logic_test

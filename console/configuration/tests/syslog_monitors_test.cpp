// The monitors of a syslog passive device: rule numbers from ids, the plan a confirmation makes
// (new rule sets, removals, and nothing when no rule set could be read), and a new monitor's
// properties in their order.
#include "console/configuration/syslog_monitors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/data/comm_obj.h"

namespace syslog_monitors_test {

// Each row is an id and the rule number read from it. An id with no dot is read whole, so "17"
// gives 17. A tail that is not a number ("NullPlugin_"), an empty tail and an empty id all give 0,
// not an error. The last line goes the other way and builds the id from the device id and the rule
// number.
TEST(SyslogMonitorsTest, RuleNumberIsTheNumberAfterTheLastDot) {
    const struct {
        const char* id;
        int rule;
    } cases[] = {
        {"1.SD.4.SubMonitor.5", 5},           {"1.SD.4.SubMonitor.99", 99}, {"17", 17},
        {"1.SD.2.SubMonitor.NullPlugin_", 0}, {"1.SD.4.SubMonitor.", 0},    {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RuleNumberOfMonitorId(c.id), c.rule) << c.id;
    EXPECT_EQ(SyslogMonitorId("1.SD.4", 7), "1.SD.4.SubMonitor.7");
}

// The index after the last real entry is the ALL choice: 24 for facilities, 8 for levels. Indexes
// outside the range, on either side, give an empty string and not null; EXPECT_STREQ tells the two
// apart.
TEST(SyslogMonitorsTest, NamesOfFacilitiesAndLevelsEndWithAll) {
    EXPECT_STREQ(SyslogFacilityName(0), "Kernel");
    EXPECT_STREQ(SyslogFacilityName(16), "Local0");
    EXPECT_STREQ(SyslogFacilityName(24), "ALL");
    EXPECT_STREQ(SyslogFacilityName(25), "");
    EXPECT_STREQ(SyslogFacilityName(-1), "");
    EXPECT_STREQ(SyslogLevelName(8), "ALL");
    EXPECT_STREQ(SyslogLevelName(9), "");
}

TEST(SyslogMonitorsTest, ConfirmationPlansNewMonitorsAndRemovals) {
    // Rule 12 is known but is neither ticked nor monitored in any row, so it shows that a rule set
    // alone plans nothing.
    const std::set<int> known{5, 7, 12};
    const struct {
        const char* what;
        std::vector<std::string> monitors;
        std::vector<int> ticked;
        std::vector<int> newRules;
        std::vector<std::string> removals;
    } cases[] = {
        {"5 and 7 ticked on a bare device", {}, {5, 7}, {5, 7}, {}},
        {"5 unticked, 7 ticked", {"1.SD.4.SubMonitor.5"}, {7}, {7}, {"1.SD.4.SubMonitor.5"}},
        {"nothing changed", {"1.SD.4.SubMonitor.5"}, {5}, {}, {}},
        // A monitor of a rule set nobody knows goes, once, whatever the ticks.
        {".99 with no such rule set",
         {"1.SD.4.SubMonitor.5", "1.SD.4.SubMonitor.99"},
         {5},
         {},
         {"1.SD.4.SubMonitor.99"}},
        {"a rule ticked twice", {}, {7, 7}, {7, 7}, {}},
    };
    // The plan is the difference between monitors and ticks. In the second row rule 5 has a
    // monitor but no tick, so its id goes to removals; rule 7 has a tick but no monitor, so it
    // becomes a new rule. Ticks are not made unique: {7, 7} on a bare device plans rule 7 twice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SyslogMonitorState state = FindSyslogMonitors(c.monitors, known);
        SyslogMonitorPlan plan;
        // The third argument says that the rule sets could be read. It is an assertion because a
        // refused plan has nothing worth comparing.
        ASSERT_TRUE(PlanSyslogMonitors(state, c.ticked, true, plan));
        EXPECT_EQ(plan.newRules, c.newRules);
        EXPECT_EQ(plan.removals, c.removals);
    }
}

TEST(SyslogMonitorsTest, UnreadableRuleSetsPlanNothing) {
    // With no rule set known every monitor looks unknown: confirming must not remove them all.
    const SyslogMonitorState state =
        FindSyslogMonitors({"1.SD.4.SubMonitor.5", "1.SD.4.SubMonitor.7"}, {});
    // FindSyslogMonitors has no guard of its own: with an empty set of known rules it lists both
    // monitors for removal. The protection lies in the planning step below.
    EXPECT_EQ(state.removals.size(), 2u);
    SyslogMonitorPlan plan;
    // A leftover entry shows that a refused plan is emptied as well, so a caller that ignores the
    // result finds nothing to remove.
    plan.removals.push_back("stale");
    EXPECT_FALSE(PlanSyslogMonitors(state, {}, false, plan));
    EXPECT_TRUE(plan.removals.empty());
    EXPECT_TRUE(plan.newRules.empty());
}

TEST(SyslogMonitorsTest, ANewMonitorCarriesTheThirteenPropertiesInOrder) {
    SyslogRule rule;
    rule.m_nId = 5;
    rule.m_strName = "Login failures";
    std::unique_ptr<CCommObj> monitor = MakeSyslogMonitor("1.SD.4", rule, "127.0.0.1", 8121, "");
    SetSyslogMonitorPages(*monitor, rule);
    EXPECT_EQ(monitor->m_nType, 1);
    EXPECT_EQ(std::string(monitor->m_strId.view()), "1.SD.4.SubMonitor.5");
    const struct {
        const char* name;
        const char* value;
        const char* section;  // where GetProp finds it
    } props[] = {
        {"_important_level", "", ""},
        {"zq_errfreqsec", "", ""},
        {"zq_plan", "4", ""},
        {"zqdisable", "0", ""},
        {"zqname", "Syslog Login failures", ""},
        {"zqpluginname", "SyslogPassive", ""},
        {"zqhelp", "Syslog Login failures", ""},
        {"_distancetime", "12", "page2"},
        {"_distancetime_unit", "hour", "page2"},
        {"zq_checkerr", "1", "page2"},
        {"_syslogrule", "5", "page1"},
        {"_syslogrule_Label", "Login failures", "page1"},
    };
    for (const auto& p : props) {
        SCOPED_TRACE(p.name);
        // Declared anew for each property, so that what the previous one left behind cannot
        // satisfy the checks.
        CString section;
        PropertyValue value;
        ASSERT_TRUE(monitor->GetProp(p.name, section, value));
        EXPECT_EQ(value.m_strValue, p.value);
        // Both forms of the value hold the same string; a number such as the rule id 5 is stored
        // as its text.
        EXPECT_EQ(value.m_strText, p.value);
        EXPECT_STREQ(section, p.section);
    }
    // The sections in the order they were made.
    ASSERT_EQ(monitor->Parts().m_params.size(), 2u);
    // With two sections in the list, page2 in front leaves page1 second, the reverse of their
    // numbers. The size is asserted first because front() on an empty list is undefined.
    EXPECT_EQ(monitor->Parts().m_params.front()->m_strName, "page2");
}

}  // namespace syslog_monitors_test

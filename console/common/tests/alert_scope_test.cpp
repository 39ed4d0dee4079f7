// Which alert rules cover a monitored object: by the scope's ids as prefixes ending in a dot,
// then by the rule's plug-in limit.
#include "console/common/alert_scope.h"

#include <gtest/gtest.h>

#include "console/common/alert_rules_source.h"

namespace alert_scope_test {

// The defaults, mode 0 and no plug-ins, give a rule that only its scope limits.
AlertRuleInfo Rule(std::vector<std::string> scope, int mode = 0,
                   std::vector<std::string> plugins = {}) {
    AlertRuleInfo rule;
    rule.scope = std::move(scope);
    rule.tplCondition = mode;
    rule.tplId = std::move(plugins);
    return rule;
}

TEST(AlertScopeTest, AScopeCoversItsObjectAndWhatLiesBelowIt) {
    struct Case {
        std::vector<std::string> scope;
        const char* id;
        bool covers;
    };
    // 1.SD.10 begins with the text 1.SD.1 but has no dot after it, so it is not covered. Cover
    // runs downwards only: a scope of 1.SD.1.3 leaves out its parent 1.SD.1. With several ids one
    // match is enough, and an empty list covers nothing.
    const Case cases[] = {
        {{"1.SD.1"}, "1.SD.1.3", true},
        {{"1.SD.1"}, "1.SD.1", true},
        {{"1.SD.1"}, "1.SD.10.3", false},
        {{"1.SD.1"}, "1.SD.10", false},
        {{"1"}, "1.SD.1.SubMonitor.x_1", true},
        {{"1.SD.1.3"}, "1.SD.1", false},
        {{"2", "1.SD"}, "1.SD.4.1", true},
        {{}, "1.SD.1", false},
        {{""}, "1.SD.1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AlertScopeCovers(Rule(c.scope), c.id), c.covers) << c.id;
}

TEST(AlertScopeTest, ThePluginLimitLetsMonitorsInByItsMode) {
    struct Case {
        int mode;
        std::vector<std::string> plugins;
        bool found;
        const char* plugin;
        bool covers;
    };
    // Mode 1 lets in just the listed plug-ins, compared with case, and turns away a monitor whose
    // found flag is false. Mode 2 keeps out the listed ones and lets such a monitor in. Modes 0
    // and 7 let in monitors the list does not name.
    const Case cases[] = {
        {0, {}, true, "Ping", true},
        {0, {"Cpu"}, false, "Ping", true},
        {1, {"Ping", "Cpu"}, true, "Ping", true},
        {1, {"Cpu"}, true, "Ping", false},
        {1, {}, true, "Ping", false},
        {1, {"Ping"}, false, "Ping", false},
        {1, {"ping"}, true, "Ping", false},
        {2, {"Cpu"}, true, "Ping", true},
        {2, {"Ping"}, true, "Ping", false},
        {2, {}, true, "Ping", true},
        {2, {"Ping"}, false, "Ping", true},
        {7, {"Cpu"}, true, "Ping", true},
    };
    for (const Case& c : cases) {
        // The scope stays fixed, so the first expectation turns on the limit alone.
        const AlertRuleInfo rule = Rule({"1.SD.1"}, c.mode, c.plugins);
        EXPECT_EQ(AlertRuleCovers(rule, "1.SD.1.2", c.found, c.plugin), c.covers)
            << c.mode << " " << c.plugin;
        // Outside the scope the limit never lets a monitor in.
        EXPECT_FALSE(AlertRuleCovers(rule, "1.SD.10.2", c.found, c.plugin));
    }
}

}  // namespace alert_scope_test

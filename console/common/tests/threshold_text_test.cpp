// The conditions of one return value as a threshold row shows them, and whether they colour it.
#include "console/common/threshold_text.h"

#include <gtest/gtest.h>

#include <string>

#include "console/data/monitor_threshold.h"
#include "console/data/threshold_item.h"

namespace threshold_text_test {

void Add(CMonitorThreshold& set, const char* name, const char* op, const char* value,
         const char* relation) {
    set.m_conditions.push_back(new CThresholdItem(name, value, op, relation));
}

TEST(ThresholdTextTest, OneConditionIsItsOperatorAndValueOrAConstantOperatorAlone) {
    struct Case {
        const char* op;
        const char* value;
        const char* relation;
        bool after;
        const char* text;
    };
    const Case cases[] = {
        {">", "90", "", false, "> 90 "},
        {"<=", "5", "and", true, "and <= 5 "},
        {"contains", "down", "or", true, "or contains down "},
        {"none", "7", "", false, "none "},
        {"ALWAYS", "7", "or", true, "or ALWAYS "},
        {"", "3", "", false, " 3 "},
    };
    for (const Case& c : cases) {
        CThresholdItem item("cpu", c.value, c.op, c.relation);
        EXPECT_EQ(ConditionText(item, c.after), c.text) << c.op;
    }
}

TEST(ThresholdTextTest, ARowCollectsItsOwnConditionsInOrder) {
    CMonitorThreshold set;
    Add(set, "cpu", ">", "90", "");
    Add(set, "memory", ">", "80", "and");
    Add(set, "cpu", "<", "1", "or");
    Add(set, "CPU", ">", "99", "or");  // another parameter: names compare exactly
    std::string row;
    EXPECT_TRUE(AppendConditionTexts(set, "cpu", row));
    EXPECT_EQ(row, "> 90 or < 1 ");
    std::string memory = "";
    EXPECT_TRUE(AppendConditionTexts(set, "memory", memory));
    EXPECT_EQ(memory, "> 80 ");  // the first on its row: no relation in front
    std::string none;
    EXPECT_FALSE(AppendConditionTexts(set, "disk", none));
    EXPECT_TRUE(none.empty());

    CMonitorThreshold blank;
    Add(blank, "cpu", "", "", "");
    std::string unmarked;
    EXPECT_FALSE(AppendConditionTexts(blank, "cpu", unmarked));
    EXPECT_EQ(unmarked, "  ");
}

}  // namespace threshold_text_test

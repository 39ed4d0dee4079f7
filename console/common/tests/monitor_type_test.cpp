// The operator vocabulary and the monitor type record as their users see them after
// construction.
#include "console/common/monitor_type.h"

#include <gtest/gtest.h>

namespace monitor_type_test {

TEST(MonitorTypeTest, StartsWithItsNameAndTheEightOperatorsInOrder) {
    CMonitorType type("Cpu");
    EXPECT_EQ(type.m_strName, "Cpu");
    EXPECT_TRUE(type.m_strLabel.empty());
    EXPECT_TRUE(type.m_inputFields.empty());
    EXPECT_TRUE(type.m_monitors.empty());
    EXPECT_TRUE(type.m_returnFields.empty());
    const std::vector<std::string> operators{"==", "!=", "<=",        "<",
                                             ">=", ">",  "!contains", "contains"};
    EXPECT_EQ(type.m_operators, operators);
    EXPECT_EQ(CCondition().m_operators, operators);
}

}  // namespace monitor_type_test

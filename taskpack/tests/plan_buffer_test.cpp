#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "taskpack/task_pack.h"
#include "test_bytes.h"

namespace {

TEST(PlanBufferTest, EmptyPlanPacksToItsGoldenBytes) {
    TaskPlan plan;
    plan.name = "p";
    TaskPlanWrap* wrap = nullptr;
    ASSERT_TRUE(SerializeInTaskPlan(&plan, &wrap));
    ASSERT_EQ(wrap->length, 51);
    EXPECT_EQ(wrap->name, "p");
    std::string expected =
        "33000000"
        "7000"
        "00"
        "00"
        "0000000000000000";
    for (int day = 0; day < 7; ++day)
        expected +=
            "00"
            "00000000";
    EXPECT_EQ(to_hex(wrap->data, wrap->length), expected);
    EXPECT_TRUE(ReleaseTaskPlanWrap(wrap));
}

TEST(PlanBufferTest, PlanRoundTripsWithItsDayRanges) {
    TaskPlan plan;
    plan.name = "weekdays";
    plan.text2 = "office hours";
    plan.flag = 3;
    for (int i = 0; i < 8; ++i) plan.value[i] = static_cast<uint8_t>(i + 1);
    for (int day = 1; day <= 5; ++day) {
        plan.days[day].enabled = true;
        plan.days[day].ranges.push_back({8, 0, 0, 12, 0, 0});
        plan.days[day].ranges.push_back({13, 30, 0, 18, 0, static_cast<uint8_t>(day)});
    }
    TaskPlanWrap* wrap = nullptr;
    ASSERT_TRUE(SerializeInTaskPlan(&plan, &wrap));
    EXPECT_EQ(wrap->length, 8 + 12 + 15 + 7 * 5 + 5 * 2 * 6);
    TaskPlan* back = nullptr;
    ASSERT_TRUE(SerializeOutTaskPlan(wrap->data, wrap->length, &back));
    EXPECT_EQ(back->name, "weekdays");
    EXPECT_EQ(back->text2, "office hours");
    EXPECT_EQ(back->flag, 3);
    EXPECT_EQ(back->value[7], 8);
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(back->days[day].enabled, plan.days[day].enabled) << day;
        EXPECT_EQ(back->days[day].ranges, plan.days[day].ranges) << day;
    }
    ReleaseTaskPlan(back);
    ReleaseTaskPlanWrap(wrap);
}

TEST(PlanBufferTest, ConcurrencyRecordPacksToItsGoldenBytes) {
    ConcurrentBase record;
    record.name = "abc";
    record.number = 5;
    ConcurrentItemWrap* wrap = nullptr;
    ASSERT_TRUE(SerializeInConcurrentBase(&record, &wrap));
    EXPECT_EQ(to_hex(wrap->data, wrap->length),
              "0c000000"
              "05000000"
              "61626300");
    ConcurrentBase* back = nullptr;
    ASSERT_TRUE(SerializeOutConcurrentBase(wrap->data, wrap->length, &back));
    EXPECT_EQ(back->name, "abc");
    EXPECT_EQ(back->number, 5);
    EXPECT_TRUE(ReleaseConcurrentBase(back));
    EXPECT_TRUE(ReleaseConcurrentItemWrap(wrap));
}

TEST(PlanBufferTest, RebuildRefusesMalformedBuffers) {
    struct Case {
        const char* name;
        std::string hex;
        bool plan;
    };
    std::string empty_plan =
        "33000000"
        "7000"
        "00"
        "00"
        "0000000000000000";
    for (int day = 0; day < 7; ++day)
        empty_plan +=
            "00"
            "00000000";
    std::string huge_count =
        "33000000"
        "7000"
        "00"
        "00"
        "0000000000000000"
        "01"
        "ffffff7f";
    while (huge_count.size() < 102) huge_count += "00";
    const Case cases[] = {
        {"total too large",
         "0d000000"
         "05000000"
         "61626300",
         false},
        {"below four bytes", "030000", false},
        {"name without nul",
         "0b000000"
         "05000000"
         "616263",
         false},
        {"total too small for plan", "32000000" + empty_plan.substr(8), true},
        {"entry count past the end", huge_count, true},
        {"plan cut inside a day",
         "0f000000"
         "7000"
         "00"
         "00"
         "000000000000",
         true},
    };
    for (const auto& c : cases) {
        std::vector<char> bytes = from_hex(c.hex);
        if (c.plan) {
            TaskPlan* plan = nullptr;
            EXPECT_FALSE(SerializeOutTaskPlan(bytes.data(), static_cast<int>(bytes.size()), &plan))
                << c.name;
            EXPECT_EQ(plan, nullptr) << c.name;
        } else {
            ConcurrentBase* record = nullptr;
            EXPECT_FALSE(
                SerializeOutConcurrentBase(bytes.data(), static_cast<int>(bytes.size()), &record))
                << c.name;
        }
    }
    EXPECT_FALSE(ReleaseTaskPlan(nullptr));
    EXPECT_FALSE(ReleaseConcurrentBase(nullptr));
    EXPECT_FALSE(SerializeInTaskPlan(nullptr, nullptr));
}

}  // namespace

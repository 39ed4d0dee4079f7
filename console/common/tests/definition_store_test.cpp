// The numbering every report definition shares: a missing main key is made by the first add,
// numbers start at 1, only grow and are never given twice, and a refused step fails the add;
// scales are kept as text that reads back as the same double.
#include "console/common/definition_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/common/real_monitor_type_data.h"
#include "console/common/real_report.h"
#include "report_store_fixture.h"

namespace definition_store_test {

using DefinitionStoreTest = ReportStoreFixture;

// One add of each stored kind, as the reports tree makes them.
struct Kind {
    const char* mainKey;
    const char* counter;
    const char* prefix;
};
constexpr Kind kKinds[] = {
    {"avgreport", "RealMax", "RealO"},
    {"analyreport", "RealMax", "RealO"},
    {"RealMonitorType.ini", "RealMonitorTypeMax", "RealMonitorTypeO"},
};

// Adds one definition of `kind`; its number, or -1.
int AddOne(const Kind& kind, const std::string& server) {
    if (std::string(kind.mainKey) == CRealMonitorTypeData::kMainKey) {
        CRealMonitorTypeData type;
        type.m_strLabel = "added";
        return type.AddNew(server) ? type.m_nId : -1;
    }
    CRealReport report(kind.mainKey);
    report.m_strLabel = "added";
    return report.AddNew(server) ? report.m_nId : -1;
}

TEST_F(DefinitionStoreTest, TheFirstAddMakesTheMainKeyAndTakesNumberOne) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.mainKey);
        Drop(kind.mainKey);
        ASSERT_FALSE(Exists(kind.mainKey));
        EXPECT_EQ(AddOne(kind, server), 1);
        EXPECT_EQ(Prop(kind.mainKey, kind.counter), "2");
        std::string item = std::string(kind.mainKey) + "\\" + kind.prefix + "1";
        EXPECT_TRUE(Exists(item));
        EXPECT_EQ(Prop(item, "Label"), "added");
    }
}

TEST_F(DefinitionStoreTest, NumbersAreNeverGivenTwice) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.mainKey);
        Drop(kind.mainKey);
        ASSERT_EQ(AddOne(kind, server), 1);
        ASSERT_EQ(AddOne(kind, server), 2);
        ASSERT_EQ(AddOne(kind, server), 3);
        Drop(std::string(kind.mainKey) + "\\" + kind.prefix + "3");
        EXPECT_EQ(AddOne(kind, server), 4);
        EXPECT_EQ(Prop(kind.mainKey, kind.counter), "5");
    }
    // The sample's analysis reports had number 2 deleted: the counter goes on from 4.
    EXPECT_EQ(AddOne(kKinds[1], server), 5);
}

TEST_F(DefinitionStoreTest, ARefusedStepFailsTheAddAndNoNumberComesBack) {
    struct Case {
        const char* what;
        int operation;
        int firstNumberAfter;  // the number the next add gets once the server takes it again
    };
    // The sample's averaged reports give number 3 next. A refused counter write draws no
    // number; a refused item append has raised the counter, and that number stays spent.
    const Case cases[] = {
        {"counter write", 7, 3},
        {"item append", 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutInt("avgreport", "RealMax", 3);
        Drop("avgreport\\RealO3");
        Refuse(c.operation);
        CRealReport report("avgreport");
        EXPECT_FALSE(report.AddNew(server));
        EXPECT_EQ(report.m_nId, -1);
        server_->ClearFaults();
        EXPECT_FALSE(Exists("avgreport\\RealO3"));
        EXPECT_EQ(AddOne(kKinds[0], server), c.firstNumberAfter);
    }
}

TEST_F(DefinitionStoreTest, ASpoiltCounterGivesNoNumber) {
    for (const char* counter : {"0", "-4", "2147483647"}) {
        SCOPED_TRACE(counter);
        Put("avgreport", "RealMax", counter);
        CRealReport report("avgreport");
        EXPECT_FALSE(report.AddNew(server));
        EXPECT_EQ(Prop("avgreport", "RealMax"), counter);
    }
}

TEST(DefinitionScaleTextTest, EveryScaleReadsBackAsTheSameValue) {
    const double scales[] = {0.0000001, 10000000.0, 1.0, 2.0, 0.1, 1.0 / 3.0, 123.456, 0.5e-300};
    for (double scale : scales) {
        std::string text = definition_store::ScaleText(scale);
        EXPECT_EQ(definition_store::ReadScaleText(text), scale) << text;
        EXPECT_EQ(std::atof(text.c_str()), scale) << text;
    }
    EXPECT_EQ(definition_store::ScaleText(1.0), "1");
    EXPECT_EQ(definition_store::ScaleText(0.0000001), "1e-07");
}

TEST(DefinitionScaleTextTest, StoredTextsReadAsTheirLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"2.0", 2.0}, {" 2.5", 2.5}, {"+3", 3.0},    {"4x", 4.0},    {"1e-07", 1e-07},
        {"", 0.0},    {"abc", 0.0},  {"-0.5", -0.5}, {"1e999", 0.0},  // out of range: no number
    };
    for (const Case& c : cases)
        EXPECT_EQ(definition_store::ReadScaleText(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace definition_store_test

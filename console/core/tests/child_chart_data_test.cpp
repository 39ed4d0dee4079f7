// A chart window's layout in the tree of keys: written and read back, its reading defaults, and
// what is never stored.
#include "console/core/child_chart_data.h"

#include <gtest/gtest.h>

#include "views_fixture.h"

namespace {

using ChildChartDataTest = ViewsFixture;

const char kView[] = "Hand\\user_1\\tailor01";

// A filled layout for the tests. Values such as timeSpan 3 and TChartType 2 differ from the
// reading defaults 0 and 1, so a property lost on the way would show.
ChildChartData Sample() {
    ChildChartData layout;
    layout.MonitorID = "1.SD.2.SubMonitor.Ping_1";
    layout.Field = "responsetime";
    layout.FieldLabel = "Response time";
    layout.WindowNum = 6;
    layout.FieldUnit = "ms";
    layout.ShowLabel = "Headquarters:Oracle database:Ping";
    layout.ShowLabel2 = "Oracle ping";
    layout.Color = 0x123456;
    layout.timeSpan = 3;
    layout.PreReadData = 0;
    layout.TChartType = 2;
    layout.FiledUnitVar = "1";
    layout.m_strDataType = "int";
    return layout;
}

TEST_F(ChildChartDataTest, AppendedLayoutReadsBackWithTwelveProperties) {
    ChildChartData layout = Sample();
    ASSERT_TRUE(layout.AppendToKey(Key(), kView));
    // A second window of the same number has no key of its own.
    EXPECT_FALSE(layout.AppendToKey(Key(), kView));

    // Moves the shared handle from wherever the append left it to the new key, so that the list
    // below holds this layout's properties.
    ASSERT_EQ(ReopenSubKey(Key(), std::string(kView) + "\\Child6", 8), 1);
    PropertyList stored;
    ASSERT_EQ(SelectKeyPropertys(Key(), stored), 1);
    std::list<std::string> names;
    // Names are collected in the order the server returns them, so the comparison checks their
    // order as well as their number.
    for (const auto& [name, value] : stored) names.push_back(name);
    // The kind text, the time stamp and the data type stay in memory.
    EXPECT_EQ(names,
              (std::list<std::string>{"MonitorID", "Field", "FieldLabel", "WindowNum", "timeSpan",
                                      "PreReadData", "TChartType", "Color", "FieldUnit",
                                      "ShowLabel", "ShowLabel2", "FiledUnitVar"}));

    ChildChartData back;
    ASSERT_TRUE(back.Load(Key(), kView, "Child6"));
    EXPECT_EQ(back.MonitorID, layout.MonitorID);
    EXPECT_EQ(back.Field, layout.Field);
    EXPECT_EQ(back.FieldLabel, layout.FieldLabel);
    EXPECT_EQ(back.WindowNum, 6);
    EXPECT_EQ(back.FieldUnit, "ms");
    EXPECT_EQ(back.ShowLabel, layout.ShowLabel);
    EXPECT_EQ(back.ShowLabel2, "Oracle ping");
    EXPECT_EQ(back.Color, 0x123456);
    EXPECT_EQ(back.timeSpan, 3);
    EXPECT_EQ(back.PreReadData, 0);
    EXPECT_EQ(back.TChartType, 2);
    EXPECT_EQ(back.FiledUnitVar, "1");
    // Not among the stored names, yet set after loading: it equals the first level of kView.
    EXPECT_EQ(back.m_strKind, "Hand");
    // The sample had "int" here. An empty text after loading shows that the data type was not
    // stored.
    EXPECT_EQ(back.m_strDataType, "");

    // Saving again replaces the values in place.
    layout.Color = 7;
    // Save works on the key that AppendToKey refused to make a second time.
    ASSERT_TRUE(layout.Save(Key(), kView));
    ASSERT_TRUE(back.Load(Key(), kView, "Child6"));
    EXPECT_EQ(back.Color, 7);

    ASSERT_TRUE(DeleteChildChart(Key(), kView, layout));
    EXPECT_FALSE(Exists(std::string(kView) + "\\Child6"));
    // The key is already gone, so deleting again reports false.
    EXPECT_FALSE(DeleteChildChart(Key(), kView, layout));
}

TEST_F(ChildChartDataTest, MissingPropertiesReadAsTheirDefaults) {
    Make(std::string(kView) + "\\Child8");
    SetInt(std::string(kView) + "\\Child8", "WindowNum", 8);
    SetText(std::string(kView) + "\\Child8", "ShowLabel", "Headquarters");
    // Loading into a filled object shows that missing properties are set to their defaults and
    // don't keep the previous values.
    ChildChartData layout = Sample();
    ASSERT_TRUE(layout.Load(Key(), kView, "Child8"));
    EXPECT_EQ(layout.WindowNum, 8);
    EXPECT_EQ(layout.MonitorID, "");
    EXPECT_EQ(layout.timeSpan, 0);
    EXPECT_EQ(layout.PreReadData, 0);
    // The one number here whose default is 1 and not 0.
    EXPECT_EQ(layout.TChartType, 1);
    EXPECT_EQ(layout.Color, 0);
    EXPECT_EQ(layout.ShowLabel2, "Headquarters");  // empty title: the tree place
}

TEST_F(ChildChartDataTest, LayoutWithoutWindowNumberIsRejected) {
    struct Case {
        const char* name;
        // Separates a key without the property from one that holds a number. For the "missing"
        // case the `number` column is unused.
        bool withNumber;
        int number;
    } cases[] = {{"missing", false, 0}, {"negative", true, -1}};
    for (const Case& c : cases) {
        std::string path = std::string(kView) + "\\Child" + c.name;
        Make(path);
        // The key has a monitor of its own, so a load that copied fields before it checked the
        // window number would overwrite "kept" below.
        SetText(path, "MonitorID", "1.SD.1.SubMonitor.Ping_1");
        if (c.withNumber) SetInt(path, "WindowNum", c.number);
        ChildChartData layout;
        layout.MonitorID = "kept";
        EXPECT_FALSE(layout.Load(Key(), kView, std::string("Child") + c.name)) << c.name;
        // A rejected load leaves the object as it was.
        EXPECT_EQ(layout.MonitorID, "kept") << c.name;
    }
    ChildChartData layout;
    EXPECT_FALSE(layout.Load(Key(), kView, "Child55"));  // no such key
}

}  // namespace

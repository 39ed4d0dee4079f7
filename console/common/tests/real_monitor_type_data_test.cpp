// Real-time statistic types on the data server: a stored type reads back the same, missing
// properties take their defaults, the scope text splits as stored, and types are found by the
// number they carry.
#include "console/common/real_monitor_type_data.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "console/common/real_monitor_type_collection.h"
#include "report_store_fixture.h"

namespace real_monitor_type_data_test {

using RealMonitorTypeDataTest = ReportStoreFixture;
using Entries = std::list<std::string>;

TEST(RealMonitorTypeScopeTest, TheScopeTextSplitsAsItIsStored) {
    struct Case {
        const char* text;
        Entries entries;
    };
    // Each entry is closed by its own ";" and the split stops at the first empty one. "a;;b;"
    // gives only "a", because the empty text between the two ";" ends the read before "b" is
    // reached.
    const Case cases[] = {
        {"", {}},
        {"a;b;c;", {"a", "b", "c"}},
        {"a;b;c", {"a", "b"}},  // what follows the last ";" is no entry
        {";a;", {}},            // an empty entry ends the split
        {"a;;b;", {"a"}},
        {"noend", {}},
        {"1.SD.1;1.SD.2.SubMonitor.Ping_1;", {"1.SD.1", "1.SD.2.SubMonitor.Ping_1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRealMonitorTypeData::SplitScope(c.text), c.entries) << c.text;
    CRealMonitorTypeData type;
    type.m_scope = {"a", "b"};
    // The writer puts a ";" after the last entry too. The split depends on it: "a;b" would read
    // back as "a" alone.
    EXPECT_EQ(type.ScopeText(), "a;b;");
}

TEST_F(RealMonitorTypeDataTest, AStoredTypeReadsBackTheSame) {
    CRealMonitorTypeData type;
    // -1 marks a type that has no number yet; AddNew replaces it.
    EXPECT_EQ(type.m_nId, -1);
    // A new object starts with 0 here, while a stored key that lacks ShowAllParam loads as 1.
    EXPECT_EQ(type.m_nShowAllParam, 0);
    type.m_strLabel = "Disks";
    type.m_strRemark = "磁盘";
    type.m_strPluginName = "Disk";
    type.m_strParam = "free";
    type.m_nSort = 2;
    type.m_nCalType = 1;
    type.m_nCount = 10;
    type.m_nIncludeType = 1;
    type.m_scope = {"1.SG.1", "1.SD.1"};
    ASSERT_TRUE(type.AddNew(server));
    EXPECT_EQ(type.m_nId, 4);  // the sample's counter
    // Prop opens the store through the fixture's own handle, so this checks the stored text and
    // not the object's memory.
    EXPECT_EQ(Prop("RealMonitorType.ini\\RealMonitorTypeO4", "Scope"), "1.SG.1;1.SD.1;");
    // The counter holds the next number to give out: it stood at 4, the new type took 4, and 5 was
    // written back.
    EXPECT_EQ(Prop("RealMonitorType.ini", "RealMonitorTypeMax"), "5");

    // A separate collection does the reading, so the values compared below can only have come from
    // the store.
    CRealMonitorTypeCollection types;
    ASSERT_TRUE(types.LoadAll(server));
    const CRealMonitorTypeData* read = types.Find(4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_strLabel, "Disks");
    EXPECT_EQ(read->m_strRemark, "磁盘");
    EXPECT_EQ(read->m_strPluginName, "Disk");
    EXPECT_EQ(read->m_strParam, "free");
    EXPECT_EQ(read->m_nSort, 2);
    EXPECT_EQ(read->m_nCalType, 1);
    EXPECT_EQ(read->m_nCount, 10);
    EXPECT_EQ(read->m_nIncludeType, 1);
    EXPECT_EQ(read->m_nShowAllParam, 0);
    EXPECT_EQ(read->m_scope, (Entries{"1.SG.1", "1.SD.1"}));
    EXPECT_EQ(read->m_pTreeItem, nullptr);

    // An edit rewrites it in place; a delete removes it and spends its number.
    types.Find(4)->m_strLabel = "Disks (all)";
    types.Find(4)->m_nShowAllParam = 1;
    // Save goes by the number the type carries, so the changes land in the same RealMonitorTypeO4
    // key.
    ASSERT_TRUE(types.Find(4)->Save(server));
    EXPECT_EQ(Prop("RealMonitorType.ini\\RealMonitorTypeO4", "ShowAllParam"), "1");
    EXPECT_EQ(Prop("RealMonitorType.ini\\RealMonitorTypeO4", "Label"), "Disks (all)");
    ASSERT_TRUE(types.Find(4)->Delete(server));
    EXPECT_FALSE(Exists("RealMonitorType.ini\\RealMonitorTypeO4"));
    // Number 4 is free again after the delete, yet the next type gets 5: numbers come from the
    // counter, which a delete does not lower.
    CRealMonitorTypeData next;
    ASSERT_TRUE(next.AddNew(server));
    EXPECT_EQ(next.m_nId, 5);
}

TEST_F(RealMonitorTypeDataTest, TheSampleTypesLoad) {
    CRealMonitorTypeCollection types;
    ASSERT_TRUE(types.LoadAll(server));
    ASSERT_EQ(types.m_types.size(), 3u);
    EXPECT_EQ(types.Find(1)->m_strParam, "usage");
    EXPECT_EQ(types.Find(1)->m_nShowAllParam, 0);
    EXPECT_EQ(types.Find(2)->m_nShowAllParam, 1);
    EXPECT_EQ(types.Find(2)->m_scope, (Entries{"1.SD.1", "1.SD.2"}));
    EXPECT_EQ(types.Find(2)->m_strParam, "");
    // The parameter text is loaded just as it is stored.
    EXPECT_EQ(types.Find(3)->m_strParam, "nosuchvalue");
}

TEST_F(RealMonitorTypeDataTest, MissingPropertiesReadAsTheirDefaults) {
    PutInt("RealMonitorType.ini\\RealMonitorTypeO8", "RealMonitorTypeId", 8);
    // The number is planted as text here and as an integer for key 8; both load, and so does the
    // textual Sort below.
    Put("RealMonitorType.ini\\RealMonitorTypeO9", "RealMonitorTypeId", "9");
    PutInt("RealMonitorType.ini\\RealMonitorTypeO9", "ShowAllParam", 2);  // only 1 is on
    Put("RealMonitorType.ini\\RealMonitorTypeO9", "Sort", "3");
    CRealMonitorTypeCollection types;
    ASSERT_TRUE(types.LoadAll(server));
    const CRealMonitorTypeData* bare = types.Find(8);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->m_strLabel, "");
    EXPECT_EQ(bare->m_strPluginName, "");
    EXPECT_EQ(bare->m_nCount, -1);
    EXPECT_EQ(bare->m_nCalType, -1);
    EXPECT_EQ(bare->m_nSort, -1);
    EXPECT_EQ(bare->m_nIncludeType, 0);
    // Missing means 1, but a stored value other than 1, such as the 2 in key 9, means 0.
    EXPECT_EQ(bare->m_nShowAllParam, 1);
    EXPECT_TRUE(bare->m_scope.empty());
    ASSERT_NE(types.Find(9), nullptr);
    EXPECT_EQ(types.Find(9)->m_nShowAllParam, 0);
    EXPECT_EQ(types.Find(9)->m_nSort, 3);
}

TEST_F(RealMonitorTypeDataTest, TypesAreFoundByTheNumberTheyCarry) {
    Put("RealMonitorType.ini\\RealMonitorTypeO6", "Label", "no number");
    // Two keys carry the number 7. One entry remains, with the label of RealMonitorTypeO7, whose
    // name matches that number.
    PutInt("RealMonitorType.ini\\RealMonitorTypeO5", "RealMonitorTypeId", 7);
    Put("RealMonitorType.ini\\RealMonitorTypeO5", "Label", "five");
    PutInt("RealMonitorType.ini\\RealMonitorTypeO7", "RealMonitorTypeId", 7);
    Put("RealMonitorType.ini\\RealMonitorTypeO7", "Label", "seven");
    // This key has a number but not the name of a type key, so 10 must not turn up in the list.
    PutInt("RealMonitorType.ini\\Other", "RealMonitorTypeId", 10);
    // A type key that does not open is passed over without a word.
    Refuse(4, "RealMonitorType.ini\\RealMonitorTypeO2");
    CRealMonitorTypeCollection types;
    // The load still succeeds although one type key is refused; only a main key that is missing
    // makes it fail, as the next test shows.
    ASSERT_TRUE(types.LoadAll(server));
    std::vector<int> numbers;
    for (const auto& [number, type] : types.m_types) numbers.push_back(number);
    // Of the sample's 1, 2 and 3, the refused 2 is absent, and 7 appears once. The comparison
    // relies on the collection being walked in ascending number order.
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 7}));
    EXPECT_EQ(types.Find(7)->m_strLabel, "seven");
    EXPECT_EQ(types.Find(7)->m_nId, 7);
}

// The report collection differs here: its LoadAll succeeds with no reports when the main key is
// gone.
TEST_F(RealMonitorTypeDataTest, AMissingMainKeyFailsTheLoad) {
    Drop("RealMonitorType.ini");
    CRealMonitorTypeCollection types;
    // Added beforehand so that the empty collection below shows a failed load does not keep
    // earlier contents.
    types.Add(std::make_unique<CRealMonitorTypeData>());
    EXPECT_FALSE(types.LoadAll(server));
    EXPECT_TRUE(types.m_types.empty());
    // A store of another kind never gets in: the first add makes the key again.
    CRealMonitorTypeData type;
    ASSERT_TRUE(type.AddNew(server));
    // The counter went with the dropped key, so numbering starts again at 1.
    EXPECT_EQ(type.m_nId, 1);
    ASSERT_TRUE(types.LoadAll(server));
    EXPECT_EQ(types.m_types.size(), 1u);
}

}  // namespace real_monitor_type_data_test

// TopN definitions on the data server: the first add makes the main key, numbers are never
// given twice (also when another console took the counter's number first), a stored definition
// reads back, missing properties take their defaults, keys are read by the number they carry,
// and the TopN family hands the reports tree its collection.
#include "console/reports/topn/topn_data.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "console/navigation/report_family.h"
#include "console/reports/topn/topn_collection.h"
#include "report_store_fixture.h"

namespace topn_data_test {

class TopNDataTest : public ReportStoreFixture {
protected:
    // The store as a fresh installation has it: no TopN definitions at all.
    void SetUp() override {
        ReportStoreFixture::SetUp();
        Drop("TopN");
    }
    // The main key below the table's root, as a first add makes it.
    void MainKey() {
        Fresh();
        std::string name = "TopN";
        ASSERT_EQ(AppendSubKey(key_, name), 1);
    }
};
using Entries = std::list<std::string>;

TEST(TopNScopeTest, TheScopeTextSplitsAsItIsStored) {
    struct Case {
        const char* text;
        Entries entries;
    };
    const Case cases[] = {
        {"", {}},
        {"a;b;c;", {"a", "b", "c"}},
        {"a;;b;", {"a"}},  // an empty entry ends the reading
        {"a;b", {"a"}},    // text after the last ";" is dropped
        {";a;", {}},
        {"1.SG.1;1.SD.1.SubMonitor.Cpu_1;", {"1.SG.1", "1.SD.1.SubMonitor.Cpu_1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CTopNData::SplitScope(c.text), c.entries) << c.text;
    CTopNData definition;
    definition.m_scope = {"a", "b"};
    EXPECT_EQ(definition.ScopeText(), "a;b;");
    definition.m_scope.clear();
    EXPECT_EQ(definition.ScopeText(), "");
}

TEST_F(TopNDataTest, TheFirstAddMakesTheMainKeyAndNumbersAreNeverReused) {
    ASSERT_FALSE(Exists("TopN"));
    CTopNData first;
    EXPECT_EQ(first.m_nId, -1);
    EXPECT_EQ(first.m_nSort, -1);
    EXPECT_EQ(first.m_nCount, -1);
    EXPECT_EQ(first.m_nCalType, -1);
    ASSERT_TRUE(first.AddNew(server));
    EXPECT_EQ(first.m_nId, 1);
    EXPECT_EQ(Prop("TopN", "TopNMax"), "2");
    EXPECT_EQ(Prop("TopN\\TopNO1", "TopNId"), "1");

    CTopNData second;
    CTopNData third;
    ASSERT_TRUE(second.AddNew(server));
    ASSERT_TRUE(third.AddNew(server));
    EXPECT_EQ(third.m_nId, 3);
    ASSERT_TRUE(third.Delete(server));
    EXPECT_FALSE(Exists("TopN\\TopNO3"));
    CTopNData fourth;
    ASSERT_TRUE(fourth.AddNew(server));
    EXPECT_EQ(fourth.m_nId, 4);
}

TEST_F(TopNDataTest, AnAddAfterAnotherConsoleTookTheNumberTakesTheNextOne) {
    // Another console read the counter 1 too, and made its item first.
    MainKey();
    PutInt("TopN", "TopNMax", 1);
    PutInt("TopN\\TopNO1", "TopNId", 1);
    Put("TopN\\TopNO1", "Label", "theirs");
    CTopNData mine;
    mine.m_strLabel = "mine";
    ASSERT_TRUE(mine.AddNew(server));
    EXPECT_EQ(mine.m_nId, 2);
    EXPECT_EQ(Prop("TopN\\TopNO1", "Label"), "theirs");
    EXPECT_EQ(Prop("TopN\\TopNO2", "Label"), "mine");
    EXPECT_EQ(Prop("TopN", "TopNMax"), "3");
}

TEST_F(TopNDataTest, AStoredDefinitionReadsBackTheSame) {
    CTopNData definition;
    definition.m_strLabel = "Busiest processors";
    definition.m_strRemark = "说明";
    definition.m_strPluginName = "Cpu";
    definition.m_strParam = "usage";
    definition.m_nSort = 1;
    definition.m_nCount = 5;
    definition.m_nCalType = 0;
    definition.m_nShowAllParam = 1;
    definition.m_scope = {"1.SG.1", "1.SD.1", "1.SD.1.SubMonitor.Cpu_1"};
    ASSERT_TRUE(definition.AddNew(server));
    EXPECT_EQ(Prop("TopN\\TopNO1", "Scope"), "1.SG.1;1.SD.1;1.SD.1.SubMonitor.Cpu_1;");

    CTopNCollection collection;
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_TRUE(CTopNData::LoadAll(collection, server, key));
    const CTopNData* read = collection.Find(1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_strLabel, definition.m_strLabel);
    EXPECT_EQ(read->m_strRemark, definition.m_strRemark);
    EXPECT_EQ(read->m_strPluginName, "Cpu");
    EXPECT_EQ(read->m_strParam, "usage");
    EXPECT_EQ(read->m_nSort, 1);
    EXPECT_EQ(read->m_nCount, 5);
    EXPECT_EQ(read->m_nCalType, 0);
    EXPECT_EQ(read->m_nShowAllParam, 1);
    EXPECT_EQ(read->m_nIncludeType, 0);
    EXPECT_EQ(read->m_scope, definition.m_scope);

    // An edit rewrites it in place.
    collection.Find(1)->m_nCount = 7;
    ASSERT_TRUE(collection.Find(1)->Save(server));
    EXPECT_EQ(Prop("TopN\\TopNO1", "Count"), "7");
}

TEST_F(TopNDataTest, TheLoadSkipsKeysWithoutANumberAndKeepsTheLaterOfTwo) {
    MainKey();
    PutInt("TopN", "TopNMax", 9);
    // No "TopNId": skipped. Missing properties: defaults.
    Put("TopN\\TopNO1", "Label", "no number");
    PutInt("TopN\\TopNO2", "TopNId", 2);
    PutInt("TopN\\TopNO2", "ShowAllParam", 2);  // read as off
    // Two keys carrying 5: the later is kept (read from TopNO5, the key its number names), the
    // earlier freed (the sanitizer's leak check sees it).
    PutInt("TopN\\TopNO5", "TopNId", 5);
    Put("TopN\\TopNO5", "Label", "five");
    PutInt("TopN\\xTopNOy", "TopNId", 5);
    PutInt("TopN\\TopNO7", "TopNId", 8);  // read from TopNO8, which does not exist
    Put("TopN\\Other", "Label", "not a definition");

    CTopNCollection collection;
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_TRUE(CTopNData::LoadAll(collection, server, key));
    EXPECT_EQ(collection.m_map.size(), 3u);
    EXPECT_EQ(collection.Find(1), nullptr);
    const CTopNData* two = collection.Find(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->m_nShowAllParam, 0);
    EXPECT_EQ(two->m_nSort, -1);
    EXPECT_EQ(two->m_nCount, -1);
    EXPECT_EQ(two->m_nCalType, -1);
    EXPECT_EQ(two->m_strLabel, "");
    ASSERT_NE(collection.Find(5), nullptr);
    EXPECT_EQ(collection.Find(5)->m_strLabel, "five");
    ASSERT_NE(collection.Find(8), nullptr);
    EXPECT_EQ(collection.Find(8)->m_strLabel, "");

    // No main key: an empty collection.
    Drop("TopN");
    CTopNCollection none;
    EXPECT_FALSE(CTopNData::LoadAll(none, server, key));
    EXPECT_TRUE(none.m_map.empty());
}

TEST_F(TopNDataTest, ARefusedStepFailsTheAdd) {
    Refuse(6, "TopNO1");  // the item's append
    CTopNData definition;
    EXPECT_FALSE(definition.AddNew(server));
    server_->ClearFaults();
    Refuse(7, "Label");  // a property's write
    CTopNData other;
    EXPECT_FALSE(other.AddNew(server));
}

TEST_F(TopNDataTest, TheFamilyLoadsAdoptsAndReleasesItsDefinitions) {
    RegisterTopNFamily();
    std::unique_ptr<ReportFamily> family = MakeReportFamily(ReportFamilyKind::kTopN);
    RegisterReportFamily(ReportFamilyKind::kTopN, {});
    ASSERT_NE(family, nullptr);
    MainKey();
    PutInt("TopN", "TopNMax", 4);
    PutInt("TopN\\TopNO3", "TopNId", 3);
    Put("TopN\\TopNO3", "Label", "three");
    void* key = reinterpret_cast<void*>(-1);
    family->Load(server, key);
    auto* collection = static_cast<CTopNCollection*>(family->Collection());
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->m_map.size(), 1u);
    CTopNData* three = collection->Find(3);
    EXPECT_TRUE(family->Holds(three));
    EXPECT_EQ(family->Label(three), "three");
    EXPECT_EQ(family->Id(three), 3);

    auto* made = new CTopNData;  // as the list page makes it
    made->m_strLabel = "made";
    ASSERT_TRUE(made->AddNew(server));
    family->Adopt(made);
    EXPECT_TRUE(family->Holds(made));
    std::vector<std::string> labels;
    family->Walk([&](void* d) { labels.push_back(family->Label(d)); });
    EXPECT_EQ(labels, (std::vector<std::string>{"three", "made"}));

    ASSERT_TRUE(family->Delete(server, three));
    family->Release(three);
    EXPECT_EQ(collection->m_map.size(), 1u);
    EXPECT_FALSE(Exists("TopN\\TopNO3"));
}

// The sample set's TopN definitions, as the reports tree loads them on a fresh console.
class TopNSampleTest : public ReportStoreFixture {};

TEST_F(TopNSampleTest, TheSampleLoadsItsDefinitionsByTheirNumbers) {
    CTopNCollection collection;
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_TRUE(CTopNData::LoadAll(collection, server, key));
    std::vector<std::string> labels;
    for (const auto& [number, definition] : collection.m_map)
        labels.push_back(std::to_string(number) + " " + definition->m_strLabel);
    // No. 4 has no number; the two keys of no. 5 leave one, read from TopNO5.
    EXPECT_EQ(labels, (std::vector<std::string>{"1 Most available servers", "2 Most errors",
                                                "3 Processor usage", "5 Quietest links"}));
    EXPECT_EQ(collection.Find(1)->m_scope.size(), 3u);
    EXPECT_EQ(collection.Find(3)->m_nShowAllParam, 1);
    // The next add takes the counter's number.
    CTopNData next;
    ASSERT_TRUE(next.AddNew(server));
    EXPECT_EQ(next.m_nId, 6);
}

}  // namespace topn_data_test

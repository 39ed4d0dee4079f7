#include <gtest/gtest.h>

#include "console/data/dependency_set.h"
#include "console/data/key_properties.h"
#include "data_server_fixture.h"

namespace {

vorn::VariableData Text(const char* t) { return vorn::VariableData(t); }

TEST(DependencySetTest, ReconcileSortsKnownPendingAndRemovals) {
    struct Case {
        const char* what;
        ValueMap known;
        std::vector<std::pair<const char*, const char*>> pending;
        bool result;
        std::vector<std::string> pendingNames, removals, knownNames;
    };
    const Case cases[] = {
        {"pending equals known",
         {{"1.SD.2", Text("1")}},
         {{"1.SD.2", "1"}},
         false,
         {},
         {},
         {"1.SD.2"}},
        {"known name not pending",
         {{"1.SD.2", Text("1")}, {"1.SD.3", Text("1")}},
         {{"1.SD.2", "1"}},
         true,
         {},
         {"1.SD.3"},
         {"1.SD.2"}},
        {"changed value",
         {{"1.SD.2", Text("1")}},
         {{"1.SD.2", "2"}},
         true,
         {"1.SD.2"},
         {},
         {"1.SD.2"}},
        {"new name", {}, {{"1.SD.5", "1"}}, true, {"1.SD.5"}, {}, {"1.SD.5"}},
    };
    for (const Case& c : cases) {
        DependencySet set;
        set.Load(c.known);
        EXPECT_EQ(set.m_nLoaded, 1);
        for (auto [n, v] : c.pending) AppendRecordValue(set.m_pending, n, v);
        EXPECT_EQ(set.Reconcile(), c.result) << c.what;
        std::vector<std::string> pendingNames, knownNames;
        for (auto& p : set.m_pending) pendingNames.push_back(p.first);
        for (auto& p : set.m_known) knownNames.push_back(p.first);
        EXPECT_EQ(pendingNames, c.pendingNames) << c.what;
        EXPECT_EQ(std::vector<std::string>(set.m_removals.begin(), set.m_removals.end()),
                  c.removals)
            << c.what;
        EXPECT_EQ(knownNames, c.knownNames) << c.what;
    }
}

TEST(DependencySetTest, TakeIntoReplacesTheWholeMap) {
    DependencySet set;
    set.Load({{"1.SD.2", Text("1")}, {"1.SD.3", Text("1")}});
    AppendRecordValue(set.m_pending, "1.SD.2", "1");
    AppendRecordValue(set.m_pending, "1.SD.4", "1");
    ValueMap record{{"1.SD.3", Text("1")}, {"stale", Text("x")}};
    set.TakeInto(record);
    EXPECT_EQ(record.size(), 2u);
    EXPECT_EQ(record.count("1.SD.2"), 1u);
    EXPECT_EQ(record.count("1.SD.4"), 1u);
    EXPECT_TRUE(set.m_pending.empty());
    EXPECT_TRUE(set.m_removals.empty());
}

class DependencySetSaveTest : public DataServerFixture {};

TEST_F(DependencySetSaveTest, NothingPendingMakesNoServerCall) {
    DependencySet set;
    void* key = reinterpret_cast<void*>(-1);  // a call with it would fail
    EXPECT_TRUE(set.Save(key, "1.SD.1"));
    EXPECT_EQ(set.m_strKeyPath, "1.SD.1.Depends");
}

TEST_F(DependencySetSaveTest, SaveCreatesTheDependsKeyThenWritesAndRemoves) {
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQSE", "1.SD.1", key, 40), 1);
    DependencySet set;
    AppendRecordValue(set.m_pending, "1.SD.2", "1");
    AppendRecordValue(set.m_pending, "1.SD.3", "1");
    ASSERT_TRUE(set.Save(key, "1.SD.1"));
    EXPECT_TRUE(set.m_pending.empty());
    ASSERT_EQ(ReopenSubKey(key, "1.SD.1.Depends", 40), 1);
    std::string value;
    EXPECT_TRUE(ReadKeyPropertyString("1.SD.3", key, value));
    EXPECT_EQ(value, "1");

    set.m_removals.push_back("1.SD.3");
    ASSERT_TRUE(set.Save(key, "1.SD.1"));
    ASSERT_EQ(ReopenSubKey(key, "1.SD.1.Depends", 40), 1);
    EXPECT_FALSE(ReadKeyPropertyString("1.SD.3", key, value));
    EXPECT_TRUE(ReadKeyPropertyString("1.SD.2", key, value));

    // A device that does not exist: the key cannot be made, the pending value stays.
    AppendRecordValue(set.m_pending, "1.SD.2", "2");
    EXPECT_FALSE(set.Save(key, "1.SD.99"));
    EXPECT_EQ(set.m_pending.size(), 1u);
    CloseCTHandle(key);
}

}  // namespace

#include "console/data/on_demand.h"
#include "console/data/on_demand_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "console/data/comm_obj.h"
#include "console/data/task_record.h"

namespace {

TEST(OnDemandTest, ReadersNeverMakeTheValueWritersMakeItOnce) {
    OnDemand<std::map<std::string, int>> part;
    EXPECT_FALSE(part.Made());
    EXPECT_EQ(part.Peek(), nullptr);
    EXPECT_TRUE(part.View().empty());
    const auto& constant = part;
    EXPECT_TRUE(constant->empty());
    EXPECT_EQ(constant->count("a"), 0u);
    EXPECT_FALSE(part.Made()) << "reading made the value";

    (*part)["a"] = 1;
    ASSERT_TRUE(part.Made());
    std::map<std::string, int>* made = part.Peek();
    EXPECT_EQ(&part.Get(), made);
    EXPECT_EQ(&*part, made);
    EXPECT_EQ(constant->at("a"), 1);
    EXPECT_EQ(&part.View(), made);
    // The shared empty value of another holder is not touched by this one's writes.
    OnDemand<std::map<std::string, int>> other;
    EXPECT_TRUE(other.View().empty());
}

TEST(OnDemandTest, ThreadsAskingAtOnceGetOneValue) {
    for (int round = 0; round < 20; ++round) {
        OnDemand<std::vector<int>> part;
        std::atomic<bool> go{false};
        std::vector<std::vector<int>*> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < seen.size(); ++t)
            threads.emplace_back([&, t] {
                while (!go.load()) std::this_thread::yield();
                seen[t] = &part.Get();
            });
        go = true;
        for (auto& thread : threads) thread.join();
        for (auto* value : seen) EXPECT_EQ(value, part.Peek());
    }
}

TEST(OnDemandListTest, ReadersNeverMakeTheListWritersDoAndClearGivesItBack) {
    OnDemandList<std::string> list;
    const auto& constant = list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(constant.begin(), constant.end());
    EXPECT_TRUE(list.View().empty());
    EXPECT_FALSE(list.Made()) << "reading made the list";

    list.push_back("a");
    list.emplace_back("b");
    ASSERT_TRUE(list.Made());
    EXPECT_EQ(list.front(), "a");
    EXPECT_EQ(list.back(), "b");
    std::vector<std::string> seen(list.begin(), list.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    list = {"x", "y", "z"};
    EXPECT_EQ(list.size(), 3u);
    const std::vector<std::string> source = {"p", "q"};
    list.assign(source.begin(), source.end());
    EXPECT_EQ(std::vector<std::string>(constant.begin(), constant.end()), source);

    list.clear();
    EXPECT_FALSE(list.Made()) << "clear kept the list's memory";
    EXPECT_TRUE(list.empty());
    // Walking a list through its non-const begin and end makes it first, so a walk that starts
    // on an unmade list never mixes two lists' iterators.
    int walked = 0;
    for (std::string& text : list) walked += static_cast<int>(text.size());
    EXPECT_EQ(walked, 0);
    EXPECT_TRUE(list.Made());
}

// An object that holds only its stream record keeps none of its rarely used parts.
TEST(OnDemandTest, AStreamObjectMakesNoPartUntilOneIsUsed) {
    CCommObj object("127.0.0.1", 1, "guid");
    auto* record = new DeviceTaskRecord;
    record->m_nKind = 2;
    record->m_strId = "1.SD.1";
    record->m_strName = "switch";
    object.SetRecord(record);
    object.ClearProps();
    EXPECT_STREQ(object.GetPropText("zqname"), "switch");  // answered by the record
    EXPECT_FALSE(object.PartsView().m_errorThreshold.Made());
    EXPECT_FALSE(object.PartsView().m_warningThreshold.Made());
    EXPECT_FALSE(object.PartsView().m_depends.Made());
    EXPECT_FALSE(object.PartsView().m_portTable.Made());
    EXPECT_FALSE(object.PartsView().m_arpTable.Made());
    EXPECT_FALSE(object.PartsView().m_fieldNumbers.Made());
    EXPECT_FALSE(object.PartsView().m_netConfigChanges.Made());
    EXPECT_FALSE(object.PartsView().m_dynamic.Made());
    EXPECT_FALSE(object.PartsView().m_deviceData2.Made());
    EXPECT_FALSE(object.PartsView().m_commandTexts.Made());
    EXPECT_FALSE(object.PartsView().m_strDescription.Made());
    EXPECT_FALSE(object.PartsView().m_strValueText.Made());
    // Lookups walk the parameter groups; walking an untouched object makes none of its lists.
    EXPECT_STREQ(object.GetPropText("zq_starttime"), "");
    CString source;
    PropertyValue value;
    object.m_props["zqname"] = PropertyValue("switch");  // loaded form: the map answers
    EXPECT_FALSE(object.GetProp("not-there", source, value));
    EXPECT_FALSE(object.PartsView().m_params.Made());
    EXPECT_FALSE(object.PartsView().m_values.Made());
    EXPECT_FALSE(object.PartsView().m_valueLines.Made());
    EXPECT_FALSE(object.PartsView().m_secretNames.Made());
    EXPECT_EQ(object.GetLatestFieldText(0), "");
    object.ClearValueLines();
    object.ClearParamList();
    EXPECT_FALSE(object.PartsView().m_values.Made());
    EXPECT_FALSE(object.PartsView().m_valueLines.Made());
    EXPECT_FALSE(object.PartsView().m_params.Made());
    EXPECT_EQ(object.PartsIfMade(), nullptr) << "reading made the table of parts";

    // The first part used makes the table and that part only; the part keeps what it was given.
    *object.Parts().m_strDescription = "core switch";
    ASSERT_NE(object.PartsIfMade(), nullptr);
    EXPECT_EQ(object.PartsView().m_strDescription.View(), CString("core switch"));
    EXPECT_FALSE(object.PartsView().m_errorThreshold.Made());
    EXPECT_FALSE(object.PartsView().m_deviceData.Made());
    EXPECT_FALSE(object.PartsView().m_params.Made());
    object.ClearParamList();
    object.ClearProps();
    EXPECT_EQ(object.PartsView().m_strDescription.View(), CString("core switch"));
}

// Parts made on several threads at once: each thread's part lands in the one table.
TEST(OnDemandTest, PartsMadeOnManyThreadsShareOneTable) {
    CCommObj object("127.0.0.1", 1, "guid");
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&object, &ready, t] {
            ready.fetch_add(1);
            while (ready.load() < 4) {
            }
            CommObjParts& parts = object.Parts();
            if (t == 0) *parts.m_strValueText = "0";
            if (t == 1) *parts.m_strDescription = "1";
            if (t == 2) parts.m_fieldNumbers->emplace("a", 2);
            if (t == 3) parts.m_commandTexts->m_strCommandResult = "3";
        });
    for (std::thread& thread : threads) thread.join();
    const CommObjParts& parts = object.PartsView();
    EXPECT_EQ(parts.m_strValueText.View(), CString("0"));
    EXPECT_EQ(parts.m_strDescription.View(), CString("1"));
    EXPECT_EQ(parts.m_fieldNumbers.View().at("a"), 2);
    EXPECT_EQ(parts.m_commandTexts.View().m_strCommandResult, "3");
}

}  // namespace

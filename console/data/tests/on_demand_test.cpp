#include "console/data/on_demand.h"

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
    EXPECT_FALSE(object.m_errorThreshold.Made());
    EXPECT_FALSE(object.m_warningThreshold.Made());
    EXPECT_FALSE(object.m_depends.Made());
    EXPECT_FALSE(object.m_portTable.Made());
    EXPECT_FALSE(object.m_arpTable.Made());
    EXPECT_FALSE(object.m_fieldNumbers.Made());
    EXPECT_FALSE(object.m_netConfigChanges.Made());
    EXPECT_FALSE(object.m_dynamic.Made());
    EXPECT_FALSE(object.m_deviceData2.Made());
    EXPECT_FALSE(object.m_commandTexts.Made());
}

}  // namespace

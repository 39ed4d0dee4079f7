/*
 * Checks how a monitor's threshold set turns into readable text and how it is written to a key.
 * Sets are filled condition by condition, then either formatted with labels from a local plug-in
 * tree or saved to a key on the fixture's data server. A text already held by the set wins over a
 * generated one, and saving depends on the set's changed flag. The last test gets the texts
 * through the monitor object, first from its stream record and then from its own set.
 */
#include <gtest/gtest.h>

#include "console/data/comm_obj.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/task_record.h"
#include "console/data/threshold_text.h"
#include "data_server_fixture.h"
#include "local_tree.h"

namespace {

void Add(CMonitorThreshold& set, const char* name, const char* value, const char* op,
         const char* relation) {
    set.m_conditions.push_back(new CThresholdItem(name, value, op, relation));
}

TEST(ThresholdTextTest, PiecesAreLabelledByThePluginsOutputs) {
    LocalTree tree;
    tree.Put("PluginData", "Ping\\Output\\loss", {{"zqlabel", "Packet loss"}});
    CPluginLabelCache cache;
    CCommObj monitor("127.0.0.1", 1, "guid");
    monitor.SetProp("", "zqpluginname", false, PropertyValue("Ping"));
    CMonitorThreshold set;
    // "LOSS" finds the label stored under "loss", so the lookup ignores letter case; "jitter" has
    // no output in the tree and shows its own name.
    Add(set, "LOSS", "10", ">", "");
    Add(set, "jitter", "5", ">", "or");
    // With the operator "none" the name is dropped and only the operator stands in the brackets.
    // The expected text includes the extra spaces around it.
    Add(set, "x", "", "none", "and");
    CString text;
    FormatThresholdText(cache, tree.File(), monitor, text, set);
    EXPECT_STREQ(text, "[Packet loss > 10] or [jitter > 5]  and [ none ] ");
    set.m_strText = "kept";
    FormatThresholdText(cache, tree.File(), monitor, text, set);
    EXPECT_STREQ(text, "kept");

    CMonitorThreshold constant;
    Add(constant, "", "", "always", "");
    CCommObj noPlugin("127.0.0.1", 1, "guid");
    FormatThresholdText(cache, tree.File(), noPlugin, text, constant);
    EXPECT_STREQ(text, "[always]");
}

class ThresholdKeyTest : public DataServerFixture {};

TEST_F(ThresholdKeyTest, OnlyAChangedSetIsWrittenAndStamped) {
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQSE", "1.SD.1.SubMonitor.Ping_1.Threshold.Error", key, 40), 1);
    CCommObj monitor(server, 1, "guid");
    monitor.m_strId = "1.SD.1.SubMonitor.Ping_1";
    monitor.m_strUpdateTime = "2026-12-05 10:00:00";
    CMonitorThreshold set;
    Add(set, "loss", "50", ">=", "");
    Add(set, "roundtrip", "300", ">", "AND");
    set.m_strText = "edited";
    EXPECT_EQ(SaveThresholdToKey(monitor, key, set), 1);
    // The save returns 1 here as well, so the return value does not tell whether something was
    // written.
    EXPECT_EQ(GetKeyPropertyString("zq_paramvalue1", "", key), "100");  // unchanged: not written

    set.m_nChanged = 1;
    EXPECT_EQ(SaveThresholdToKey(monitor, key, set), 1);
    EXPECT_EQ(set.m_nChanged, 0);
    // The edited text moves into the key as zqthresholdremark and is emptied in the set, which
    // would otherwise go on showing it instead of a generated text.
    EXPECT_STREQ(set.m_strText, "");
    ASSERT_EQ(ReopenSubKey(key, "1.SD.1.SubMonitor.Ping_1.Threshold.Error", 40), 1);
    EXPECT_EQ(GetKeyPropertyString("zq_paramvalue1", "", key), "50");
    // The relation was given as "AND" and is stored in lower case.
    EXPECT_EQ(GetKeyPropertyString("zq_relation2", "", key), "and");
    // No expression was set above: it is built from the condition numbers, counted from 1, and the
    // second condition's relation.
    EXPECT_EQ(GetKeyPropertyString("zq_expression", "", key), "1#and#2");
    EXPECT_EQ(GetKeyPropertyString("zqthresholdremark", "", key), "edited");
    // The update time is stamped on key "1", the first part of the monitor's id, not on the
    // threshold key.
    ASSERT_EQ(ReopenSubKey(key, "1", 40), 1);
    EXPECT_EQ(GetKeyPropertyString("zq_updatedatatime", "", key), "2026-12-05 10:00:00");
    CloseCTHandle(key);
}

}  // namespace

namespace {

TEST(ThresholdTextTest, StreamRecordsShowTheirPreparedTexts) {
    LocalTree tree;
    CPluginLabelCache cache;
    CCommObj monitor("127.0.0.1", 1, "guid");
    auto* record = new MonitorTaskRecord;
    record->m_strId = "1.SD.1.SubMonitor.Ping_1";
    record->SetErrorText("loss >= 100");
    record->SetWarningText("roundtrip > 200");
    monitor.SetRecord(record);
    CString text;
    monitor.GetFirstThresholdText(text, cache, tree.File());
    EXPECT_STREQ(text, "loss >= 100");
    monitor.GetSecondThresholdText(text, cache, tree.File());
    EXPECT_STREQ(text, "roundtrip > 200");
    // Showing a stream record's texts makes none of the object's threshold sets: a loaded
    // console holds one such object per monitor.
    EXPECT_FALSE(monitor.PartsView().m_errorThreshold.Made());
    EXPECT_FALSE(monitor.PartsView().m_warningThreshold.Made());
    // Reaching the set through the arrow makes it. Once it holds a condition, its generated text
    // replaces the record's "loss >= 100".
    monitor.Parts().m_errorThreshold->m_conditions.push_back(
        new CThresholdItem("loss", "1", ">", ""));
    monitor.GetFirstThresholdText(text, cache, tree.File());
    EXPECT_STREQ(text, "[loss > 1]");
}

}  // namespace

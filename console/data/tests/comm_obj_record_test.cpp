#include <gtest/gtest.h>

#include "console/data/code_page_text.h"
#include "console/data/comm_obj.h"
#include "console/data/task_record.h"
#include "test_host.h"

namespace {

MonitorTaskRecord* PagedMonitor() {
    auto* record = new MonitorTaskRecord;
    record->m_strId = "1.SD.1.SubMonitor.Ping_1";
    record->m_props = {{"zqname", vorn::VariableData("Ping")},
                       {"host", vorn::VariableData("10.0.0.1")},
                       {"community", vorn::VariableData("public")},
                       {"password", vorn::VariableData("secret")},
                       {"token", vorn::VariableData("t0k")},
                       {"zqdisable", vorn::VariableData("time")},
                       {"zq_decyitem", vorn::VariableData("password;;token;")}};
    record->m_full->m_pageNames = {{2, "host;password;"}, {5, "community;"}};
    record->m_full->m_errorThreshold.m_strText = "loss";
    record->m_full->m_errorThreshold.m_conditions.push_back({"loss", "100", ">=", ""});
    return record;
}

TEST(CommObjRecordTest, PagesBecomeGroupsByPositionWithTheirSecrets) {
    CCommObj object("127.0.0.1", 1, "guid");
    object.ApplyRecord(PagedMonitor());
    ASSERT_EQ(object.PartsView().m_params.size(), 2u);
    CObjParam* first = object.Parts().m_params.front();
    CObjParam* second = object.Parts().m_params.back();
    EXPECT_EQ(first->m_strName, "page1");
    EXPECT_EQ(second->m_strName, "page2");
    EXPECT_EQ(first->m_props.at("host").m_strValue, "10.0.0.1");
    EXPECT_EQ(first->m_props.at("zq_decyitem").m_strValue, "password;");
    EXPECT_EQ(second->m_props.count("zq_decyitem"), 0u);
    EXPECT_EQ(object.m_props.count("host"), 0u);
    // A secret outside every page is not marked in a monitor's map.
    ASSERT_EQ(object.m_props.count("token"), 1u);
    EXPECT_EQ(object.m_props.at("token").m_bFlag, 0);
    EXPECT_EQ(object.m_nType, 1);
    EXPECT_STREQ(object.m_strName, "Ping");
    EXPECT_EQ(object.m_nDisabled, 0);
    EXPECT_EQ(object.m_nTimedDisable, 1);
    ASSERT_EQ(object.Parts().m_errorThreshold->m_conditions.size(), 1u);
    EXPECT_STREQ(object.Parts().m_errorThreshold->m_strText, "loss");
}

TEST(CommObjRecordTest, OtherKindsMarkTheirSecretsInTheMap) {
    auto* record = new DeviceTaskRecord;
    record->m_props = {{"snmp_pwd", vorn::VariableData("x")},
                       {"zq_decyitem", vorn::VariableData("snmp_pwd;")}};
    record->m_deviceData = {{"1.SD.2", vorn::VariableData("1")}};
    CCommObj object("127.0.0.1", 1, "guid");
    object.ApplyRecord(record);
    EXPECT_EQ(object.m_props.at("snmp_pwd").m_bFlag, 1);
    ASSERT_EQ(object.Parts().m_depends->m_known.size(), 1u);
    EXPECT_EQ(object.Parts().m_depends->m_known.front().first, "1.SD.2");
}

TEST(CommObjRecordTest, WritingBackStampsIndexesAndThresholds) {
    TestDataHost host;
    CCommObj object("127.0.0.1", 1, "client-guid");
    object.ApplyRecord(PagedMonitor());
    object.m_strId = "1.SD.1.SubMonitor.Ping_1";
    object.Parts().m_errorThreshold->ClearConditions();
    const std::string chineseAnd = CodePageText("并且");
    object.Parts().m_errorThreshold->m_conditions.push_back(new CThresholdItem("a", "1", ">", ""));
    object.Parts().m_errorThreshold->m_conditions.push_back(
        new CThresholdItem("b", "2", "<", chineseAnd.c_str()));
    object.Parts().m_errorThreshold->m_conditions.push_back(
        new CThresholdItem("c", "3", "==", "OR"));
    object.SetProp("", "_distancetime", false, PropertyValue("2"));
    object.SetProp("", "_distancetime_unit", false, PropertyValue("minute"));
    ASSERT_EQ(object.ParseRecordData(), 1);
    auto* record = static_cast<MonitorTaskRecord*>(object.m_pRecord.get());
    std::string first, text;
    ASSERT_EQ(record->GetPropText("zq_updatedatatime", first), 1);
    ASSERT_EQ(object.ParseRecordData(), 1);  // same second
    std::string second;
    ASSERT_EQ(record->GetPropText("zq_updatedatatime", second), 1);
    EXPECT_EQ(second, first + "_");
    EXPECT_EQ(object.m_nIndex, 268435455);
    ASSERT_EQ(record->GetPropText("zqindex", text), 1);
    EXPECT_EQ(text, "268435455");
    ASSERT_EQ(record->GetPropText("zqtype", text), 1);
    EXPECT_EQ(text, "1");
    ASSERT_EQ(record->GetPropText("_frequency_sec", text), 1);
    EXPECT_EQ(text, "120");
    ASSERT_EQ(record->GetPropText("zqClientGuid", text), 1);
    EXPECT_EQ(text, "client-guid");
    ASSERT_EQ(record->GetPropText("host", text), 1);  // from page1
    EXPECT_EQ(record->m_full->m_errorThreshold.m_strExpression, "1#and#2#or#3");
    ASSERT_EQ(record->m_full->m_errorThreshold.m_conditions.size(), 3u);
    EXPECT_EQ(record->m_full->m_errorThreshold.m_conditions.back().value, "3");
    EXPECT_EQ(record->m_full->m_errorThreshold.m_conditions.back().op, "==");
}

TEST(CommObjRecordTest, SecretMarksListDecayItems) {
    TestDataHost host;
    CCommObj object("127.0.0.1", 1, "guid");
    object.SetRecord(new DeviceTaskRecord);
    object.m_nType = 2;
    object.SetProp("", "community", false, PropertyValue("private", 1));
    object.SetProp("", "name", false, PropertyValue("sw1"));
    ASSERT_EQ(object.ParseRecordData(), 1);
    std::string decay;
    ASSERT_EQ(object.m_pRecord->GetPropText("zq_decyitem", decay), 1);
    EXPECT_EQ(decay, ";community;");
    CCommObj none("127.0.0.1", 1, "guid");
    EXPECT_EQ(none.ParseRecordData(), 0);
}

}  // namespace

// The configuration label pages over the stand-in data server holding the sample fixtures: a
// device's labels numbered, with the newest log record's id, listed for the device and the
// groups above it with every attribute encoded, and what SetLabel refuses.
#include "label_pages.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "datalane/datalane.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

class LabelPagesTest : public ZqseFixture {
protected:
    HttpReply Set(const std::string& id, const std::string& label, const std::string& comment) {
        return SetLabelPage({{"ID", id}, {"label", label}, {"comment", comment}}, context_);
    }
    std::string List(const std::string& id) { return GetLabelPage({{"ID", id}}, context_).body; }
    PageContext context_{"127.0.0.1", [] { return std::int64_t{1767225600}; }, ""};
};

TEST_F(LabelPagesTest, ADevicesLabelsAreNumberedAndListedForItAndTheGroupsAboveIt) {
    Put("1.SG.77", {{"zqname", "Lab"}});
    Put("1.SG.77.SD.5", {{"zqname", "Core switch"}});
    void* db = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db, 1), 1);
    std::list<std::pair<std::string, unsigned char>> fields{{"MonitorId", 1}};
    CreateTable(db, "NetDevConfMgrLog", fields, 2, 0);
    std::list<vorn::VariableData> values{
        vorn::VariableData("1.SG.77.SD.5.SubMonitor.NetDevConfMgr")};
    std::int64_t recordId = -1;
    ASSERT_EQ(AppendRecord(db, "NetDevConfMgrLog", values, recordId), 1);
    CloseDBHandle(db);

    EXPECT_EQ(Set("1.SG.77.SD.5", "before upgrade", "IOS 15.2 & more").body, "ok");
    EXPECT_EQ(Set("1.SG.77.SD.5", "after", "").body, "ok");
    EXPECT_EQ(SubKeys("1.SG.77.SD.5.Label"),
              (std::vector<std::string>{"1.SG.77.SD.5.Label.1", "1.SG.77.SD.5.Label.2"}));
    EXPECT_EQ(Property("1.SG.77.SD.5.Label.1", "Label"), "before upgrade");
    const std::string first = "<label id=\"1.SG.77.SD.5.Label.1\"";
    for (const std::string& id : {std::string("1.SG.77.SD.5"), std::string("1.SG.77")}) {
        SCOPED_TRACE(id);
        const std::string list = List(id);
        EXPECT_NE(list.find(first), std::string::npos) << list;
        EXPECT_NE(list.find("Label=\"before%20upgrade\""), std::string::npos) << list;
        EXPECT_NE(list.find("Comment=\"IOS%2015.2%20%26%20more\""), std::string::npos) << list;
        EXPECT_NE(list.find("CreateTime=\"1767225600\""), std::string::npos) << list;
        EXPECT_NE(list.find("nIndex=\"" + std::to_string(recordId) + "\""), std::string::npos)
            << list;
        EXPECT_NE(list.find("<label id=\"1.SG.77.SD.5.Label.2\""), std::string::npos) << list;
    }
}

TEST_F(LabelPagesTest, WhatIsNoDevicesLabelIsRefusedAndStoresNothing) {
    Put("1.SG.78", {{"zqname", "Lab"}});
    Put("1.SG.78.SD.1", {{"zqname", "Router"}});
    struct Case {
        const char* id;
        std::string label;
    };
    for (const Case& c :
         {Case{"1.SG.78", "on a group"}, Case{"1.SG.78.SD.404", "unknown"}, Case{"", "no id"},
          Case{"1.SG.78.SD.1", "line\nbreak"}, Case{"1.SG.78.SD.1", std::string(300, 'x')}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Set(c.id, c.label, "").body, "error");
    }
    EXPECT_TRUE(SubKeys("1.SG.78.SD.1.Label").empty());
    EXPECT_EQ(List("1.SG.78"), XmlReply("<labels></labels>").body);
    EXPECT_EQ(List("1.SG.404"), XmlReply("<labels></labels>").body);
}

}  // namespace
}  // namespace standins::web

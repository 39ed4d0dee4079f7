// The configuration label pages over the stand-in data server holding the sample fixtures: a
// device's labels numbered, with the newest log record's id, listed for the device and the
// groups above it with every attribute encoded, and what SetLabel refuses.
#include "label_pages.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "datalane/datalane.h"
#include "outside_zip/zip_archive.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

// Labels are set, listed and resolved to configurations by calling the page functions directly,
// while the devices and log records behind them are stored through the data server. A label keeps
// the id of the newest log record of its device at the moment it is set, so a record has to be
// appended before the Set that should refer to it. LabelConfigTest builds on this fixture with a
// log table that also has a Config column and follows that id back to the text.
class LabelPagesTest : public ZqseFixture {
protected:
    HttpReply Set(const std::string& id, const std::string& label, const std::string& comment) {
        return SetLabelPage({{"ID", id}, {"label", label}, {"comment", comment}}, context_);
    }
    std::string List(const std::string& id) { return GetLabelPage({{"ID", id}}, context_).body; }
    // The key starts with a dot and is the part after the device id, as in ".Label.1". An empty
    // result is how the page shows that it found no configuration.
    std::string Config(const std::string& id, const std::string& key) {
        return DeviceLabelConfigPage({{"ID", id}, {"LABEL", key}, {"Host", "127.0.0.1"}}, context_)
            .body;
    }
    // The clock always returns the same second, which is why the listing can be compared with
    // CreateTime 1767225600.
    PageContext context_{"127.0.0.1", [] { return std::int64_t{1767225600}; }, "", 0, ""};
};

TEST_F(LabelPagesTest, ADevicesLabelsAreNumberedAndListedForItAndTheGroupsAboveIt) {
    Put("1.SG.77", {{"zqname", "Lab"}});
    Put("1.SG.77.SD.5", {{"zqname", "Core switch"}});
    void* db = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db, 1), 1);
    std::list<std::pair<std::string, unsigned char>> fields{{"MonitorId", 1}};
    CreateTable(db, "NetDevConfMgrLog", fields, 2, 0);
    // Values are given in the order of the table's fields, here the single MonitorId. It is the
    // device id with a fixed ending, which ties the record to the device.
    std::list<vorn::VariableData> values{
        vorn::VariableData("1.SG.77.SD.5.SubMonitor.NetDevConfMgr")};
    // AppendRecord fills this in, and the listing must later show the same number as nIndex.
    std::int64_t recordId = -1;
    ASSERT_EQ(AppendRecord(db, "NetDevConfMgrLog", values, recordId), 1);
    CloseDBHandle(db);

    EXPECT_EQ(Set("1.SG.77.SD.5", "before upgrade", "IOS 15.2 & more").body, "ok");
    EXPECT_EQ(Set("1.SG.77.SD.5", "after", "").body, "ok");
    EXPECT_EQ(SubKeys("1.SG.77.SD.5.Label"),
              (std::vector<std::string>{"1.SG.77.SD.5.Label.1", "1.SG.77.SD.5.Label.2"}));
    EXPECT_EQ(Property("1.SG.77.SD.5.Label.1", "Label"), "before upgrade");
    // The text stops after the id attribute, so the check does not depend on which attribute
    // follows.
    const std::string first = "<label id=\"1.SG.77.SD.5.Label.1\"";
    // Asking for the device and for the group above it must give the same labels, since the
    // group's list gathers those of the devices below it.
    for (const std::string& id : {std::string("1.SG.77.SD.5"), std::string("1.SG.77")}) {
        SCOPED_TRACE(id);
        const std::string list = List(id);
        EXPECT_NE(list.find(first), std::string::npos) << list;
        EXPECT_NE(list.find("Label=\"before%20upgrade\""), std::string::npos) << list;
        // The comment "IOS 15.2 & more" is percent-encoded as a whole, so the ampersand appears as
        // %26 and not as an XML entity.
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
    // The first three rows fail because of the id: a group, an unknown device, none at all. The
    // last two name a real device and fail because of the label, one with a line break and one of
    // 300 characters.
    for (const Case& c :
         {Case{"1.SG.78", "on a group"}, Case{"1.SG.78.SD.404", "unknown"}, Case{"", "no id"},
          Case{"1.SG.78.SD.1", "line\nbreak"}, Case{"1.SG.78.SD.1", std::string(300, 'x')}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Set(c.id, c.label, "").body, "error");
    }
    // This is the device that really exists, so a refused label would have shown up here.
    EXPECT_TRUE(SubKeys("1.SG.78.SD.1.Label").empty());
    // A group without labels and an unknown group get the same empty list rather than an error.
    // XmlReply builds the expected body so that both sides have the same wrapping.
    EXPECT_EQ(List("1.SG.78"), XmlReply("<labels></labels>").body);
    EXPECT_EQ(List("1.SG.404"), XmlReply("<labels></labels>").body);
}

// The archive is built in memory with one entry. It must be closed before the bytes are taken,
// because closing writes the zip's central directory, without which it could not be opened again.
std::string Zipped(const std::string& text) {
    CZipMemFile bytes;
    CZipArchive archive;
    archive.Open(bytes, CZipArchive::zipCreate);
    CZipMemFile entry(text.data(), text.size());
    archive.AddNewFile(entry, "running-config.txt");
    archive.Close();
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
}

// MakeLog has to run first in each test: it creates the table and opens db_, which Append then
// uses until TearDown closes it.
class LabelConfigTest : public LabelPagesTest {
protected:
    // The log table with Config of `configType` (8 binary, 1 text), and the devices.
    void MakeLog(unsigned char configType) {
        Put("1.SG.79", {{"zqname", "Lab"}});
        Put("1.SG.79.SD.1", {{"zqname", "Core switch"}});
        Put("1.SG.79.SD.2", {{"zqname", "Router"}});
        ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db_, 1), 1);
        // Config is the second field, and Append lists its values in this same order.
        std::list<std::pair<std::string, unsigned char>> fields{{"MonitorId", 1},
                                                                {"Config", configType}};
        CreateTable(db_, "NetDevConfMgrLog", fields, 2, 0);
    }
    void TearDown() override {
        CloseDBHandle(db_);
        LabelPagesTest::TearDown();
    }
    // The device goes into MonitorId, which lets the page tell whose record an index points to.
    // The returned id is needed when a test writes an index by hand.
    std::int64_t Append(const std::string& device, const vorn::VariableData& config) {
        std::list<vorn::VariableData> values{
            vorn::VariableData((device + ".SubMonitor.NetDevConfMgr").c_str()), config};
        std::int64_t id = -1;
        EXPECT_EQ(AppendRecord(db_, "NetDevConfMgrLog", values, id), 1);
        return id;
    }
    static vorn::VariableData Binary(const std::string& bytes) {
        vorn::VariableData value;
        // The length is passed explicitly because zipped bytes can contain zeros.
        value.SetBinary(bytes.data(), static_cast<int>(bytes.size()), true);
        return value;
    }
    void* db_ = reinterpret_cast<void*>(-1);
};

TEST_F(LabelConfigTest, ALabelsConfigurationIsTheZippedLogRecordItNames) {
    MakeLog(8);
    const std::string first = "hostname core\ninterface vlan1\n";
    const std::int64_t firstRecord = Append("1.SG.79.SD.1", Binary(Zipped(first)));
    ASSERT_EQ(Set("1.SG.79.SD.1", "first", "").body, "ok");
    // This newer record arrives after the first label was set. Label 1 must still give the first
    // text, which shows that the index is fixed when the label is made.
    Append("1.SG.79.SD.1", Binary(Zipped("hostname second")));
    ASSERT_EQ(Set("1.SG.79.SD.1", "second", "").body, "ok");
    Append("1.SG.79.SD.2", Binary(Zipped("hostname router")));
    ASSERT_EQ(Set("1.SG.79.SD.2", "router", "").body, "ok");
    // These bytes begin like a zip but do not form one; the label is still accepted, and its
    // configuration comes out empty.
    Append("1.SG.79.SD.2", Binary("PK\x03\x04 not a zip"));
    ASSERT_EQ(Set("1.SG.79.SD.2", "broken", "").body, "ok");
    // A label whose index is another device's record.
    Put("1.SG.79.SD.2.Label.3", {{"Label", "foreign"}});
    vorn::VariableData foreign;
    // SetLabel picks the index itself, so the mismatch is written directly: a label of device 2
    // that points to the first record of device 1. It must give nothing, although the record
    // exists.
    foreign.SetInt64(firstRecord);
    ASSERT_TRUE(WriteProperties(host_, "1.SG.79.SD.2.Label.3", {{"nIndex", foreign}}, false));

    struct Case {
        const char* id;
        const char* key;
        std::string body;
    };
    // Besides the good labels, the rows cover a number that was not given, a key without its
    // leading dot, one with text after the number, one without a number, a group as the device,
    // and an empty id. They all give an empty body.
    for (const Case& c :
         {Case{"1.SG.79.SD.1", ".Label.1", first},
          Case{"1.SG.79.SD.1", ".Label.2", "hostname second"},
          Case{"1.SG.79.SD.2", ".Label.1", "hostname router"}, Case{"1.SG.79.SD.2", ".Label.2", ""},
          Case{"1.SG.79.SD.2", ".Label.3", ""}, Case{"1.SG.79.SD.1", ".Label.9", ""},
          Case{"1.SG.79.SD.1", "Label.1", ""}, Case{"1.SG.79.SD.1", ".Label.1.x", ""},
          Case{"1.SG.79.SD.1", ".Label.", ""}, Case{"1.SG.79", ".Label.1", ""},
          Case{"", ".Label.1", ""}}) {
        SCOPED_TRACE(std::string(c.id) + c.key);
        EXPECT_EQ(Config(c.id, c.key), c.body);
    }
}

TEST_F(LabelConfigTest, ATextConfigIsTakenAsItStands) {
    MakeLog(1);
    // With a text column there is no archive to open, so the stored string is returned unchanged.
    Append("1.SG.79.SD.1", vorn::VariableData("hostname text"));
    ASSERT_EQ(Set("1.SG.79.SD.1", "first", "").body, "ok");
    EXPECT_EQ(Config("1.SG.79.SD.1", ".Label.1"), "hostname text");
}

}  // namespace
}  // namespace standins::web

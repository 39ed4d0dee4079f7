// Traffic report definitions on the data server in process: the sample's reports read back with
// their devices and monitors, what is stored reads back the same, the monitor id texts and the
// select-all flag as stored, the palette given in reading order, saves and deletes of items
// other consoles removed, refusals of the server, and the family the reports tree works through.
#include "console/reports/traffic/traffic_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "console/reports/traffic/traffic_report_collection.h"
#include "console/reports/traffic/traffic_report_family.h"
#include "report_store_fixture.h"

namespace traffic_report_test {

using Ids = std::vector<std::string>;

// The tests change and inspect the stored entries directly through the fixture (Put, Drop, Prop,
// Exists), so what a report writes is checked without relying on the report's own reading code.
class TrafficReportTest : public ReportStoreFixture {
protected:
    CTrafficReportCollection Load() {
        CTrafficReportCollection reports;
        void* key = reinterpret_cast<void*>(-1);
        // LoadAll must answer 1 for an empty store too, since one test calls this after dropping
        // the whole key. EXPECT is used because a fatal assertion cannot stand in a function that
        // returns a value.
        EXPECT_EQ(reports.LoadAll(server, key), 1);
        // The caller's handle is closed again.
        EXPECT_EQ(key, reinterpret_cast<void*>(-1));
        return reports;
    }
    // The label is derived from the id, so a test can tell that a device read back has kept its
    // own label and not another's.
    static std::unique_ptr<CTrafficDevice> Device(const std::string& id, Ids monitors,
                                                  int selectAll = 0) {
        auto device = std::make_unique<CTrafficDevice>();
        device->m_strDeviceId = id;
        device->m_strLabel = "label of " + id;
        device->m_monitorIds = std::move(monitors);
        device->m_nSelectAll = selectAll;
        return device;
    }
    // The keys come in the container's order, which the tests expect to ascend by key; it says
    // nothing about the order in which the monitors were read.
    static Ids MonitorKeys(const CTrafficReport& report) {
        Ids keys;
        for (const auto& [key, monitor] : report.m_monitors) keys.push_back(key);
        return keys;
    }
};

TEST_F(TrafficReportTest, TheSampleReadsWithItsDevicesAndMonitors) {
    CTrafficReportCollection reports = Load();
    ASSERT_EQ(reports.m_reports.size(), 2u);
    // Find takes the report's number, not its place. The sample's two reports are numbers 1 and 3,
    // so numbers may have gaps.
    const CTrafficReport* core = reports.Find(1);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->m_strLabel, "Core uplinks");
    EXPECT_EQ(core->m_strRemark, "Traffic of the core switch's uplinks");
    ASSERT_EQ(core->m_devices.size(), 1u);
    EXPECT_EQ(core->m_devices[0]->m_strDeviceId, "1.SD.4");
    EXPECT_EQ(core->m_devices[0]->m_strLabel, "core-sw01");
    EXPECT_EQ(core->m_devices[0]->m_nSelectAll, 0);
    EXPECT_EQ(core->m_devices[0]->m_monitorIds,
              (Ids{"1.SD.4.SubMonitor.Interface_1", "1.SD.4.SubMonitor.Interface_2"}));
    EXPECT_EQ(MonitorKeys(*core),
              (Ids{"1.SD.4.SubMonitor.Interface_1", "1.SD.4.SubMonitor.Interface_2"}));
    for (const auto& [key, monitor] : core->m_monitors) {
        EXPECT_EQ(monitor->m_strDeviceId, "1.SD.4");
        EXPECT_EQ(monitor->m_strReceiveField, "recivetraffic");
        EXPECT_EQ(monitor->m_strSendField, "sendtraffic");
    }
    const CTrafficReport* database = reports.Find(3);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->m_strRemark, "");
    ASSERT_EQ(database->m_devices.size(), 1u);
    // Select-all is a flag on its own: loading does not expand it into monitor ids, and both the
    // id list and the report's monitors stay empty.
    EXPECT_EQ(database->m_devices[0]->m_nSelectAll, 1);
    EXPECT_TRUE(database->m_devices[0]->m_monitorIds.empty());
    EXPECT_TRUE(database->m_monitors.empty());
}

TEST_F(TrafficReportTest, MonitorsTakeThePaletteInReadingOrder) {
    for (int i = 0; i < 3; ++i) {
        const std::string entry = "traffichis\\RealO1\\Monitor\\m" + std::to_string(i);
        Put(entry, "zqlabel", "m" + std::to_string(i));
        // A colour is stored with each entry, yet the check further down expects the palette's
        // colours: the load goes by the entry's place, not by this value.
        PutInt(entry, "zq_color", 0x123456);
    }
    // The sample's own monitors go, so that the three new ones take places 0 to 2 and get exactly
    // the first three palette entries.
    Drop("traffichis\\RealO1\\Monitor\\1.SD.4.SubMonitor.Interface_1");
    Drop("traffichis\\RealO1\\Monitor\\1.SD.4.SubMonitor.Interface_2");
    CTrafficReportCollection reports = Load();
    const CTrafficReport* core = reports.Find(1);
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(MonitorKeys(*core), (Ids{"m0", "m1", "m2"}));
    // The entries come in the server's order; each gets the palette's entry of its place.
    std::vector<int> colours;
    for (const auto& [key, monitor] : core->m_monitors) colours.push_back(monitor->m_nColor);
    // The server's order need not be the order of the keys, so which monitor has which colour is
    // left open. Sorting both sides checks only that the three entries were each given once.
    std::sort(colours.begin(), colours.end());
    std::vector<int> palette{CTrafficReport::kPalette[0], CTrafficReport::kPalette[1],
                             CTrafficReport::kPalette[2]};
    std::sort(palette.begin(), palette.end());
    EXPECT_EQ(colours, palette);
    // Past the last entry the palette starts again.
    CTrafficReport many;
    // Starting the keys at k100 keeps them equally long, so their sorted order is also the order
    // of adding. k118 is the nineteenth monitor, index 18, and is back at palette entry 0; k119
    // follows with entry 1.
    for (int i = 0; i < 20; ++i) {
        auto monitor = std::make_unique<CTrafficMonitor>();
        monitor->m_strKey = "k" + std::to_string(100 + i);
        many.AddMonitor(std::move(monitor));
    }
    EXPECT_EQ(many.m_monitors["k118"]->m_nColor, CTrafficReport::kPalette[0]);
    EXPECT_EQ(many.m_monitors["k119"]->m_nColor, CTrafficReport::kPalette[1]);
}

TEST_F(TrafficReportTest, MonitorIdTextsReadAsStored) {
    struct Case {
        const char* text;
        Ids ids;
    };
    // An id counts only once its ";" is reached, and the first empty id ends the reading. In
    // "a;;b;" the reader takes "a", meets the empty id and stops, so "b" is never seen.
    const Case cases[] = {
        {"a;b;", {"a", "b"}},
        {"a;b", {"a"}},  // the last id without its ";" is lost
        {"a", {}},
        {"", {}},
        {";a;", {}},  // a leading ";" ends the list
        {"a;;b;", {"a"}},
        {"1.SD.4.SubMonitor.Interface_1;", {"1.SD.4.SubMonitor.Interface_1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTrafficDevice::SplitMonitorIds(c.text), c.ids) << c.text;
        // What a device stores reads back as the same ids.
        EXPECT_EQ(CTrafficDevice::SplitMonitorIds(CTrafficDevice::JoinMonitorIds(c.ids)), c.ids)
            << c.text;
    }
    // The last id gets its ";" as well, because SplitMonitorIds would lose it otherwise.
    EXPECT_EQ(CTrafficDevice::JoinMonitorIds({"a", "b"}), "a;b;");
}

TEST_F(TrafficReportTest, SelectAllIsSetOnlyByOne) {
    struct Case {
        int stored;  // -100: missing
        int expected;
    };
    // Only the exact value 1 sets the flag. It is no test for non-zero: 2 and -1 read as 0, and so
    // does a missing property.
    const Case cases[] = {{1, 1}, {2, 0}, {0, 0}, {-1, 0}, {-100, 0}};
    for (const Case& c : cases) {
        PropertyList properties;
        properties.emplace_back("zqlabel", vorn::VariableData("sw"));
        if (c.stored != -100) properties.emplace_back("zq_selectall", vorn::VariableData(c.stored));
        CTrafficDevice device;
        device.TakeProperties(properties);
        EXPECT_EQ(device.m_nSelectAll, c.expected) << c.stored;
        // TakeProperties leaves the device id alone: the id is not among the properties passed
        // here, and it stays empty.
        EXPECT_EQ(device.m_strDeviceId, "") << c.stored;
    }
}

TEST_F(TrafficReportTest, AStoredReportReadsBackTheSame) {
    CTrafficReport report;
    report.m_strLabel = "WAN links";
    // The remark holds a ";" and non-ASCII text on purpose: only the monitor id list is split at
    // ";", and a plain text must come back unchanged.
    report.m_strRemark = "Uplinks; 广域网";
    report.m_devices.push_back(Device("1.SD.4", {"a", "b"}));
    report.m_devices.push_back(Device("1.SD.2", {}, 1));
    ASSERT_TRUE(report.AddNew(server));
    // The sample's counter stands at 4.
    EXPECT_EQ(report.m_nId, 4);
    // The counter holds the next number to give: the report took 4, so 5 is left behind.
    EXPECT_EQ(Prop("traffichis", "RealMax"), "5");
    EXPECT_EQ(Prop("traffichis\\RealO4\\Device\\1.SD.4", "zq_monitorid"), "a;b;");
    // The Monitor key is made even though this report has no monitors.
    EXPECT_TRUE(Exists("traffichis\\RealO4\\Monitor"));
    CTrafficReportCollection reports = Load();
    const CTrafficReport* read = reports.Find(4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_strLabel, "WAN links");
    EXPECT_EQ(read->m_strRemark, "Uplinks; 广域网");
    ASSERT_EQ(read->m_devices.size(), 2u);
    std::map<std::string, const CTrafficDevice*> byId;
    // The devices may come back in another order than they were added, so they are looked up by
    // id. The size check that follows proves the two ids are distinct and neither was lost.
    for (const auto& device : read->m_devices) byId[device->m_strDeviceId] = device.get();
    ASSERT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId["1.SD.4"]->m_monitorIds, (Ids{"a", "b"}));
    EXPECT_EQ(byId["1.SD.4"]->m_strLabel, "label of 1.SD.4");
    EXPECT_EQ(byId["1.SD.4"]->m_nSelectAll, 0);
    EXPECT_EQ(byId["1.SD.2"]->m_nSelectAll, 1);
    EXPECT_TRUE(byId["1.SD.2"]->m_monitorIds.empty());
}

TEST_F(TrafficReportTest, TheFirstReportOfAnEmptyStoreIsNumberOne) {
    // This removes the counter along with the reports. A missing counter must count as 1, so the
    // first report takes 1 and leaves 2.
    Drop("traffichis");
    EXPECT_TRUE(Load().m_reports.empty());
    CTrafficReport report;
    report.m_strLabel = "First";
    ASSERT_TRUE(report.AddNew(server));
    EXPECT_EQ(report.m_nId, 1);
    EXPECT_EQ(Prop("traffichis", "RealMax"), "2");
    EXPECT_EQ(Prop("traffichis\\RealO1", "zq_id"), "1");
    EXPECT_EQ(Prop("traffichis\\RealO1", "zqlabel"), "First");
    EXPECT_TRUE(Exists("traffichis\\RealO1\\Device"));
    // A deleted number is never given again.
    ASSERT_TRUE(report.Delete(server));
    // Deleting report 1 does not turn the counter back; it still stands at 2, so the next report
    // gets 2 and not the freed 1.
    CTrafficReport next;
    ASSERT_TRUE(next.AddNew(server));
    EXPECT_EQ(next.m_nId, 2);
}

TEST_F(TrafficReportTest, SaveReplacesTheStoredDevices) {
    CTrafficReportCollection reports = Load();
    CTrafficReport* core = reports.Find(1);
    ASSERT_NE(core, nullptr);
    // Emptying the list in memory touches nothing on the server. It is the save that removes the
    // stored entry 1.SD.4, because the report no longer has that device.
    core->ClearDevices();
    core->m_devices.push_back(Device("1.SD.1", {"x"}));
    core->m_strLabel = "Renamed";
    ASSERT_TRUE(core->Save(server));
    EXPECT_FALSE(Exists("traffichis\\RealO1\\Device\\1.SD.4"));
    EXPECT_EQ(Prop("traffichis\\RealO1\\Device\\1.SD.1", "zq_monitorid"), "x;");
    EXPECT_EQ(Prop("traffichis\\RealO1", "zqlabel"), "Renamed");
    // The monitor entries, which the save does not write, stay.
    EXPECT_TRUE(Exists("traffichis\\RealO1\\Monitor\\1.SD.4.SubMonitor.Interface_1"));
}

TEST_F(TrafficReportTest, ARefusedDeviceWriteKeepsTheStoredDevices) {
    CTrafficReportCollection reports = Load();
    CTrafficReport* core = reports.Find(1);
    ASSERT_NE(core, nullptr);
    core->ClearDevices();
    core->m_devices.push_back(Device("1.SD.4", {"changed"}));
    core->m_devices.push_back(Device("1.SD.1", {"x"}));
    Refuse(6);  // every sub-key append: no new device entry can be made
    // The save answers true although one device could not be written, so its result does not tell
    // whether every device was stored. Rewriting 1.SD.4 needs no append, since its key exists, and
    // therefore gets through.
    EXPECT_TRUE(core->Save(server));
    server_->ClearFaults();
    // Nothing was deleted before the writes: the stored device was rewritten in place, the new
    // one is missing, the monitor entries are untouched.
    EXPECT_EQ(Prop("traffichis\\RealO1\\Device\\1.SD.4", "zq_monitorid"), "changed;");
    EXPECT_FALSE(Exists("traffichis\\RealO1\\Device\\1.SD.1"));
    EXPECT_TRUE(Exists("traffichis\\RealO1\\Monitor\\1.SD.4.SubMonitor.Interface_1"));
}

TEST_F(TrafficReportTest, SaveOfAReportDeletedElsewhereWritesNothing) {
    CTrafficReportCollection reports = Load();
    CTrafficReport* core = reports.Find(1);
    ASSERT_NE(core, nullptr);
    // The key goes after the load, so the report in memory still looks whole. Save,
    // WriteProperties and Delete must each notice the missing item and answer false, and none may
    // make the key again.
    Drop("traffichis\\RealO1");
    EXPECT_FALSE(core->Save(server));
    EXPECT_FALSE(Exists("traffichis\\RealO1"));
    EXPECT_FALSE(core->WriteProperties(server));
    EXPECT_FALSE(core->Delete(server));
    EXPECT_FALSE(Exists("traffichis\\RealO1"));
}

TEST_F(TrafficReportTest, ADeviceThatFailsDoesNotStopTheOthers) {
    CTrafficReport report;
    report.m_strLabel = "Mixed";
    // A backslash separates levels in a key path, so this id would name a key within a key.
    // Neither "bad" nor "bad\path" may appear, and the device with an empty id must not keep the
    // third one from being stored.
    report.m_devices.push_back(Device("bad\\path", {"a"}));
    report.m_devices.push_back(Device("", {"b"}));
    report.m_devices.push_back(Device("1.SD.3", {"c"}));
    ASSERT_TRUE(report.AddNew(server));
    // Taken only after AddNew, which gives the report the number its path is built from.
    const std::string item = report.KeyPath();
    EXPECT_FALSE(Exists(item + "\\Device\\bad"));
    EXPECT_FALSE(Exists(item + "\\Device\\bad\\path"));
    EXPECT_EQ(Prop(item + "\\Device\\1.SD.3", "zq_monitorid"), "c;");
    // Called directly, WriteDevice does report the failure that AddNew passes over.
    EXPECT_FALSE(report.WriteDevice(server, report.m_strMainKey, report.m_nId, *Device("", {})));
}

TEST_F(TrafficReportTest, RefusalsOfTheServerFailTheStore) {
    struct Case {
        const char* name;
        int operation;
        std::string key;
        bool added;
    };
    // Operation 6 is the append of a sub-key and 7 the write of a property; the key text narrows
    // the refusal to one target, and an empty one leaves it general. "RealO4" matches only while
    // the sample's counter still gives 4, so that case goes first.
    const Case cases[] = {
        {"item append", 6, "RealO4", false},
        {"sub-key append", 6, "Device", false},
        {"property writes", 7, "", false},
        {"counter write", 7, "RealMax", false},
    };
    for (const Case& c : cases) {
        CTrafficReport report;
        report.m_strLabel = c.name;
        Refuse(c.operation, c.key);
        EXPECT_EQ(report.AddNew(server), c.added) << c.name;
        server_->ClearFaults();
    }
    // The item of a refused store reads as a report only when its key exists.
    CTrafficReportCollection reports = Load();
    for (const auto& [number, report] : reports.m_reports)
        EXPECT_NE(report->m_strLabel, "item append") << number;
}

TEST_F(TrafficReportTest, ValueBuffersAreMadeAndFreed) {
    CTrafficMonitor monitor;
    monitor.m_sampleTimes = {1, 2, 3};
    monitor.m_receiveValues = {1.0, CTrafficMonitor::kNoValue, 3.0};
    monitor.m_sendValues = {1.0, 2.0, 3.0};
    monitor.m_nSampleCount = 3;
    monitor.m_nBadCount = monitor.m_nWarningCount = monitor.m_nGoodCount = 1;
    monitor.m_fFigure1 = 2.5;
    EXPECT_EQ(monitor.AllocValues(4), 1);
    EXPECT_EQ(monitor.m_receiveAverages, std::vector<double>(4, 0.0));
    EXPECT_EQ(monitor.m_sendAverages, std::vector<double>(4, 0.0));
    // Marks the buffer so that the next call shows its work: the averages must come back as zeros,
    // with no earlier value kept.
    monitor.m_receiveAverages[0] = 7.0;
    EXPECT_EQ(monitor.AllocValues(2), 1);
    EXPECT_EQ(monitor.m_receiveAverages, std::vector<double>(2, 0.0));
    // A negative count is treated as zero: the call still answers 1 and the average buffers end up
    // empty.
    EXPECT_EQ(monitor.AllocValues(-5), 1);
    EXPECT_TRUE(monitor.m_sendAverages.empty());
    // The averages are empty after the negative count; filling them again gives ClearData
    // something to clear.
    monitor.AllocValues(3);
    monitor.ClearData();
    EXPECT_TRUE(monitor.m_sampleTimes.empty() && monitor.m_receiveValues.empty() &&
                monitor.m_sendValues.empty() && monitor.m_receiveAverages.empty() &&
                monitor.m_sendAverages.empty());
    EXPECT_EQ(monitor.m_nSampleCount + monitor.m_nBadCount + monitor.m_nWarningCount +
                  monitor.m_nGoodCount,
              0);
    EXPECT_EQ(monitor.m_fFigure1, 0.0);
}

TEST_F(TrafficReportTest, TheFamilyKeepsTheTreesDefinitions) {
    TrafficReportFamily family;
    void* key = reinterpret_cast<void*>(-1);
    family.Load(server, key);
    EXPECT_EQ(key, reinterpret_cast<void*>(-1));
    std::vector<std::string> labels;
    // The family hands out its definitions as untyped pointers, which are passed back to it for
    // every question about them, such as the label.
    family.Walk([&](void* definition) { labels.push_back(family.Label(definition)); });
    EXPECT_EQ(labels, (Ids{"Core uplinks", "Database server links"}));
    EXPECT_EQ(family.Collection(), &family.Reports());

    // Create stores; a refusal keeps nothing.
    void* made = family.Create(server, "New", "remark");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(family.Holds(made));
    EXPECT_EQ(family.Id(made), 4);
    EXPECT_EQ(family.Remark(made), "remark");
    Refuse(6);
    EXPECT_EQ(family.Create(server, "Refused", ""), nullptr);
    server_->ClearFaults();
    // The sample's two reports and the one created make three; the refused one was not kept in
    // memory either.
    EXPECT_EQ(family.Reports().m_reports.size(), 3u);

    // A rewrite the server refuses puts the old texts back.
    EXPECT_TRUE(family.Rewrite(server, made, "Renamed", "new"));
    EXPECT_EQ(Prop("traffichis\\RealO4", "zqlabel"), "Renamed");
    Refuse(7);
    EXPECT_FALSE(family.Rewrite(server, made, "Refused", "refused"));
    server_->ClearFaults();
    // The texts in memory are those of the last rewrite that succeeded, so they still agree with
    // what the server holds.
    EXPECT_EQ(family.Label(made), "Renamed");
    EXPECT_EQ(family.Remark(made), "new");

    // The tree's item is remembered by the report.
    int item = 0;
    family.SetItem(made, &item);
    EXPECT_EQ(family.Item(made), &item);

    // A report a page stored is adopted once; delete and release take it out.
    auto stored = std::make_unique<CTrafficReport>();
    stored->m_strLabel = "From a page";
    ASSERT_TRUE(stored->AddNew(server));
    // The unique pointer lets go here, because from the adoption on the family holds the report;
    // two owners would free it twice.
    CTrafficReport* adopted = stored.release();
    // The path is copied while the report is certain to exist; after Release the pointer serves
    // only as an address to ask Holds about.
    const std::string adoptedPath = adopted->KeyPath();
    family.Adopt(adopted);
    // The second adoption of the same pointer must change nothing: three reports and this one make
    // four, not five.
    family.Adopt(adopted);
    EXPECT_EQ(family.Reports().m_reports.size(), 4u);
    // Taking a report out needs two steps: Delete removes the stored item, and Release takes the
    // definition out of the family.
    EXPECT_TRUE(family.Delete(server, adopted));
    family.Release(adopted);
    EXPECT_FALSE(family.Holds(adopted));
    EXPECT_FALSE(Exists(adoptedPath));
    EXPECT_FALSE(family.Delete(server, nullptr));

    // A fresh load replaces what the family held.
    family.Load(server, key);
    // The store holds numbers 1, 3 and 4 by now. Had the load added to the old definitions instead
    // of replacing them, there would be more than three.
    EXPECT_EQ(family.Reports().m_reports.size(), 3u);
}

TEST_F(TrafficReportTest, TheRegisteredFamilyIsTheTrafficOne) {
    RegisterTrafficReportFamily();
    std::unique_ptr<ReportFamily> family = MakeReportFamily(ReportFamilyKind::kTraffic);
    ASSERT_NE(family, nullptr);
    EXPECT_NE(dynamic_cast<TrafficReportFamily*>(family.get()), nullptr);
    // The registration outlasts this test, so an empty maker is put in its place to keep it from
    // reaching other tests in the same run.
    RegisterReportFamily(ReportFamilyKind::kTraffic, {});
}

}  // namespace traffic_report_test

// The real-time report pages' tests: the node pages' fixture with a local template file whose
// PluginData describes two plug-ins ("ping" with three outputs and "snmpping", a sub-plug-in of
// "ping"), and a sample tree whose monitors hold latest values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/data/comm_obj.h"
#include "local_tree.h"
#include "node_pages_fixture.h"

namespace real_report_test {

class RealReportTest : public node_pages_test::NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        tree_ = std::make_unique<LocalTree>();
        tree_->Put("PluginData", "ping", {{"zqlabel", "Ping"}});
        tree_->Put("PluginData", "ping\\Output\\Latency",
                   {{"zqlabel", "Round trip"}, {"zqdatatype", "double"}, {"zqunit", "ms"}});
        tree_->Put("PluginData", "ping\\Output\\Loss",
                   {{"zqlabel", "Packet loss"}, {"zqdatatype", "int32"}, {"zqunit", "%"}});
        tree_->Put("PluginData", "ping\\Output\\Status",
                   {{"zqlabel", "Status"}, {"zqdatatype", "text"}, {"zqunit", ""}});
        tree_->Put("PluginData", "snmpping", {{"zqlabel", "SNMP ping"}, {"zqsubplug", "ping"}});
        tree_->Put("PluginData", "cpu", {{"zqlabel", "CPU"}});
        host_.treeFile = tree_->File();
    }
    void TearDown() override {
        host_.treeFile = reinterpret_cast<void*>(-1);
        NodePagesTest::TearDown();
        tree_.reset();
    }

    // Groups, devices and monitors: ping monitors under two devices and one straight under a
    // group, a sub-plug-in's monitor, a monitor of another plug-in, and a ping monitor outside
    // the branch office.
    void FillMonitors() {
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill({{"1.SG.1", 3, "Branch office", 1},
                        {"1.SG.1.SG.2", 3, "Floor 2", 1},
                        {"1.SG.1.SG.2.SD.1", 2, "core-router", 1},
                        {"1.SG.1.SG.2.SD.1.SubMonitor.1", 1, "gateway ping", 1},
                        {"1.SG.1.SG.2.SD.1.SubMonitor.2", 1, "snmp ping", 3},
                        {"1.SG.1.SG.2.SD.1.SubMonitor.3", 1, "cpu load", 2},
                        {"1.SG.1.SD.2", 2, "mail-server", 2},
                        {"1.SG.1.SD.2.SubMonitor.1", 1, "mail ping", 2},
                        {"1.SG.1.SubMonitor.9", 1, "loose ping", 5},
                        {"1.SG.3", 3, "Head office", 1},
                        {"1.SG.3.SD.1", 2, "web", 1},
                        {"1.SG.3.SD.1.SubMonitor.1", 1, "web ping", 1}});
        Monitor("1.SG.1.SG.2.SD.1.SubMonitor.1", "ping", {"12.5", "3.7", "ok"});
        Monitor("1.SG.1.SG.2.SD.1.SubMonitor.2", "snmpping", {"40.25", "12", "slow"});
        Monitor("1.SG.1.SG.2.SD.1.SubMonitor.3", "cpu", {"55"});
        Monitor("1.SG.1.SD.2.SubMonitor.1", "ping", {"7", "0", "ok"});
        Monitor("1.SG.1.SubMonitor.9", "ping", {"1", "0", "ok"});
        Monitor("1.SG.3.SD.1.SubMonitor.1", "ping", {"2", "0", "ok"});
    }
    void Monitor(const char* id, const char* plugin, const std::vector<std::string>& values) {
        CCommObj* object = Object(id);
        ASSERT_NE(object, nullptr) << id;
        object->SetProp("", "zqpluginname", false, PropertyValue(plugin));
        SetValues(id, values);
        object->Parts().m_lastCheck = vorn::TimeFace(2026, 12, 19, 8, 30, 0);
    }
    // The latest values as the server sends them: the record's state ("1") first, then the
    // outputs given; none at all for an empty list.
    void SetValues(const char* id, const std::vector<std::string>& values) {
        CCommObj* object = Object(id);
        ASSERT_NE(object, nullptr) << id;
        object->Parts().m_values.clear();
        if (!values.empty()) object->Parts().m_values.push_back("1");
        for (const std::string& v : values) object->Parts().m_values.push_back(v.c_str());
    }

    std::unique_ptr<LocalTree> tree_;
};

}  // namespace real_report_test

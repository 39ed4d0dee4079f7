// Standard monitors added from the map: the template a device type's interface monitors come
// from, the ping monitors of the map's SNMP devices (made once; a template that is no plain
// monitor adds none), the interface monitors of both ends of the IP lines, and what the monitor
// tree pane is told, against the stand-in data server and web service with the sample set.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/entity_tree_node.h"
#include "console/maps/ip_line.h"
#include "datalane/datalane.h"
#include "standins/web_service.h"
#include "topo_editor_fixture.h"

namespace topo_editor_test {
namespace {

TEST(InterfaceTemplatePathTest, TriesTheTypeThenTwoLevelsUpWhileTwoCutsAreLeft) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"A\\B\\C\\D", {"A\\B\\C\\D", "A\\B"}},
        {"A\\B\\C", {"A\\B\\C", "A"}},
        {"A\\B", {"A\\B"}},
        {"A", {"A"}},
        {"Network\\Networkset\\Switch\\Cisco\\C3750",
         {"Network\\Networkset\\Switch\\Cisco\\C3750", "Network\\Networkset\\Switch", "Network"}},
        {"\\A\\B\\C", {"\\A\\B\\C", "\\A"}},
        {"", {}},
    };
    for (const auto& [type, paths] : cases)
        EXPECT_EQ(CTopoFormView::InterfaceTemplatePaths(type), paths) << type;
}

class MonitorHost : public TopoTextHost {
public:
    int webPort = 0;
    void* treeFile = reinterpret_cast<void*>(-1);
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "admin"; }
    int GetWebPort() override { return webPort; }
    void*& GetLocalTreeFile() override { return treeFile; }
};

// The monitor tree pane: the nodes announced one by one (2177), then the lists (2184), which it
// frees.
class MonitorPane : public CWnd {
public:
    std::vector<std::string> added;
    std::vector<std::vector<std::string>> lists;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CTopoFormView::kMonitorAddedMessage) {
            added.push_back(reinterpret_cast<TreeData*>(lParam)->GetId().str());
            return 0;
        }
        if (message == CTopoFormView::kMonitorsAddedMessage) {
            std::unique_ptr<std::list<TreeData*>> list(
                reinterpret_cast<std::list<TreeData*>*>(lParam));
            std::vector<std::string> ids;
            for (TreeData* node : *list) ids.push_back(node->GetId().str());
            lists.push_back(ids);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TopoAddMonitorsTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        standins::WebServiceOptions web;
        web.data_port = server_->port();
        web_ = std::make_unique<standins::WebService>(web);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        monitorHost_.webPort = web_->port();
        monitorHost_.texts.UseTextModule(textModule_);
        monitorHost_.texts.m_pTable->SetLanguage(1);
        SetDataHost(&monitorHost_);
        ASSERT_EQ(ARB_OpenFile((dir_ / "template.arb").c_str(), monitorHost_.treeFile, 1), 1);
        MakeTemplateCache();
        for (const char* id : {"1.SD.2", "1.SD.4"}) {
            CCommObj* device = app_->GetDataDocument().LookupCommObj(id);
            device->m_props["_snmpdevicetype"] = PropertyValue("3");
            device->m_props["zqdevicetype"] = PropertyValue("Network\\Networkset\\Switch");
        }
        // 1.SD.1 has a type but no SNMP type: no standard monitor.
        app_->GetDataDocument().LookupCommObj("1.SD.1")->m_props["zqdevicetype"] =
            PropertyValue("Server\\Windows");
        ASSERT_TRUE(
            pane_.CreateEx(0, nullptr, "monitors", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        RegisterViewWindow(CTopoFormView::kMonitorTreeCode, pane_.m_hWnd);
        view_->m_notice = [this](const std::string& text) { notices_.push_back(text); };
    }
    void TearDown() override {
        RegisterViewWindow(CTopoFormView::kMonitorTreeCode, nullptr);
        if (::IsWindow(pane_.m_hWnd)) pane_.DestroyWindow();
        ARB_CloseARBFHandle(monitorHost_.treeFile);
        SetDataHost(&host_);
        web_.reset();
        TopoEditorFixture::TearDown();
    }
    static void Append(void*& key, const std::string& parent, std::string name) {
        ASSERT_EQ(ARB_ReopenSubKey(key, parent, 8), 1) << parent;
        ASSERT_EQ(ARB_AppendSubKey(key, name), 1) << name;
    }
    static void Put(void*& key, const std::string& path, const char* name, const char* value) {
        ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1) << path;
        vorn::VariableData text(value);
        ASSERT_EQ(ARB_AppendProperty(key, name, text), 1) << name;
    }
    // The local template cache: the standard monitors of every network device (the CPU one
    // not a plain monitor) and the plug-ins' templates.
    void MakeTemplateCache() {
        void* key = reinterpret_cast<void*>(-1);
        for (const char* main : {"EntityTemplate", "PluginData"}) {
            ASSERT_EQ(ARB_OpenKey(monitorHost_.treeFile, key, main, "", 1), 1);
            ARB_CloseARBHandle(key);
        }
        ASSERT_EQ(ARB_OpenKey(monitorHost_.treeFile, key, "EntityTemplate", "", 8), 1);
        const std::string base = "Network\\Networkset\\StdDev\\MonitorEx";
        Append(key, "", "Network");
        Append(key, "Network", "Networkset");
        Append(key, "Network\\Networkset", "StdDev");
        Append(key, "Network\\Networkset\\StdDev", "MonitorEx");
        for (const char* type : {"Ping", "CPU"}) Append(key, base, type);
        Put(key, base + "\\Ping", "zqpluginname", "Ping");
        Put(key, base + "\\Ping", "zqlabel", "Ping");
        Put(key, base + "\\CPU", "zqpluginname", "NetWorkCPU");
        Put(key, base + "\\CPU", "zqtype", "2");
        ARB_CloseARBHandle(key);
        ASSERT_EQ(ARB_OpenKey(monitorHost_.treeFile, key, "PluginData", "", 8), 1);
        Append(key, "", "Ping");
        Append(key, "", "networkinterface");
        Put(key, "networkinterface", "zqlabel", "Interface traffic");
        ARB_CloseARBHandle(key);
    }
    // The switch type's interface template on the server: one item, the interface's number.
    void MakeInterfaceTemplate() {
        void* key = nullptr;
        struct Closer {
            void*& key;
            ~Closer() { CloseCTHandle(key); }
        } closer{key};
        ASSERT_EQ(OpenKey("127.0.0.1", "EntityTemplate", "Network\\Networkset\\Switch\\MonitorEx",
                          key, 8),
                  1);
        std::string name = "Interfaces";
        ASSERT_EQ(AppendSubKey(key, name), 1);
        ASSERT_EQ(ReopenSubKey(key, "Network\\Networkset\\Switch\\MonitorEx\\Interfaces", 8), 1);
        for (auto [property, value] :
             {std::pair<const char*, const char*>{"zqsavesub", "Auto\\Interfaces\\Name"},
              {"zqshowsub", "Auto\\Interfaces\\Label"},
              {"zqname", "_ifindex"},
              {"zqpropname", "Auto\\Interfaces"}}) {
            vorn::VariableData text(value);
            ASSERT_EQ(AppendProperty(key, property, text), 1) << property;
        }
    }
    // Two interface rows of the switch's device data, as discovery stores them.
    void GiveInterfaces(const std::string& id) {
        EntityTree& data = *app_->GetDataDocument().LookupCommObj(id)->Parts().m_deviceData;
        auto* table = new EntityTreeNode();
        table->m_strPath = "Auto\\Interfaces";
        table->m_nKind = 1;
        table->m_pParent = &data;
        data.m_children.push_back(table);
        for (const char* index : {"1", "2"}) {
            auto* row = new EntityTreeNode();
            row->m_strPath = "Auto\\Interfaces";
            row->m_props["Name"] = index;
            row->m_props["Label"] = std::string("Gi1/0/") + index;
            row->m_pParent = table;
            table->m_children.push_back(row);
        }
    }
    std::unique_ptr<CIpLine> Line(const std::string& src, int srcIf, const std::string& dest,
                                  int destIf) {
        auto line = std::make_unique<CIpLine>();
        line->m_strSrcId = src;
        line->m_nSrcIf = srcIf;
        line->m_strDestId = dest;
        line->m_nDestIf = destIf;
        return line;
    }
    bool Known(const std::string& id) {
        return app_->GetDataDocument().LookupCommObj(id) != nullptr &&
               app_->GetDataDocument().LookupTreeData(id.c_str()) != nullptr;
    }
    bool Stored(const std::string& id) {
        void* key = nullptr;
        const int opened = OpenKey("127.0.0.1", "ZQSE", id, key, 0x20 | 8);
        if (opened == 1) CloseCTHandle(key);
        return opened == 1;
    }

    MonitorHost monitorHost_;
    std::unique_ptr<standins::WebService> web_;
    MonitorPane pane_;
    std::vector<std::string> notices_;
};

TEST_F(TopoAddMonitorsTest, PingMonitorsGoToEverySnmpDeviceOnce) {
    view_->ShowTopology(&MainMap());
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddPingMonitor, 0);
    display_->PumpUntilIdle();
    // The server numbers the monitors it stores (the sample's devices have their Ping_1 on the
    // server; the document here holds none of them).
    const std::vector<std::string> made{"1.SD.4.SubMonitor.Ping_2", "1.SD.2.SubMonitor.Ping_2"};
    std::vector<std::string> added = pane_.added;
    std::sort(added.begin(), added.end());
    std::vector<std::string> sorted = made;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(added, sorted);
    ASSERT_EQ(pane_.lists.size(), 1u);
    EXPECT_EQ(pane_.lists[0], pane_.added);
    EXPECT_TRUE(notices_.empty());
    for (const std::string& id : made) {
        EXPECT_TRUE(Known(id)) << id;
        EXPECT_TRUE(Stored(id)) << id;
        EXPECT_EQ(app_->GetDataDocument().LookupTreeData(id.c_str())->m_pParent,
                  app_->GetDataDocument().LookupTreeData(id.substr(0, 6).c_str()))
            << id;
    }
    EXPECT_FALSE(Known("1.SD.1.SubMonitor.Ping_1"));

    // Both devices have theirs now: nothing is made, the pane hears nothing, text 33654 once.
    pane_.added.clear();
    pane_.lists.clear();
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddPingMonitorToo, 0);
    display_->PumpUntilIdle();
    EXPECT_TRUE(pane_.added.empty());
    EXPECT_TRUE(pane_.lists.empty());
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0],
              "No monitor was added: the devices have them already or cannot take them.");

    // A template whose zqtype is 2 is no plain monitor: none.
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddCpuMonitor, 0);
    display_->PumpUntilIdle();
    EXPECT_TRUE(pane_.added.empty());
    EXPECT_EQ(notices_.size(), 2u);
    EXPECT_FALSE(Known("1.SD.4.SubMonitor.NetWorkCPU_"));
    // A template the cache does not hold: none either.
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddMemoryMonitor, 0);
    EXPECT_EQ(notices_.size(), 3u);
}

TEST_F(TopoAddMonitorsTest, AMonitorThatCannotBeAddedIsToldAndTheOthersGoOn) {
    view_->ShowTopology(&MainMap());
    // 1.SD.2 has lost its tree node: its monitor has no parent to go under.
    TreeData* gone = app_->GetDataDocument().LookupTreeData("1.SD.2");
    ASSERT_NE(gone, nullptr);
    app_->GetDataDocument().SetTreeData("1.SD.2", nullptr);
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddPingMonitor, 0);
    display_->PumpUntilIdle();
    app_->GetDataDocument().SetTreeData("1.SD.2", gone);
    EXPECT_EQ(
        notices_,
        (std::vector<std::string>{"Some of the new monitors could not be saved on the server."}));
    EXPECT_EQ(pane_.added, (std::vector<std::string>{"1.SD.4.SubMonitor.Ping_2"}));
    EXPECT_EQ(pane_.lists, (std::vector<std::vector<std::string>>{{"1.SD.4.SubMonitor.Ping_2"}}));
    EXPECT_FALSE(Known("1.SD.2.SubMonitor.Ping_2"));
    EXPECT_FALSE(Stored("1.SD.2.SubMonitor.Ping_2"));
}

TEST_F(TopoAddMonitorsTest, InterfaceMonitorsGoToBothEndsOfEveryLine) {
    MakeInterfaceTemplate();
    // The switch starts without the interface monitors the sample gives it.
    for (int index = 1; index <= 3; ++index) {
        void* key = nullptr;
        const std::string id = "1.SD.4.SubMonitor.networkinterface_" + std::to_string(index);
        ASSERT_EQ(OpenKey("127.0.0.1", "ZQSE", id, key, 0x20 | 8), 1) << id;
        EXPECT_EQ(DeleteKey(key), 1) << id;
        CloseCTHandle(key);
    }
    GiveInterfaces("1.SD.4");
    view_->ShowTopology(&MainMap());
    view_->IpLines().RemoveAll();
    // One device at both ends of a line: two interface monitors of that device; an interface
    // the device data lack and a device without the template add nothing.
    view_->IpLines().m_lines.push_back(Line("1.SD.4", 1, "1.SD.4", 2));
    view_->IpLines().m_lines.push_back(Line("1.SD.4", 7, "1.SD.1", 3));
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddInterfaceMonitors, 0);
    display_->PumpUntilIdle();
    ASSERT_EQ(pane_.lists.size(), 1u);
    ASSERT_EQ(pane_.added.size(), 2u);
    EXPECT_EQ(pane_.lists[0], pane_.added);
    for (const std::string& id : pane_.added) {
        EXPECT_EQ(id.rfind("1.SD.4.SubMonitor.networkinterface_", 0), 0u) << id;
        EXPECT_TRUE(Known(id)) << id;
        EXPECT_TRUE(Stored(id)) << id;
    }
    EXPECT_NE(pane_.added[0], pane_.added[1]);
    EXPECT_TRUE(notices_.empty());

    // Again: the monitors exist, text 33654.
    pane_.added.clear();
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddInterfaceMonitorsToo, 0);
    display_->PumpUntilIdle();
    EXPECT_TRUE(pane_.added.empty());
    EXPECT_EQ(notices_.size(), 1u);
}

}  // namespace
}  // namespace topo_editor_test

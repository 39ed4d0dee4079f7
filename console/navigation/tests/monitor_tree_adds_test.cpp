// The monitor tree's adds: groups and devices made by their dialogs (scripted), added on the
// stand-in data server under the node they were asked for, logged once the server took them and
// shown; a refused add tells the operator and changes nothing.
#include <memory>

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/add_device_request.h"
#include "console/common/requests/add_passive_monitors_request.h"
#include "console/common/requests/check_output_request.h"
#include "console/common/requests/config_syslog_request.h"
#include "console/common/requests/device_set_request.h"
#include "console/common/requests/edit_device_request.h"
#include "console/common/requests/edit_monitor_request.h"
#include "console/common/requests/group_add_request.h"
#include "console/common/requests/monitor_config_request.h"
#include "console/common/requests/show_monitor_id_request.h"
#include "console/common/requests/show_passive_ids_request.h"
#include "console/common/requests/test_monitors_request.h"
#include "console/data/data_host.h"
#include "console/data/entity_tree.h"
#include "console/data/web_handle_pool.h"
#include "local_tree.h"
#include "monitor_tree_fixture.h"
#include "standins/web_service.h"

namespace left_test {
namespace {

class MonitorTreeAddsTest : public MonitorTreeTest {
protected:
    void SetUp() override {
        MonitorTreeTest::SetUp();
        if (HasFatalFailure()) return;
        // Adds go to the server through the web service.
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        InitWebHandlePool();
        CreateWebHandles();
        pane = &MakeView();
        pane->SetNoticeShower([this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return 1u;
        });
        pane->SetOperationLog(
            [this](int code, const std::string& text) { logged.emplace_back(code, text); });
    }
    void TearDown() override {
        ClearRequestRegistrations();
        view.reset();
        if (display) display->PumpUntilIdle();
        document.reset();
        FreeWebHandlePool();
        web_.reset();
        MonitorTreeTest::TearDown();
    }
    std::unique_ptr<CCommObj> NewObject(int kind, const char* name) {
        auto object = std::make_unique<CCommObj>(server, host_.webPort.load(), "");
        object->m_nType = kind;
        object->m_strName = name;
        object->m_props["zqname"] = PropertyValue(name);
        return object;
    }
    std::vector<std::string> RootChildren() {
        std::vector<std::string> out;
        for (auto* item = pane->FindItem(Node("1"))->pChild; item != nullptr; item = item->pNext)
            out.push_back(item->szText);
        return out;
    }

    std::unique_ptr<standins::WebService> web_;
    CHqMonitorTreeView* pane = nullptr;
    std::vector<std::string> notices;
    std::vector<std::pair<int, std::string>> logged;
};

TEST_F(MonitorTreeAddsTest, GroupAndDeviceJoinTheTreeOnceTheServerTookThem) {
    std::string parentAsked;
    RegisterDialog<GroupAddRequest>([&](HWND, GroupAddRequest& request) -> INT_PTR {
        parentAsked = request.parentId;
        request.group = NewObject(TreeData::kKindGroup, "Tianjin");
        return IDOK;
    });
    pane->SendMessage(CHqMonitorTreeView::kAddGroupMessage, 0, reinterpret_cast<LPARAM>(Node("1")));
    display->PumpUntilIdle();
    EXPECT_EQ(parentAsked, "1");
    EXPECT_TRUE(notices.empty()) << notices.front();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], (std::pair<int, std::string>{11, "All objects"}));
    std::vector<std::string> children = RootChildren();
    EXPECT_NE(std::find(children.begin(), children.end(), "Tianjin"), children.end());

    // A device: its type chosen, then its settings; the Unix types are not added this way.
    std::string typeAsked, titleAsked;
    int settingsRuns = 0;
    std::string chosenType = "Network\\Switch";
    RegisterDialog<AddDeviceRequest>([&](HWND, AddDeviceRequest& request) -> INT_PTR {
        request.templatePath = chosenType;
        return IDOK;
    });
    RegisterDialog<DeviceSetRequest>([&](HWND, DeviceSetRequest& request) -> INT_PTR {
        ++settingsRuns;
        typeAsked = request.templateName;
        titleAsked = request.title;
        request.device = NewObject(TreeData::kKindDevice, "core-2");
        return IDOK;
    });
    pane->SendMessage(CHqMonitorTreeView::kAddDeviceMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1")));
    display->PumpUntilIdle();
    EXPECT_EQ(settingsRuns, 1);
    EXPECT_EQ(typeAsked, "Network\\Switch");
    EXPECT_EQ(titleAsked, Text(34667));
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1], (std::pair<int, std::string>{21, "core-2"}));
    children = RootChildren();
    EXPECT_NE(std::find(children.begin(), children.end(), "core-2"), children.end());

    chosenType = "Server\\UnixServer\\IBM AIX";
    pane->SendMessage(CHqMonitorTreeView::kAddDeviceMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1")));
    EXPECT_EQ(settingsRuns, 1);
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(MonitorTreeAddsTest, RefusedAddsTellTheOperatorAndLogNothing) {
    // The group "Shanghai" is the document's alone: the server has no such parent.
    RegisterDialog<GroupAddRequest>([&](HWND, GroupAddRequest& request) -> INT_PTR {
        request.group = NewObject(TreeData::kKindGroup, "Suzhou");
        return IDOK;
    });
    RegisterDialog<AddDeviceRequest>([&](HWND, AddDeviceRequest& request) -> INT_PTR {
        request.templatePath = "Network\\Switch";
        return IDOK;
    });
    RegisterDialog<DeviceSetRequest>([&](HWND, DeviceSetRequest& request) -> INT_PTR {
        request.device = NewObject(TreeData::kKindDevice, "edge-2");
        return IDOK;
    });
    DoubleClickItem(*pane, "1.2");
    const std::size_t before = document->TreeDataCount();
    for (UINT message :
         {CHqMonitorTreeView::kAddGroupMessage, CHqMonitorTreeView::kAddDeviceMessage}) {
        EXPECT_EQ(pane->SendMessage(message, 0, reinterpret_cast<LPARAM>(Node("1.2"))), 0);
        display->PumpUntilIdle();
    }
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34600), Text(34600)}));
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(document->TreeDataCount(), before);
    EXPECT_EQ(ChildTexts(*pane, "1.2"), (std::vector<std::string>{"edge-router"}));
}

// The chooser offers the instances of the device's groups from its data tree: a device whose data
// the console never fetched is read from the server before it opens (the sample's core switch,
// known to the document by its id alone); one with its data is not read again.
TEST_F(MonitorTreeAddsTest, ADeviceWithoutItsDataIsReadFromTheServerBeforeTheChooser) {
    auto made = std::make_unique<CCommObj>(server, host_.webPort.load(), "");
    made->m_strId = "1.SD.4";
    made->m_strName = "switch";
    made->m_nType = TreeData::kKindDevice;
    made->m_nState = 1;
    CCommObj* device = document->KeepCommObj(std::move(made));
    document->RegisterCommObj(*device);
    pane->SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0, reinterpret_cast<LPARAM>(root));
    display->PumpUntilIdle();
    struct Seen {
        std::string type, interfaceLabel;
        CCommObj* device = nullptr;
    };
    std::vector<Seen> seen;
    RegisterDialog<MonitorConfigRequest>([&](HWND, MonitorConfigRequest& request) -> INT_PTR {
        Seen now;
        now.type = request.deviceType;
        now.device = request.device;
        if (request.device != nullptr)
            if (EntityTreeNode* port = EntityTreeNode::FindNode(
                    *request.device->Parts().m_deviceData, "Auto\\Interfaces", "Name", "2"))
                EntityTreeNode::GetProp(*port, "Label", now.interfaceLabel);
        seen.push_back(now);
        return IDCANCEL;
    });
    for (int turn = 0; turn < 2; ++turn) {
        pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 0,
                          reinterpret_cast<LPARAM>(Node("1.SD.4")));
        display->PumpUntilIdle();
        // What only the console holds goes with a read from the server, so it shows one.
        device->m_props["zq_console_only"] = PropertyValue("kept");
    }
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.device, device);
        EXPECT_EQ(s.type, "Network\\Networkset\\Switch") << "the type read with the object";
        EXPECT_EQ(s.interfaceLabel, "GigabitEthernet1/0/2");
    }
    EXPECT_EQ(device->m_strName.str(), "core-sw01");
    EXPECT_EQ(device->GetPropText("zq_console_only").str(), "kept") << "read once only";
}

// A device the console holds without its properties is read from the server before its
// settings open: its type, which names the dialog's pages, is among them.
TEST_F(MonitorTreeAddsTest, ADeviceWithoutItsPropertiesIsReadBeforeItsSettings) {
    CCommObj* device = Add("1.SD.1", TreeData::kKindDevice, "app-win01", 1, {});
    device->m_nWebPort = host_.webPort.load();
    pane->SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0, reinterpret_cast<LPARAM>(root));
    display->PumpUntilIdle();
    std::vector<std::string> types;
    RegisterDialog<EditDeviceRequest>([&](HWND, EditDeviceRequest& request) -> INT_PTR {
        types.push_back(request.templateName);
        EXPECT_EQ(request.object, device);
        return IDCANCEL;
    });
    pane->SendMessage(CHqMonitorTreeView::kEditObjectMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SD.1")));
    display->PumpUntilIdle();
    EXPECT_EQ(types, std::vector<std::string>{"Server\\Windows"});
}

// A device of the server's sample under the document's root, with the monitor it has there.
class DeviceMonitorsTest : public MonitorTreeAddsTest {
protected:
    void SetUp() override {
        MonitorTreeAddsTest::SetUp();
        if (HasFatalFailure()) return;
        device = Add("1.SD.1", TreeData::kKindDevice, "app-win01", 1,
                     {{"zqdevicetype", "Server\\Windows"}});
        // The console reads a device it holds without its data from the server's web service.
        device->m_nWebPort = host_.webPort.load();
        Add("1.SD.1.SubMonitor.Ping_1", TreeData::kKindMonitor, "Ping", 1);
        Add("1.SD.4", TreeData::kKindDevice, "syslog-in", 1,
            {{"zqdevicetype", "Others\\PassiveDevice\\Syslog"}});
        pane->SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0, reinterpret_cast<LPARAM>(root));
        display->PumpUntilIdle();
        ClickItem(*pane, "1.SD.1");
        pane->SetObjectDeleter([this](const std::string& id) {
            deleted.push_back(id);
            return 0;
        });
        RegisterDialog<TestMonitorsRequest>([this](HWND, TestMonitorsRequest& request) -> INT_PTR {
            tested.push_back(request.ids);
            return IDOK;
        });
    }
    static MonitorConfigChoice Choice(const char* type, const char* keyText) {
        return MonitorConfigChoice{type, type, keyText, {}};
    }
    // The names of the monitors the document's node of `id` has now.
    std::vector<std::string> MonitorNames(const char* id) {
        std::list<TreeData*> children;
        TreeData::CopyChildren(Node(id), children);
        std::vector<std::string> out;
        for (TreeData* child : children) out.push_back(child->GetName().str());
        return out;
    }
    std::vector<int> LoggedCodes() {
        std::vector<int> out;
        for (const auto& [code, text] : logged) out.push_back(code);
        return out;
    }

    CCommObj* device = nullptr;
    std::vector<std::string> deleted;
    std::vector<std::vector<std::string>> tested;
};

TEST_F(DeviceMonitorsTest, ChosenMonitorsAreAddedLoggedShownAndTestedTheUntickedDeleted) {
    MonitorConfigRequest asked;
    RegisterDialog<MonitorConfigRequest>([&](HWND, MonitorConfigRequest& request) -> INT_PTR {
        asked.device = request.device;
        asked.deviceId = request.deviceId;
        asked.deviceType = request.deviceType;
        asked.healthMode = request.healthMode;
        // While the chooser shows, a second configuration of the device is refused.
        std::list<std::string> held;
        EXPECT_TRUE(document->GetKeyList("1.SD.1", held));
        EXPECT_EQ(held, (std::list<std::string>{"1.SD.1.SubMonitor.Ping_1"}));
        request.multiMode = 1;
        request.toAdd = {Choice("Cpu", "Cpu_"), Choice("Memory", "Memory_")};
        request.toRemove = {Choice("Ping", "Ping_1")};
        return IDOK;
    });
    // Through the menu's command, as the operator asks for it (wParam 0: no properties first).
    EXPECT_EQ(pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 0,
                                reinterpret_cast<LPARAM>(Node("1.SD.1"))),
              reinterpret_cast<LRESULT>(Node("1.SD.1")));
    display->PumpUntilIdle();
    EXPECT_EQ(asked.device, device);
    EXPECT_EQ(asked.deviceId, "1.SD.1");
    EXPECT_EQ(asked.deviceType, "Server\\Windows");
    EXPECT_EQ(asked.healthMode, 0);
    EXPECT_TRUE(notices.empty()) << notices.front();
    EXPECT_EQ(deleted, (std::vector<std::string>{"1.SD.1.SubMonitor.Ping_1"}));
    EXPECT_EQ(LoggedCodes(), (std::vector<int>{33, 31, 31}));
    CString record;
    record.Format(Text(33812).c_str(), "app-win01", "Cpu");
    EXPECT_EQ(logged[1].second, record.str());
    // The deleter stands in for the server: the document keeps Ping, the tree lets it go.
    EXPECT_EQ(MonitorNames("1.SD.1"), (std::vector<std::string>{"Ping", "Cpu", "Memory"}));
    EXPECT_EQ(ChildTexts(*pane, "1.SD.1"), (std::vector<std::string>{"Cpu", "Memory"}));
    // The two new monitors are tested at once, by the ids the server gave them.
    ASSERT_EQ(tested.size(), 1u);
    std::vector<std::string> ids;
    for (const char* name : {"Cpu", "Memory"}) {
        std::list<TreeData*> children;
        TreeData::CopyChildren(Node("1.SD.1"), children);
        for (TreeData* child : children)
            if (child->GetName().str() == name) ids.push_back(child->GetId().str());
    }
    EXPECT_EQ(tested[0], ids);
    std::list<std::string> held;
    EXPECT_FALSE(document->GetKeyList("1.SD.1", held)) << "the key list goes with the chooser";
}

TEST_F(DeviceMonitorsTest, NothingChangesWhenTheChoiceCannotGoThrough) {
    struct Case {
        const char* what;
        const char* deviceId;
        bool keyListHeld;
        INT_PTR answer;
        bool serverRefuses;
        std::vector<std::string> notices;
        int chooserRuns;
    };
    const std::vector<Case> cases = {
        {"another configuration holds the device", "1.SD.1", true, IDOK, false, {Text(175)}, 0},
        {"chooser cancelled", "1.SD.1", false, IDCANCEL, false, {}, 1},
        {"no chooser registered", "1.SD.1", false, -1, false, {}, 0},
        {"server refuses the monitors", "1.SD.1", false, IDOK, true, {Text(33967)}, 1},
        {"a group is no device", "1.1", false, IDOK, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notices.clear();
        int runs = 0;
        if (c.answer == -1) {
            ClearRequestRegistrations();
        } else {
            RegisterDialog<MonitorConfigRequest>([&](HWND, MonitorConfigRequest& request) {
                ++runs;
                request.toAdd = {Choice("Cpu", "Cpu_")};
                request.toRemove = {Choice("Ping", "Ping_1")};
                return c.answer;
            });
        }
        if (c.keyListHeld) document->SetKeyList(c.deviceId, {"elsewhere"});
        pane->SetMonitorAdder([&](CCommObj* made, const std::string& parent) {
            return c.serverRefuses ? -1 : document->AddMonitor(made, parent);
        });
        pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 0,
                          reinterpret_cast<LPARAM>(Node(c.deviceId)));
        display->PumpUntilIdle();
        EXPECT_EQ(runs, c.chooserRuns);
        EXPECT_EQ(notices, c.notices);
        // A refused add is not logged nor shown nor tested; only the removal went through.
        EXPECT_EQ(LoggedCodes(), c.serverRefuses ? std::vector<int>{33} : std::vector<int>{});
        EXPECT_TRUE(tested.empty());
        EXPECT_EQ(MonitorNames("1.SD.1"), (std::vector<std::string>{"Ping"}));
        std::list<std::string> held;
        EXPECT_EQ(document->GetKeyList(c.deviceId, held), c.keyListHeld);
        document->RemoveKeyList(c.deviceId);
        logged.clear();
        RegisterDialog<TestMonitorsRequest>([this](HWND, TestMonitorsRequest& request) -> INT_PTR {
            tested.push_back(request.ids);
            return IDOK;
        });
    }
}

// A monitor the console holds without its properties (known by its state alone, with the check
// time the state poll keeps) is read from the server before its parameter dialog opens: the
// plug-in that names the dialog is among them.
TEST_F(DeviceMonitorsTest, AMonitorWithoutItsPropertiesIsReadBeforeItsDialog) {
    CCommObj* ping = nullptr;
    ASSERT_EQ(document->FindCommObj("1.SD.1.SubMonitor.Ping_1", ping), 0);
    ping->m_nWebPort = host_.webPort.load();
    // The state poll stores the last check's time in the map of an object it never read.
    PropertyValue time;
    time.m_strValue = "2026-12-20 02:09:37";
    ping->m_props["time"] = time;
    std::vector<std::string> plugins;
    RegisterDialog<EditMonitorRequest>([&](HWND, EditMonitorRequest& request) -> INT_PTR {
        plugins.push_back(request.plugin);
        EXPECT_EQ(request.monitor, ping);
        return IDCANCEL;
    });
    pane->SendMessage(CHqMonitorTreeView::kEditObjectMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SD.1.SubMonitor.Ping_1")));
    display->PumpUntilIdle();
    EXPECT_EQ(plugins, std::vector<std::string>{"Ping"});
    EXPECT_EQ(ping->GetPropText("_frequency").str(), "300") << "the server's properties";
    EXPECT_TRUE(notices.empty()) << notices.front();
}

TEST_F(DeviceMonitorsTest, OneTypeAloneComesFromItsParameterDialogAndShowsItsId) {
    RegisterDialog<MonitorConfigRequest>([&](HWND, MonitorConfigRequest& request) -> INT_PTR {
        request.multiMode = 0;
        request.chosenType = "SyslogPassive";
        return IDOK;
    });
    EditMonitorRequest asked;
    RegisterDialog<EditMonitorRequest>([&](HWND, EditMonitorRequest& request) -> INT_PTR {
        asked.plugin = request.plugin;
        asked.parentName = request.parentName;
        asked.monitor = request.monitor;
        asked.device = request.device;
        asked.passive = request.passive;
        request.created = NewObject(TreeData::kKindMonitor, "syslog watch").release();
        request.created->m_props["zqpluginname"] = PropertyValue("SyslogPassive");
        return IDOK;
    });
    std::vector<std::string> shownIds;
    RegisterDialog<ShowMonitorIdRequest>([&](HWND, ShowMonitorIdRequest& request) -> INT_PTR {
        shownIds.push_back(request.text);
        return IDOK;
    });
    pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SD.1")));
    display->PumpUntilIdle();
    EXPECT_EQ(asked.plugin, "SyslogPassive");
    EXPECT_EQ(asked.parentName, "app-win01");
    EXPECT_EQ(asked.monitor, nullptr) << "no monitor given: the dialog makes one";
    EXPECT_EQ(asked.device, device);
    EXPECT_TRUE(asked.passive);
    EXPECT_EQ(MonitorNames("1.SD.1"), (std::vector<std::string>{"Ping", "syslog watch"}));
    ASSERT_EQ(shownIds.size(), 1u);
    TreeData* added = nullptr;
    ASSERT_EQ(document->FindTreeData(shownIds[0], added), 0);
    EXPECT_EQ(added->GetName().str(), "syslog watch");
    EXPECT_TRUE(tested.empty()) << "the id is shown instead of a test";
    EXPECT_EQ(LoggedCodes(), (std::vector<int>{31}));

    // The parameter dialog cancelled: what it may have made is freed (LSan), nothing added.
    RegisterDialog<EditMonitorRequest>([&](HWND, EditMonitorRequest& request) -> INT_PTR {
        request.created = NewObject(TreeData::kKindMonitor, "dropped").release();
        return IDCANCEL;
    });
    pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SD.1")));
    display->PumpUntilIdle();
    EXPECT_EQ(MonitorNames("1.SD.1").size(), 2u);
    EXPECT_EQ(shownIds.size(), 1u);
}

TEST_F(DeviceMonitorsTest, SyslogDeviceGetsItsRuleSetMonitorsAndANewDeviceItsHealthOnes) {
    ConfigSyslogRequest asked;
    RegisterDialog<ConfigSyslogRequest>([&](HWND, ConfigSyslogRequest& request) -> INT_PTR {
        asked.deviceId = request.deviceId;
        asked.monitorIds = request.monitorIds;
        auto made = NewObject(TreeData::kKindMonitor, "rule set 3");
        made->m_props["zqpluginname"] = PropertyValue("SyslogPassive");
        request.newMonitors.push_back(std::move(made));
        return IDOK;
    });
    int chooserRuns = 0;
    int healthMode = -1;
    RegisterDialog<MonitorConfigRequest>([&](HWND, MonitorConfigRequest& request) -> INT_PTR {
        ++chooserRuns;
        healthMode = request.healthMode;
        return IDCANCEL;
    });
    pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SD.4")));
    display->PumpUntilIdle();
    EXPECT_EQ(chooserRuns, 0) << "a syslog device has its own dialog";
    EXPECT_EQ(asked.deviceId, "1.SD.4");
    EXPECT_TRUE(asked.monitorIds.empty());
    EXPECT_EQ(MonitorNames("1.SD.4"), (std::vector<std::string>{"rule set 3"}));
    ASSERT_EQ(tested.size(), 1u);
    EXPECT_EQ(tested[0].size(), 1u);

    // A device just added (wParam 1) whose type fetches no properties goes straight to the
    // chooser, with the health monitors ticked.
    pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 1,
                      reinterpret_cast<LPARAM>(Node("1.SD.1")));
    display->PumpUntilIdle();
    EXPECT_EQ(chooserRuns, 1);
    EXPECT_EQ(healthMode, 1);
    EXPECT_EQ(pane->GetTree().GetSelectedItem(), pane->FindItem(Node("1.SD.1")));
    // A node the document holds no object for is left as it is.
    Add("1.SD.9", TreeData::kKindDevice, "gone", 1);
    ASSERT_TRUE(document->RemoveCommObj(std::string("1.SD.9")));
    pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SD.9")));
    EXPECT_EQ(chooserRuns, 1);
}

TEST_F(DeviceMonitorsTest, ANewDevicesPropertiesAreReportedBeforeItsMonitorsAreChosen) {
    // The device's type names a self-get plug-in in the console's local tree.
    LocalTree local;
    local.Put("EntityTemplate", "Server\\Windows\\Property\\SelfGetProperty\\os",
              {{"zqdll", "WinInfo.dll"}, {"zqdllfun", "GetOsInfo"}});
    void*& treeFile = GetDataHost().GetLocalTreeFile();
    void* const before = treeFile;
    treeFile = local.File();
    // The document's object cache, holding the root's key.
    LocalTree objects;
    objects.Put("ZQSE", "1");
    document->m_hGroupCache = objects.File();
    CheckOutputRequest asked;
    INT_PTR reportAnswer = IDOK;
    int operatorOk = 1;
    bool settingsAsked = false;
    int reports = 0;
    int chooserRuns = 0;
    RegisterDialog<MonitorConfigRequest>([&](HWND, MonitorConfigRequest& request) -> INT_PTR {
        ++chooserRuns;
        EXPECT_EQ(request.healthMode, 1);
        return IDCANCEL;
    });
    int settingsRuns = 0;
    INT_PTR settingsAnswer = IDCANCEL;
    RegisterDialog<EditDeviceRequest>([&](HWND, EditDeviceRequest& request) -> INT_PTR {
        ++settingsRuns;
        EXPECT_EQ(request.object, device);
        EXPECT_EQ(request.viewOnly, 0);
        return settingsAnswer;
    });
    struct Case {
        const char* what;
        INT_PTR answer;
        int ok;
        bool settings;
        INT_PTR settingsAnswer;
        int chooserRuns, settingsRuns, reports;
    };
    const Case cases[] = {
        {"OK", IDOK, 1, false, IDCANCEL, 1, 0, 1},
        {"closed by itself", IDOK, 0, false, IDCANCEL, 0, 0, 1},
        {"cancelled", IDCANCEL, 0, false, IDCANCEL, 0, 0, 1},
        {"settings, then cancelled", IDOK, 1, true, IDCANCEL, 0, 1, 1},
        // A saved edit reads the properties again; that report's OK leads to the monitors.
        {"settings saved", IDOK, 1, true, IDOK, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reportAnswer = c.answer;
        operatorOk = c.ok;
        settingsAsked = c.settings;
        settingsAnswer = c.settingsAnswer;
        chooserRuns = settingsRuns = reports = 0;
        int reportRuns = 0;
        RegisterDialog<CheckOutputRequest>([&](HWND, CheckOutputRequest& request) -> INT_PTR {
            ++reportRuns;
            asked = request;
            request.operatorOk = operatorOk;
            // The page's way to the settings is taken once: the report after them goes on.
            request.openDeviceSettings = settingsAsked && reports++ == 0;
            return reportAnswer;
        });
        Node("1.SD.1")->m_nFillState = 0;
        pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 1,
                          reinterpret_cast<LPARAM>(Node("1.SD.1")));
        display->PumpUntilIdle();
        EXPECT_EQ(chooserRuns, c.chooserRuns);
        EXPECT_EQ(settingsRuns, c.settingsRuns);
        EXPECT_EQ(reportRuns, c.reports);
        // Closed without the operator's OK: no monitors are asked for, the device counts as
        // loaded.
        if (c.ok == 0) {
            EXPECT_EQ(Node("1.SD.1")->m_nFillState.load(), 2);
        }
    }
    treeFile = before;
    // The device's key was made in the object cache for the fetched properties.
    void* key = reinterpret_cast<void*>(-1);
    EXPECT_EQ(ARB_OpenKey(document->m_hGroupCache, key, "ZQSE", "1.SD.1", 40), 1);
    if (key != reinterpret_cast<void*>(-1)) ARB_CloseARBHandle(key);
    document->m_hGroupCache = reinterpret_cast<void*>(-1);
    EXPECT_EQ(asked.deviceId, "1.SD.1");
    EXPECT_EQ(asked.requests,
              (std::vector<std::pair<std::string, std::string>>{{"WinInfo.dll", "GetOsInfo"}}));
    EXPECT_TRUE(asked.showOk);
}

TEST_F(DeviceMonitorsTest, PassiveMonitorsAddedAtOnceAreListedInsteadOfTested) {
    for (const char* plugin : {"MorePassive", "MonitorPassive"}) {
        SCOPED_TRACE(plugin);
        RegisterDialog<MonitorConfigRequest>([&](HWND, MonitorConfigRequest& request) -> INT_PTR {
            request.multiMode = 0;
            request.chosenType = plugin;
            return IDOK;
        });
        int parameterDialogs = 0;
        RegisterDialog<EditMonitorRequest>([&](HWND, EditMonitorRequest&) -> INT_PTR {
            ++parameterDialogs;
            return IDCANCEL;
        });
        AddPassiveMonitorsRequest asked;
        RegisterDialog<AddPassiveMonitorsRequest>(
            [&](HWND, AddPassiveMonitorsRequest& request) -> INT_PTR {
                asked.plugin = request.plugin;
                asked.parentName = request.parentName;
                asked.device = request.device;
                for (const char* name : {"passive 1", "passive 2"}) {
                    auto made = NewObject(TreeData::kKindMonitor, name);
                    made->m_props["zqpluginname"] = PropertyValue(plugin);
                    request.monitors.push_back(std::move(made));
                }
                return IDOK;
            });
        std::vector<std::string> listed;
        RegisterDialog<ShowPassiveIdsRequest>([&](HWND, ShowPassiveIdsRequest& request) -> INT_PTR {
            for (CCommObj* monitor : request.monitors) listed.push_back(monitor->m_strName.str());
            return IDOK;
        });
        logged.clear();
        pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 0,
                          reinterpret_cast<LPARAM>(Node("1.SD.1")));
        display->PumpUntilIdle();
        EXPECT_EQ(parameterDialogs, 0);
        EXPECT_EQ(asked.plugin, plugin);
        EXPECT_EQ(asked.parentName, "app-win01");
        EXPECT_EQ(asked.device, device);
        EXPECT_EQ(listed, (std::vector<std::string>{"passive 1", "passive 2"}));
        EXPECT_EQ(LoggedCodes(), (std::vector<int>{31, 31}));
        EXPECT_TRUE(tested.empty());
    }
    // Cancelled: the monitors it may have made are freed (LSan), nothing is added.
    RegisterDialog<MonitorConfigRequest>([](HWND, MonitorConfigRequest& request) -> INT_PTR {
        request.multiMode = 0;
        request.chosenType = "MorePassive";
        return IDOK;
    });
    RegisterDialog<AddPassiveMonitorsRequest>([&](HWND, AddPassiveMonitorsRequest& request) {
        request.monitors.push_back(NewObject(TreeData::kKindMonitor, "dropped"));
        return static_cast<INT_PTR>(IDCANCEL);
    });
    const std::size_t before = MonitorNames("1.SD.1").size();
    pane->SendMessage(CHqMonitorTreeView::kEditDeviceMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SD.1")));
    display->PumpUntilIdle();
    EXPECT_EQ(MonitorNames("1.SD.1").size(), before);
}

}  // namespace
}  // namespace left_test

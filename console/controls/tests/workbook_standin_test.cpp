// The workbooks against the stand-in servers: a device's monitors exported, one cell changed,
// the book imported by the dialog's worker with its own lease and saves, and the change read back
// from the server; and the server's side of the record export's state descriptions (a schedule's
// label, the display path of an object the document does not hold).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/controls/device_monitor_workbook.h"
#include "console/controls/input_excel_dlg.h"
#include "console/controls/monitor_display_path.h"
#include "console/controls/state_description_rewriter.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "controls_fixture.h"
#include "datalane/datalane.h"
#include "office_oracle.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_export.h"
#include "platform/codepage.h"
#include "standin_servers.h"
#include "standins/web_service.h"
#include "testing/temp_folder.h"
#include "tree_fixture.h"

namespace {

constexpr char kPingTemplate[] =
    "key PluginData Ping\n"
    "prop zqlabel text Ping\n"
    "key PluginData Ping\\Input\\page1\\_frequency\n"
    "prop zqlabel text Frequency\n"
    "prop zqcontroltype text textbox\n";

class WorkbookStandinTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(servers_.Start(""));
        standins::WebServiceOptions options;
        options.data_port = static_cast<uint16_t>(servers_.DataPort());
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.serverAddress = kServer;
        ASSERT_EQ(ARB_OpenFile(folder_.File("templates.arb").c_str(), file_, 1), 1);
        std::ofstream(folder_.File("ping.txt")) << kPingTemplate;
        controls_test::LoadTreeFixture(file_, folder_.File("ping.txt"));
        host_.treeFile = file_;
        CHqBaseApp* app = CHqBaseApp::GetInstance();
        app->SetServerAddress(kServer);
        CHqDataDocoment& document = app->GetDataDocument();
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        root->SetName(CString("Headquarters"));
        document.SetTreeData("1", root);
        // The device and one of its monitors as the server keeps them; its other monitors are
        // not in this document.
        for (const char* id : {"1.SD.1", "1.SD.1.SubMonitor.Ping_1"}) {
            objects_.push_back(std::make_unique<CCommObj>(kServer, web_->port(), "guid"));
            CCommObj& object = *objects_.back();
            ASSERT_EQ(object.LoadFromTree(kServer, id, 0), 1) << id;
            object.m_strId = id;
            object.m_nType = std::string(id).find("SubMonitor") != std::string::npos ? 1 : 2;
            document.SetCommObj(id, &object);
        }
        document.BuildObjectTree();
    }
    void TearDown() override {
        CHqBaseApp::DeleteInstance();
        objects_.clear();
        DestroyKeyPoolRegistry();
        host_.treeFile = reinterpret_cast<void*>(-1);
        ARB_CloseARBFHandle(file_);
        web_.reset();
        ControlsTest::TearDown();
    }
    static std::string ServerProperty(const std::string& id, const std::string& name) {
        void* key = reinterpret_cast<void*>(-1);
        std::string value = "<no key>";
        if (OpenKey(kServer, "ZQSE", id, key, 40) == 1)
            value = GetKeyPropertyString(name, "<absent>", key);
        CloseCTHandle(key);
        return value;
    }
    static TreeData* Node(const std::string& id) {
        TreeData* node = nullptr;
        return CHqBaseApp::GetInstance()->GetDataDocument().FindTreeData(id, node) == 0 ? node
                                                                                        : nullptr;
    }

    static constexpr const char* kServer = "127.0.0.1";
    controls_test::StandinServers servers_;
    std::unique_ptr<standins::WebService> web_;
    tarvex_test::TempFolder folder_{"workbook-standin"};
    void* file_ = reinterpret_cast<void*>(-1);
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

TEST_F(WorkbookStandinTest, ExportedMonitorsEditedAndImportedAreSavedOnTheServer) {
    const std::string monitor = "1.SD.1.SubMonitor.Ping_1";
    ASSERT_EQ(ServerProperty(monitor, "_frequency"), "300");
    CMonitorTypeList types;
    ASSERT_EQ(BuildMonitorTypeList(types, Node("1.SD.1")), 1);
    const std::string path = folder_.File("monitors.xlsx");
    {
        office::ExcelExport book;
        FillMonitorWorkbook(book, types, nullptr, true);
        ASSERT_TRUE(book.Save(path));
    }
    {
        office::ExcelBook edit;
        ASSERT_EQ(edit.Open(path), 1);
        ASSERT_EQ(edit.SelectSheet("Ping"), 1);
        std::string id, frequency;
        edit.GetCellValue(id, 2, 2);
        edit.GetCellValue(frequency, 4, 2);
        ASSERT_EQ(id + " " + frequency, monitor + " 300");
        edit.SetCellValue("600", 4, 2);
        ASSERT_EQ(edit.Save(), 1);
    }
    InputExcelHooks hooks;
    hooks.chooseFile = [&](CWnd&, std::string& chosen) {
        chosen = path;
        return true;
    };
    CInputExcelDlg dialog(&parent, hooks);
    ASSERT_TRUE(dialog.Create(CInputExcelDlg::kTemplate, &parent));
    dialog.SendMessage(WM_COMMAND, CInputExcelDlg::kImportMonitorsButton, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dialog.IsImporting() && std::chrono::steady_clock::now() < deadline) {
        display->PumpUntilIdle();
        std::this_thread::yield();
    }
    display->PumpUntilIdle();
    ASSERT_FALSE(dialog.IsImporting());
    CString log;
    dialog.GetDlgItemText(CInputExcelDlg::kLogEdit, log);
    const std::string lines = log.GetString();
    EXPECT_NE(lines.find(host_.LoadText(33945)), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Not saved"), std::string::npos) << lines;
    dialog.DestroyWindow();
    EXPECT_EQ(ServerProperty(monitor, "_frequency"), "600");
}

// The sample's device types with input properties, as a deployment's templates have them (the
// first level of a type only names it): each device's address, a database's password.
constexpr char kDeviceInputTemplates[] =
    "key EntityTemplate Server\n"
    "prop zqlabel text Server\n"
    "key EntityTemplate Server\\Windows\n"
    "prop zqlabel text Windows server\n"
    "key EntityTemplate Server\\Windows\\Property\\InputProperty\\_target_ip\n"
    "prop zqlabel text IP address\n"
    "prop zqcontroltype text textbox\n"
    "key EntityTemplate Database\n"
    "prop zqlabel text Database\n"
    "key EntityTemplate Database\\Oracle\n"
    "prop zqlabel text Oracle database\n"
    "key EntityTemplate Database\\Oracle\\Property\\InputProperty\\_target_ip\n"
    "prop zqlabel text IP address\n"
    "prop zqcontroltype text textbox\n"
    "key EntityTemplate Database\\Oracle\\Property\\InputProperty\\_dbpassword\n"
    "prop zqlabel text Password\n"
    "prop zqcontroltype text passwordtextbox\n"
    "key EntityTemplate Middleware\n"
    "prop zqlabel text Middleware\n"
    "key EntityTemplate Middleware\\WebLogic\n"
    "prop zqlabel text WebLogic server\n"
    "key EntityTemplate Middleware\\WebLogic\\Property\\InputProperty\\_target_ip\n"
    "prop zqlabel text IP address\n"
    "prop zqcontroltype text textbox\n";

std::list<std::pair<std::string, vorn::VariableData>> ServerProperties(const std::string& id) {
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    void* key = reinterpret_cast<void*>(-1);
    if (OpenKey("127.0.0.1", "ZQSE", id, key, 40) == 1) SelectKeyPropertys(key, properties);
    CloseCTHandle(key);
    return properties;
}

// The devices of the sample's top group the whole way round: exported into a book that openpyxl
// reads as the operator's spreadsheet program would, and that book imported again unedited,
// which saves every device and leaves each of its properties on the server as it was.
TEST_F(WorkbookStandinTest, SampleDevicesExportedAndImportedUneditedChangeNothing) {
    std::ofstream(folder_.File("inputs.txt")) << kDeviceInputTemplates;
    controls_test::LoadTreeFixture(file_, folder_.File("inputs.txt"));
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    const std::vector<std::string> devices = {"1.SD.1", "1.SD.2", "1.SD.3"};
    for (const std::string& id : {devices[1], devices[2]}) {
        objects_.push_back(std::make_unique<CCommObj>(kServer, web_->port(), "guid"));
        CCommObj& object = *objects_.back();
        ASSERT_EQ(object.LoadFromTree(kServer, id, 0), 1) << id;
        object.m_strId = id;
        object.m_nType = TreeData::kKindDevice;
        document.SetCommObj(id, &object);
    }
    document.BuildObjectTree();
    // The database's login is on the server, as an operator entered it.
    {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(kServer, "ZQSE", "1.SD.2", key, 40), 1);
        ASSERT_TRUE(PutKeyPropertyString("_dbpassword", "0racle!", key));
        CloseCTHandle(key);
    }
    ASSERT_EQ(objects_.size(), 4u);
    ASSERT_EQ(objects_[2]->LoadFromTree(kServer, "1.SD.2", 0), 1);
    std::map<std::string, std::list<std::pair<std::string, vorn::VariableData>>> before;
    for (const std::string& id : devices) before[id] = ServerProperties(id);
    ASSERT_FALSE(before["1.SD.2"].empty());

    std::list<std::string> types;
    ASSERT_EQ(CInputExcelDlg::CollectDeviceTypes(Node("1"), types), 1);
    CDeviceTypeOutList list;
    ASSERT_TRUE(LoadEntityInputProperties(list, {types.begin(), types.end()}, kServer, Node("1")));
    const std::string path = folder_.File("devices.xlsx");
    int written = 0;
    {
        office::ExcelExport book;
        FillDeviceWorkbook(book, list, &written);
        ASSERT_TRUE(book.Save(path));
    }
    EXPECT_EQ(written, 3);
    // Every row as a spreadsheet program shows it: a sheet per type, the password masked.
    const std::string script = R"py(
import sys, openpyxl
b = openpyxl.load_workbook(sys.argv[1])
for s in b.worksheets:
    rows = [[c.value for c in r if c.value is not None] for r in s.iter_rows()]
    print(s.title, [r for r in rows if r])
)py";
    EXPECT_EQ(office_test::RunOracle(folder_.Path(), script, path),
              "Windows server [['ID', 'Name', 'IP address'], "
              "['1.SD.1', 'app-win01', '10.10.1.11']]\n"
              "Oracle database [['ID', 'Name', 'IP address', 'Password'], "
              "['1.SD.2', 'db-ora01', '10.10.1.21', '*****']]\n"
              "WebLogic server [['ID', 'Name', 'IP address'], "
              "['1.SD.3', 'mw-wls01', '10.10.1.31']]\n");

    InputExcelHooks hooks;
    hooks.chooseFile = [&](CWnd&, std::string& chosen) {
        chosen = path;
        return true;
    };
    std::vector<std::string> notices;
    hooks.notice = [&](const std::string& text) { notices.push_back(text); };
    CInputExcelDlg dialog(&parent, hooks);
    ASSERT_TRUE(dialog.Create(CInputExcelDlg::kTemplate, &parent));
    dialog.SendMessage(WM_COMMAND, CInputExcelDlg::kImportDevicesButton, 0);
    display->PumpUntilIdle();
    dialog.DestroyWindow();
    EXPECT_EQ(notices, std::vector<std::string>{host_.LoadText(CInputExcelDlg::kTextDevicesDone)});
    for (const std::string& id : devices) {
        const auto after = ServerProperties(id);
        EXPECT_EQ(after.size(), before[id].size()) << id;
        for (const auto& [name, value] : before[id]) {
            auto found = std::find_if(after.begin(), after.end(),
                                      [&](const auto& entry) { return entry.first == name; });
            ASSERT_NE(found, after.end()) << id << " lost " << name;
            EXPECT_TRUE(found->second == value) << id << " changed " << name;
        }
    }
}

TEST_F(WorkbookStandinTest, StateDescriptionsReadTheServer) {
    const struct {
        int schedule;
        std::string label;
    } schedules[] = {{3, "Late nights"}, {2, "Nights"}, {99, ""}};
    for (const auto& c : schedules)
        EXPECT_EQ(CStateDescriptionRewriter::ReadScheduleLabel(c.schedule), c.label) << c.schedule;
    // In the document: its nodes' names; else the server's, joined as the server's texts are.
    EXPECT_EQ(GetMonitorDisplayPath("1.SD.1.SubMonitor.Ping_1", kServer), "app-win01\\Ping");
    EXPECT_EQ(GetMonitorDisplayPath("1.SD.1.SubMonitor.Cpu_1", kServer),
              "app-win01" + tarvex::from_utf8(" 的 ") + "CPU utilisation");
    EXPECT_EQ(GetMonitorDisplayPath("1.SD.9.SubMonitor.None_1", kServer), "");
}

}  // namespace

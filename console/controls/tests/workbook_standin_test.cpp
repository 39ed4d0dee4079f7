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
#include <set>
#include <string>
#include <thread>
#include <tuple>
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
#include "console/data/console_utilities.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/packed_values.h"
#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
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
    "prop zqcontroltype text textbox\n"
    "key EntityTemplate Network\n"
    "prop zqlabel text Network\n"
    "key EntityTemplate Network\\Networkset\n"
    "prop zqlabel text Network device\n"
    "key EntityTemplate Network\\Networkset\\Switch\n"
    "prop zqlabel text Switch\n"
    "key EntityTemplate Others\n"
    "prop zqlabel text Others\n"
    "key EntityTemplate Others\\PassiveDevice\n"
    "prop zqlabel text Passive device\n"
    "key EntityTemplate Others\\PassiveDevice\\Syslog\n"
    "prop zqlabel text Syslog receiver\n";

std::list<std::pair<std::string, vorn::VariableData>> ServerProperties(const std::string& id) {
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    void* key = reinterpret_cast<void*>(-1);
    if (OpenKey("127.0.0.1", "ZQSE", id, key, 40) == 1) SelectKeyPropertys(key, properties);
    CloseCTHandle(key);
    return properties;
}

const vorn::VariableData* FindProperty(
    const std::list<std::pair<std::string, vorn::VariableData>>& properties,
    const std::string& name) {
    for (const auto& [n, value] : properties)
        if (n == name) return &value;
    return nullptr;
}

// The records of the given objects as the console's loader takes them from the web service's
// stream: only each object's head, its properties are loaded on first use.
std::map<std::string, TaskRecord*> StreamRecords(int webPort, const std::set<std::string>& ids) {
    std::map<std::string, TaskRecord*> found;
    CWebHandleGuard handle("127.0.0.1", webPort);
    if (!handle) return found;
    StartMonitorWorkFetch(handle.get(), {"1"}, "127.0.0.1", -1);
    for (TaskRecord* record : handle.get()->m_records) {
        if (ids.count(record->m_strId) != 0 && found.count(record->m_strId) == 0)
            found[record->m_strId] = record;
        else
            delete record;
    }
    handle.get()->m_records.clear();
    return found;
}

std::set<std::string> ListedNames(const vorn::VariableData* value) {
    std::list<std::string> names;
    if (value != nullptr) SplitString(FormatVariableValue(*value), ';', names);
    std::set<std::string> set(names.begin(), names.end());
    set.erase("");
    return set;
}

std::string Deciphered(const vorn::VariableData* value) {
    std::string plain;
    if (value == nullptr || !DecryptText(plain, FormatVariableValue(*value)))
        return "<not deciphered>";
    return plain;
}

// The devices of the sample's top group the whole way round: exported into a book that openpyxl
// reads as the operator's spreadsheet program would, and that book imported again unedited,
// which saves every device the import recognises and leaves what the server keeps of it as it
// was. The document holds the devices as a console does after its start: one loaded from the
// tree, the others as the stream's records, whose properties the import loads before it saves.
TEST_F(WorkbookStandinTest, SampleDevicesExportedAndImportedUneditedChangeNothing) {
    std::ofstream(folder_.File("inputs.txt")) << kDeviceInputTemplates;
    controls_test::LoadTreeFixture(file_, folder_.File("inputs.txt"));
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    const std::vector<std::string> devices = {"1.SD.1", "1.SD.2", "1.SD.3", "1.SD.4", "1.SD.5"};
    // The database's login is on the server, as an operator entered it; the switch has its
    // place among its siblings.
    for (const auto& [id, name, value] :
         {std::tuple{"1.SD.2", "_dbpassword", "0racle!"}, {"1.SD.4", "zqindex", "7"}}) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(kServer, "ZQSE", id, key, 40), 1);
        ASSERT_TRUE(PutKeyPropertyString(name, value, key));
        CloseCTHandle(key);
    }
    auto records = StreamRecords(web_->port(), {devices.begin() + 1, devices.end()});
    ASSERT_EQ(records.size(), devices.size() - 1);
    for (const auto& [id, record] : records) {
        objects_.push_back(std::make_unique<CCommObj>(kServer, web_->port(), "guid"));
        objects_.back()->SetRecord(record);
        document.SetCommObj(id, objects_.back().get());
    }
    document.BuildObjectTree();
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
    EXPECT_EQ(written, 5);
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
              "Switch [['ID', 'Name'], ['1.SD.4', 'core-sw01']]\n"
              "Oracle database [['ID', 'Name', 'IP address', 'Password'], "
              "['1.SD.2', 'db-ora01', '10.10.1.21', '*****']]\n"
              "WebLogic server [['ID', 'Name', 'IP address'], "
              "['1.SD.3', 'mw-wls01', '10.10.1.31']]\n"
              "Syslog receiver [['ID', 'Name'], ['1.SD.5', 'syslog-recv01']]\n");

    InputExcelHooks hooks;
    hooks.chooseFile = [&](CWnd&, std::string& chosen) {
        chosen = path;
        return true;
    };
    std::vector<std::string> notices;
    hooks.notice = [&](const std::string& text) { notices.push_back(text); };
    std::vector<std::string> saved;
    hooks.save = [&](CCommObj& object, CKeyHandleLease& lease) {
        if (lease.m_pHandle == nullptr || !lease.m_pHandle->Open(kServer)) return false;
        const bool done = document.SaveCommObjWithKey(&object, lease.Key()) == 0;
        if (done) saved.push_back(object.m_strId.str());
        return done;
    };
    CInputExcelDlg dialog(&parent, hooks);
    ASSERT_TRUE(dialog.Create(CInputExcelDlg::kTemplate, &parent));
    dialog.SendMessage(WM_COMMAND, CInputExcelDlg::kImportDevicesButton, 0);
    display->PumpUntilIdle();
    dialog.DestroyWindow();
    EXPECT_EQ(notices, std::vector<std::string>{host_.LoadText(CInputExcelDlg::kTextDevicesDone)});
    // The import recognises the types its templates list three levels deep (kind, group,
    // type): the switch and the syslog receiver. The sheets of the two-level types are not read,
    // so those devices are not saved at all.
    EXPECT_EQ(saved, (std::vector<std::string>{"1.SD.4", "1.SD.5"}));
    for (const std::string& id : devices) {
        const auto after = ServerProperties(id);
        for (const auto& [name, value] : before[id]) {
            const vorn::VariableData* now = FindProperty(after, name);
            ASSERT_NE(now, nullptr) << id << " lost " << name;
            if (name == "zq_updatedatatime") {
                // A save stamps the object: the stamp moves whenever it was saved.
                continue;
            } else if (name == "zqtype") {
                // The record carries the type as a number; readers convert a text one.
                EXPECT_EQ(FormatVariableValue(*now), FormatVariableValue(value)) << id;
            } else if (ListedNames(FindProperty(before[id], "zq_decyitem")).count(name) != 0) {
                // A secret is enciphered afresh by every save: another text, the same secret.
                EXPECT_EQ(Deciphered(now), Deciphered(&value)) << id << " " << name;
                EXPECT_NE(Deciphered(now), "<not deciphered>") << id << " " << name;
            } else if (name == "zq_decyitem") {
                // The same secrets, listed as the console writes the list (";a;").
                EXPECT_EQ(ListedNames(now), ListedNames(&value)) << id;
            } else {
                EXPECT_TRUE(*now == value)
                    << id << " changed " << name << ": " << FormatVariableValue(value) << " -> "
                    << FormatVariableValue(*now);
            }
        }
        std::set<std::string> added;
        for (const auto& [name, value] : after)
            if (FindProperty(before[id], name) == nullptr) added.insert(name);
        const bool wasSaved = std::find(saved.begin(), saved.end(), id) != saved.end();
        // A save names the console that made it and writes the object's place among its
        // siblings: one without a stored place gets the one every console gives it.
        std::set<std::string> expected;
        if (wasSaved) expected = {"zqClientGuid", "zqindex"};
        if (FindProperty(before[id], "zqindex") != nullptr) expected.erase("zqindex");
        EXPECT_EQ(added, expected) << id;
        if (added.count("zqindex") != 0) {
            EXPECT_EQ(FormatVariableValue(*FindProperty(after, "zqindex")), "100") << id;
        }
        if (wasSaved) {
            EXPECT_EQ(FormatVariableValue(*FindProperty(after, "zqClientGuid")), "guid") << id;
            EXPECT_NE(FormatVariableValue(*FindProperty(after, "zq_updatedatatime")),
                      FormatVariableValue(*FindProperty(before[id], "zq_updatedatatime")))
                << id;
        }
    }
    // A second console starting now sees both devices with their names and types.
    auto fresh = StreamRecords(web_->port(), {"1.SD.4", "1.SD.5"});
    ASSERT_EQ(fresh.size(), 2u);
    for (const auto& [id, name, type] :
         {std::tuple{"1.SD.4", "core-sw01", "Network\\Networkset\\Switch"},
          {"1.SD.5", "syslog-recv01", "Others\\PassiveDevice\\Syslog"}}) {
        auto* device = dynamic_cast<DeviceTaskRecord*>(fresh[id]);
        ASSERT_NE(device, nullptr) << id;
        EXPECT_EQ(device->m_strName.str(), name);
        EXPECT_EQ(device->GetDeviceType(), type);
    }
    for (auto& [id, record] : fresh) delete record;
}

// A monitor the console holds as the stream sent it, renamed in the book: its properties are
// loaded before the row is applied, so the new name is what the server keeps and the rest of
// the monitor stays.
TEST_F(WorkbookStandinTest, AStreamedMonitorRenamedInTheBookKeepsItsSettings) {
    const std::string monitor = "1.SD.1.SubMonitor.Ping_1";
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
        edit.SetCellValue("Gateway ping", 3, 2);
        ASSERT_EQ(edit.Save(), 1);
    }
    // The book is imported by a console started since: it holds the monitor as the stream's
    // record.
    auto records = StreamRecords(web_->port(), {monitor});
    ASSERT_EQ(records.size(), 1u);
    objects_.push_back(std::make_unique<CCommObj>(kServer, web_->port(), "guid"));
    objects_.back()->SetRecord(records[monitor]);
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    document.SetCommObj(monitor, objects_.back().get());
    ASSERT_TRUE(objects_.back()->m_props.empty());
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
    dialog.DestroyWindow();
    EXPECT_EQ(std::string(log.GetString()).find("Not saved"), std::string::npos) << log.GetString();
    EXPECT_EQ(ServerProperty(monitor, "zqname"), "Gateway ping");
    EXPECT_EQ(ServerProperty(monitor, "zqpluginname"), "Ping");
    EXPECT_EQ(ServerProperty(monitor, "_frequency"), "300");
    EXPECT_STREQ(objects_.back()->m_strName, "Gateway ping");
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

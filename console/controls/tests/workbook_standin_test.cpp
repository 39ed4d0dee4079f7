// The workbooks against the stand-in servers: a device's monitors exported, one cell changed,
// the book imported by the dialog's worker with its own lease and saves, and the change read back
// from the server; and the server's side of the record export's state descriptions (a schedule's
// label, the display path of an object the document does not hold).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

// The workbook import dialog on the headless screen over a small document and its own templates
// (tests/data/import_dialog_templates.txt): the template paths and device types it collects, the
// device import's ends and saves, the monitor import's worker with every end giving Import back,
// the log and its restart, closing mid-import, the exports from its buttons, the request that
// opens it, the plug-in output definitions; screenshots in English and Chinese.
#include "console/controls/input_excel_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/common/monitor_type.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/excel_import_request.h"
#include "console/controls/device_monitor_workbook.h"
#include "console/controls/excel_delivery.h"
#include "console/controls/register.h"
#include "console/controls/text_pattern.h"
#include "console/core/handed_text.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_handle_pool.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_export.h"
#include "testing/dialog_script_owner.h"
#include "testing/env_guard.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"
#include "tree_fixture.h"

namespace {

using controls_test::ObjectDocument;

// One branch with two routers, a nested group holding a sub-device, and two monitors on router-a.
// The second column is the kind, as the ids show: 3 for groups, 2 for devices, 1 for monitors.
const std::vector<controls_test::SampleObject> kImportObjects = {
    {"1.SG.1", 3, "Branch", 0},
    {"1.SG.1.SD.1", 2, "router-a", 0},
    {"1.SG.1.SD.1.SubMonitor.P_1", 1, "ping a", 0},
    {"1.SG.1.SD.1.SubMonitor.P_2", 1, "ping a again", 0},
    {"1.SG.1.SD.2", 2, "router-b", 0},
    {"1.SG.1.SG.3", 3, "Inner", 0},
    {"1.SG.1.SG.3.SD.4", 2, "card-c", 0},
};

// Each row is an object's id, a property's name and its value. Both monitors have the same plug-in
// and the same host, so a host edited in one workbook row tells which of them the import changed.
const std::vector<std::vector<std::string>> kImportProps = {
    {"1.SG.1.SD.1", "zqdevicetype", "net\\router\\cisco"},
    {"1.SG.1.SD.1", "address", "10.0.0.1"},
    {"1.SG.1.SD.2", "zqdevicetype", "net\\router\\cisco"},
    {"1.SG.1.SG.3.SD.4", "zqdevicetype", "net\\router\\cisco\\SubDevice\\card"},
    {"1.SG.1.SD.1.SubMonitor.P_1", "zqpluginname", "ImportPing"},
    {"1.SG.1.SD.1.SubMonitor.P_1", "host", "10.0.0.1"},
    {"1.SG.1.SD.1.SubMonitor.P_2", "zqpluginname", "ImportPing"},
    {"1.SG.1.SD.1.SubMonitor.P_2", "host", "10.0.0.1"},
};

// Each test gets its own template file and document. The parent window stands as the monitor tree
// and collects the refresh messages, while the dialog's hooks record saves and notices instead of
// reaching a server.
class InputExcelDlgTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The template store is created in the temporary folder and filled from the text file; the
        // host then hands its handle to the code under test through treeFile.
        ASSERT_EQ(ARB_OpenFile(folder_.File("templates.arb").c_str(), file_, 1), 1);
        controls_test::LoadTreeFixture(
            file_,
            tarvex_test::SourcePath("console/controls/tests/data/import_dialog_templates.txt"));
        host_.treeFile = file_;
        document_.Fill(kImportObjects);
        for (const auto& prop : kImportProps)
            Object(prop[0]).SetProp("", prop[1].c_str(), false, PropertyValue(prop[2]));
        InitViewEventBus();
        // Refresh messages meant for the monitor tree now go to the parent window, where
        // RefreshedNodes finds them.
        RegisterViewWindow(CInputExcelDlg::kMonitorTreeCode, parent.m_hWnd);
    }
    void TearDown() override {
        RegisterViewWindow(CInputExcelDlg::kMonitorTreeCode, nullptr);
        // The host is set back to -1, the value for no open file, before the handle is closed, so
        // it never offers a closed one.
        host_.treeFile = reinterpret_cast<void*>(-1);
        ARB_CloseARBFHandle(file_);
        ControlsTest::TearDown();
    }
    // Takes ids that the document holds, such as those of kImportObjects; the pointer is
    // dereferenced right after the lookup.
    static CCommObj& Object(const std::string& id) {
        CCommObj* object = nullptr;
        EXPECT_EQ(ObjectDocument::Document().FindCommObj(id, object), 0) << id;
        return *object;
    }
    static std::string Prop(const std::string& id, const std::string& name) {
        // The marker stays when the lookup writes nothing, so a missing property can be told from
        // one with an empty value.
        std::string value = "<absent>";
        Object(id).GetPropValueText(name, value);
        return value;
    }
    std::string T(int id) { return host_.LoadText(id); }

    // The hooks of a test: no server, the saves and notices kept.
    InputExcelHooks Hooks(bool lease = true) {
        InputExcelHooks hooks;
        // An empty chosen_ makes the hook return false, which stands for an operator who cancels
        // the file choice.
        hooks.chooseFile = [this](CWnd&, std::string& path) {
            path = chosen_;
            return !chosen_.empty();
        };
        // The lease argument decides whether the key lease succeeds; false drives an import to its
        // "no lease" end.
        hooks.lease = [lease](CKeyHandleLease&) { return lease; };
        hooks.save = [this](CCommObj& object, CKeyHandleLease&) {
            // The monitor import saves from its worker thread, so the list is guarded. Tests read
            // saved_ without the lock, which requires that the import has ended first.
            std::lock_guard<std::mutex> guard(lock_);
            saved_.push_back(object.m_strId.str());
            return true;
        };
        hooks.notice = [this](const std::string& text) { notices_.push_back(text); };
        return hooks;
    }
    std::unique_ptr<CInputExcelDlg> Open(bool lease = true) {
        auto dialog = std::make_unique<CInputExcelDlg>(&parent, Hooks(lease));
        // The node id is set before Create, so the dialog has its node from the start. Imports and
        // exports then work on the branch "1.SG.1".
        dialog->m_strNodeId = "1.SG.1";
        EXPECT_TRUE(dialog->Create(CInputExcelDlg::kTemplate, &parent));
        dialog->ShowWindow(SW_SHOW);
        display->PumpUntilIdle();
        return dialog;
    }
    // The worker reports back through messages to the dialog, so this thread must keep pumping; a
    // plain wait would never see the import end. The 30 seconds keep a stuck worker from hanging
    // the run, and the last pump handles what was still queued.
    void WaitForImport(CInputExcelDlg& dialog) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (dialog.IsImporting() && std::chrono::steady_clock::now() < deadline) {
            display->PumpUntilIdle();
            std::this_thread::yield();
        }
        display->PumpUntilIdle();
        ASSERT_FALSE(dialog.IsImporting());
    }
    static std::string Log(CInputExcelDlg& dialog) {
        CString text;
        dialog.GetDlgItemText(CInputExcelDlg::kLogEdit, text);
        return text.GetString();
    }
    static bool ImportEnabled(CInputExcelDlg& dialog) {
        return ::IsWindowEnabled(
            ::GetDlgItem(dialog.m_hWnd, CInputExcelDlg::kImportMonitorsButton));
    }
    // The device workbook an operator edited: rows of known devices, a monitor's id, an unknown
    // id, and a second sheet of the sub-device type.
    std::string DeviceBook() {
        // Rows and columns of SetCell count from 1, hence the added ones in the loop. The masked
        // secret in the first row and the real one in the second let the test tell a kept secret
        // from a written one.
        office::ExcelExport book;
        office::ExcelSheet& cisco = *book.Item("Sheet1");
        cisco.SetName("Cisco");
        const std::vector<std::vector<std::string>> rows = {
            {"ID", "Name", "Address", "Secret"},
            {"1.SG.1.SD.1", "router-a", "10.9.9.1", "*****"},
            {"1.SG.1.SD.2", "router-b2", "10.9.9.2", "s3cret"},
            {"1.SG.1.SD.1.SubMonitor.P_1", "not a device", "", ""},
            {"7.7", "unknown", "", ""}};
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                cisco.SetCell(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
        office::ExcelSheet& card = *book.Item("Sheet2");
        card.SetName("card");
        // Only the third column has a heading on this sheet. The id and the name are still taken
        // from columns 1 and 2, as the import test shows.
        card.SetCell(1, 3, "Address");
        card.SetCell(2, 1, "1.SG.1.SG.3.SD.4");
        card.SetCell(2, 2, "card-c");
        card.SetCell(2, 3, "10.3.3.3");
        const std::string path = folder_.File("devices.xlsx");
        EXPECT_TRUE(book.Save(path));
        return path;
    }
    // The same device workbook in the old binary format, as a spreadsheet program still saves
    // it (written by xlwt); empty when python3-xlwt could not write it.
    std::string DeviceBookXls() {
        // xlwt counts rows and columns from 0, so its (0, 2) is the cell that SetCell calls (1,
        // 3). Empty texts are skipped, which leaves those cells out of the book.
        const std::string script = folder_.Write("xls.py", R"py(
import sys, xlwt
b = xlwt.Workbook(encoding='utf-8')
s = b.add_sheet('Cisco')
rows = [['ID', 'Name', 'Address', 'Secret'],
        ['1.SG.1.SD.1', 'router-a', '10.9.9.1', '*****'],
        ['1.SG.1.SD.2', 'router-b2', '10.9.9.2', 's3cret'],
        ['1.SG.1.SD.1.SubMonitor.P_1', 'not a device', '', ''],
        ['7.7', 'unknown', '', '']]
for r, row in enumerate(rows):
    for c, text in enumerate(row):
        if text:
            s.write(r, c, text)
t = b.add_sheet('card')
t.write(0, 2, 'Address')
t.write(1, 0, '1.SG.1.SG.3.SD.4')
t.write(1, 1, 'card-c')
t.write(1, 2, '10.3.3.3')
b.save(sys.argv[1])
)py");
        const std::string path = folder_.File("devices.xls");
        const std::string command = "/usr/bin/python3 '" + script + "' '" + path + "'";
        // A non-zero exit, such as from a missing xlwt module, is reported here, so the import
        // case that fails afterwards can be traced to the script.
        EXPECT_EQ(std::system(command.c_str()), 0) << "python3-xlwt writes the book";
        return path;
    }
    // The monitor workbook as the export writes it, with one host edited.
    std::string MonitorBook() {
        // The book comes from the export code itself, so the import is tested against the layout
        // the program really writes. It is saved, opened again by the reading class, edited and
        // saved under the same path.
        CMonitorTypeList types;
        EXPECT_EQ(BuildMonitorTypeList(types, ObjectDocument::Node("1.SG.1")), 1);
        office::ExcelExport written;
        FillMonitorWorkbook(written, types, nullptr, true);
        const std::string path = folder_.File("monitors.xlsx");
        EXPECT_TRUE(written.Save(path));
        office::ExcelBook edit;
        EXPECT_EQ(edit.Open(path), 1);
        EXPECT_EQ(edit.SelectSheet("Import ping"), 1);
        // The column comes first here, unlike SetCell above: column 4, row 3. Row 1 is the
        // heading, and the edited row turns out to be that of P_2, the one monitor the import test
        // expects to be saved.
        edit.SetCellValue("10.7.7.7", 4, 3);
        EXPECT_EQ(edit.Save(), 1);
        return path;
    }
    // A book in the old binary format: a compound file's signature and some bytes.
    std::string OldBook() {
        // The length 8 is passed explicitly, and 504 zero bytes follow, so the file is 512 bytes
        // long.
        return folder_.Write(
            "old.xls", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + std::string(504, '\0'));
    }
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/controls");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // The message's lParam carries the node's pointer. The order of arrival is kept, so a test can
    // compare nodes as well as their number.
    std::vector<TreeData*> RefreshedNodes() {
        std::vector<TreeData*> nodes;
        for (const auto& seen : parent.Of(CInputExcelDlg::kMsgRefreshNode))
            nodes.push_back(reinterpret_cast<TreeData*>(seen.lParam));
        return nodes;
    }

    // Declared first and so destroyed last, after the other members that follow it.
    tarvex_test::TempFolder folder_{"import-dialog"};
    void* file_ = reinterpret_cast<void*>(-1);
    ObjectDocument document_;
    std::string chosen_;
    std::mutex lock_;
    std::vector<std::string> saved_;
    std::vector<std::string> notices_;
};

TEST_F(InputExcelDlgTest, TemplatePathsAndDeviceTypesItCollects) {
    std::list<std::string> paths;
    // The hidden "port" shows the rule: it has no entry of its own, yet "lane" below it is listed
    // with "port" still in its path.
    CInputExcelDlg::CollectTemplateTypes(paths);
    // Hidden kinds and types give nothing; a hidden sub-device is left out, its own are not.
    EXPECT_EQ(paths, (std::list<std::string>{
                         "net\\router\\cisco", "net\\router\\cisco\\SubDevice\\card",
                         "net\\router\\cisco\\SubDevice\\card\\SubDevice\\port\\SubDevice\\lane"}));

    const struct {
        const char* node;
        int result;
        std::list<std::string> types;
    } cases[] = {
        {nullptr, 0, {}},
        // Tree order: the group "Inner" is filed before the devices.
        {"1.SG.1", 1, {"net\\router\\cisco\\SubDevice\\card", "net\\router\\cisco"}},
        {"1.SG.1.SD.2", 1, {"net\\router\\cisco"}},
        {"1.SG.1.SD.1.SubMonitor.P_1", 1, {}},
    };
    for (const auto& c : cases) {
        std::list<std::string> types;
        TreeData* node = c.node != nullptr ? ObjectDocument::Node(c.node) : nullptr;
        // Only the null node gives 0. A monitor gives 1 with an empty list, so the result alone
        // doesn't say that types were found. The two routers share one type, which is listed once.
        EXPECT_EQ(CInputExcelDlg::CollectDeviceTypes(node, types), c.result) << c.node;
        EXPECT_EQ(types, c.types) << (c.node ? c.node : "null");
    }
}

TEST_F(InputExcelDlgTest, DeviceImportEndsAndSaves) {
    const std::string book = DeviceBook();
    const struct {
        const char* name;
        std::string path;
        bool lease;
        int notice;
        std::vector<std::string> saved;
    } cases[] = {
        {"no workbook", folder_.File("missing.xlsx"), true, CInputExcelDlg::kTextNotOpened, {}},
        {"an old binary book", OldBook(), true, CInputExcelDlg::kTextBinaryWorkbook, {}},
        {"no lease", book, false, CInputExcelDlg::kTextNoLease, {}},
        // Every device found is saved (its name is always written); the monitor's and the
        // unknown rows are not.
        {"imported",
         book,
         true,
         CInputExcelDlg::kTextDevicesDone,
         {"1.SG.1.SD.1", "1.SG.1.SD.2", "1.SG.1.SG.3.SD.4"}},
        // The same cells in a book of the old binary format import alike.
        {"imported from .xls",
         DeviceBookXls(),
         true,
         CInputExcelDlg::kTextDevicesDone,
         {"1.SG.1.SD.1", "1.SG.1.SD.2", "1.SG.1.SG.3.SD.4"}},
    };
    for (const auto& c : cases) {
        // The three records are emptied for each case, so the counts below belong to one import.
        // The document itself is not reset between the cases.
        saved_.clear();
        notices_.clear();
        parent.seen.clear();
        auto dialog = Open(c.lease);
        chosen_ = c.path;
        // The device import has no worker to wait for: one pump after the button is enough to see
        // its notice, saves and refreshes.
        dialog->SendMessage(WM_COMMAND, CInputExcelDlg::kImportDevicesButton, 0);
        display->PumpUntilIdle();
        EXPECT_EQ(notices_, std::vector<std::string>{T(c.notice)}) << c.name;
        // The .xls case runs after the .xlsx case has already written the same values, and still
        // expects three saves. A device row is thus saved even when nothing in it differs.
        EXPECT_EQ(saved_, c.saved) << c.name;
        EXPECT_EQ(RefreshedNodes().size(), c.saved.size()) << c.name;
        dialog->DestroyWindow();
    }
    EXPECT_EQ(Object("1.SG.1.SD.2").m_strName.str(), "router-b2");
    EXPECT_EQ(Prop("1.SG.1.SD.1", "address"), "10.9.9.1");
    EXPECT_EQ(Prop("1.SG.1.SD.1", "secret"), "<absent>");  // "*****" writes nothing
    EXPECT_EQ(Prop("1.SG.1.SD.2", "secret"), "s3cret");
    // Reaching this device through the "card" sheet shows that the import also goes into the
    // nested group.
    EXPECT_EQ(Prop("1.SG.1.SG.3.SD.4", "address"), "10.3.3.3");
    EXPECT_EQ(Prop("1.SG.1.SD.1.SubMonitor.P_1", "zqname"), "<absent>");

    // Cancelling the file choice does nothing.
    notices_.clear();
    chosen_.clear();
    auto dialog = Open();
    dialog->SendMessage(WM_COMMAND, CInputExcelDlg::kImportDevicesButton, 0);
    EXPECT_TRUE(notices_.empty());
    dialog->DestroyWindow();
}

TEST_F(InputExcelDlgTest, EveryEndOfTheMonitorImportGivesTheButtonBack) {
    const std::string book = MonitorBook();
    const struct {
        const char* name;
        std::string path;
        bool lease;
        std::string lastLine;
        std::vector<std::string> saved;
    } cases[] = {
        {"no workbook", folder_.File("missing.xlsx"), true, T(34576), {}},
        {"an old binary book", OldBook(), true, T(CInputExcelDlg::kTextBinaryWorkbook), {}},
        {"no lease", book, false, T(32800), {}},
        {"imported", book, true, T(33945), {"1.SG.1.SD.1.SubMonitor.P_2"}},
    };
    for (const auto& c : cases) {
        saved_.clear();
        parent.seen.clear();
        auto dialog = Open(c.lease);
        chosen_ = c.path;
        dialog->SendMessage(WM_COMMAND, CInputExcelDlg::kImportMonitorsButton, 0);
        // Looked at before any pumping. The button is disabled by the press itself, and the end of
        // the worker can't have given it back yet.
        EXPECT_FALSE(ImportEnabled(*dialog)) << c.name;
        EXPECT_EQ(dialog->m_strPath, c.path);
        // A second press while it runs starts nothing.
        dialog->SendMessage(WM_COMMAND, CInputExcelDlg::kImportMonitorsButton, 0);
        WaitForImport(*dialog);
        EXPECT_TRUE(ImportEnabled(*dialog)) << c.name;
        const std::string log = Log(*dialog);
        EXPECT_GE(log.size(), c.lastLine.size() + 2) << c.name;
        // The two added characters are the line end. For a last line of 10 characters the final 12
        // of the log are compared, so nothing may follow that line.
        EXPECT_EQ(log.substr(log.size() - c.lastLine.size() - 2), c.lastLine + "\r\n") << c.name;
        // P_1 is in the same workbook with its host unchanged and is not saved. Unlike the device
        // import, this one saves only the monitor whose values differ.
        EXPECT_EQ(saved_, c.saved) << c.name;
        EXPECT_EQ(RefreshedNodes(),
                  c.saved.empty()
                      ? std::vector<TreeData*>{}
                      : std::vector<TreeData*>{ObjectDocument::Node("1.SG.1.SD.1.SubMonitor.P_2")})
            << c.name;
        if (std::string(c.name) == "imported") {
            EXPECT_NE(log.find(FillTextPattern(T(34448), c.path)), std::string::npos);
            EXPECT_NE(log.find(FillTextPattern(T(33301), "Import ping")), std::string::npos);
        }
        dialog->DestroyWindow();
    }
    EXPECT_EQ(Prop("1.SG.1.SD.1.SubMonitor.P_2", "host"), "10.7.7.7");
}

// The limit is lowered here: the edit lays out every line, and tens of thousands of them take
// minutes in the sanitizer build. Lines are counted as the edit counts them (a text ending in a
// line end has an empty last line).
TEST_F(InputExcelDlgTest, TheLogStartsAgainAtItsLineLimit) {
    auto dialog = Open();
    EXPECT_EQ(dialog->GetLogLineLimit(), 65534);
    dialog->SetLogLineLimit(6);
    const struct {
        int lines;
        bool restarted;
    } cases[] = {{0, false}, {3, false}, {4, false}, {5, true}, {9, true}};
    // With the limit at 6, four texts make five lines with the empty last one and are kept. Five
    // texts make six lines, which reaches the limit, so the log holds just the new line.
    for (const auto& c : cases) {
        std::string text;
        for (int i = 0; i < c.lines; ++i) text += "line\r\n";
        dialog->SetDlgItemText(CInputExcelDlg::kLogEdit, text.c_str());
        // The handed text goes over to the dialog with the message; the test keeps no pointer and
        // doesn't free it.
        dialog->SendMessage(CInputExcelDlg::kMsgLogLine, 0,
                            reinterpret_cast<LPARAM>(NewHandedText("fresh\r\n")));
        EXPECT_EQ(Log(*dialog), c.restarted ? std::string("fresh\r\n") : text + "fresh\r\n")
            << c.lines;
    }
    dialog->DestroyWindow();
}

// Closing while the worker runs: it stops between rows, the dialog waits for it, and every line
// it posted is freed (the leak checker would tell).
TEST_F(InputExcelDlgTest, ClosingDuringTheImportStopsTheWorkerStress) {
    // The book is written once, in its own scope, so the writer and its sheets are gone before the
    // rounds start.
    const std::string path = folder_.File("long.xlsx");
    {
        office::ExcelExport book;
        for (int s = 1; s <= 3; ++s) {
            office::ExcelSheet& sheet = *book.Item(s);
            sheet.SetCell(2, 2, "1.SG.1.SD.1.SubMonitor.P_1");
            // Each sheet has one real monitor and 1997 ids that the document doesn't hold. That
            // keeps the worker busy over many rows without needing as many objects.
            for (int row = 3; row < 2000; ++row) sheet.SetCell(row, 2, "9." + std::to_string(row));
        }
        ASSERT_TRUE(book.Save(path));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int round = 0; round < 12 && std::chrono::steady_clock::now() < deadline; ++round) {
        auto dialog = Open();
        dialog->StartMonitorImport(path);
        // The round's number is the number of pumps before closing, so the close moves from right
        // after the start to later points of the import.
        for (int pumps = 0; pumps < round; ++pumps) display->PumpUntilIdle();
        // Even rounds close by the Cancel command, odd ones by destroying the window, so both ways
        // out meet a running worker.
        if (round % 2 == 0)
            dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        else
            dialog->DestroyWindow();
        // Checked without pumping in between: closing must itself have waited for the worker.
        EXPECT_FALSE(dialog->IsImporting()) << round;
        if (dialog->m_hWnd != nullptr) dialog->DestroyWindow();
        display->PumpUntilIdle();
    }
}

TEST_F(InputExcelDlgTest, ItsButtonsExportTheObjectsBelowTheNode) {
    tarvex_test::TempFolder home("import-home");
    // HOME points to a temporary folder for this test, so the exported books don't end up in the
    // home folder of whoever runs it.
    tarvex_test::EnvGuard homeGuard("HOME", home.Path());
    std::vector<std::string> opened;
    ExcelDeliveryHooks delivery;
    // The hook keeps the path where a spreadsheet program would otherwise be started; the paths
    // are then used to read the books back.
    delivery.open = [&](const std::string& path) { opened.push_back(path); };
    const ExcelDeliveryHooks before = SetExcelDeliveryHooks(delivery);
    RegisterViewWindow(1, parent.m_hWnd);  // the main frame shows the books' paths
    auto dialog = Open();
    dialog->SendMessage(WM_COMMAND, CInputExcelDlg::kExportDevicesButton, 0);
    dialog->SendMessage(WM_COMMAND, CInputExcelDlg::kExportMonitorsButton, 0);
    ASSERT_EQ(opened.size(), 2u);
    office::ExcelBook devices;
    ASSERT_EQ(devices.Open(opened[0]), 1);
    ASSERT_EQ(devices.SelectSheet("Cisco"), 1);
    std::string id, address;
    // Column before row again: the id is in column 1 of row 2, the address in column 3.
    devices.GetCellValue(id, 1, 2);
    devices.GetCellValue(address, 3, 2);
    EXPECT_EQ(id + " " + address, "1.SG.1.SD.1 10.0.0.1");
    EXPECT_EQ(devices.SelectSheet("Card"), 1);
    office::ExcelBook monitors;
    ASSERT_EQ(monitors.Open(opened[1]), 1);
    EXPECT_EQ(monitors.SelectSheet("Import ping"), 1);
    // The monitor export's progress went into the log.
    EXPECT_NE(Log(*dialog).find("export complete"), std::string::npos);
    dialog->DestroyWindow();
    // The hook refers to the local list opened, so the earlier hooks must be back before this test
    // returns.
    SetExcelDeliveryHooks(before);
    display->PumpUntilIdle();
    EXPECT_EQ(parent.Of(2170).size(), 2u);
    // The parent only records the messages, so the texts they carry are still owned by nobody and
    // are freed here.
    for (const auto& seen : parent.Of(2170)) FreeHandedText(reinterpret_cast<char*>(seen.lParam));
    RegisterViewWindow(1, nullptr);
}

TEST_F(InputExcelDlgTest, TheMonitorTreeRequestOpensTheDialogOverItsNode) {
    RegisterControls();
    ExcelImportRequest request;
    request.id = "1.SG.1";
    std::string node;
    // The script runs once the dialog is up: it notes the node id and then cancels, which lets
    // RunDialog return. Without the cancel the modal call would not end.
    const INT_PTR result = RunDialogScriptWith<CInputExcelDlg>(
        {[&](CInputExcelDlg& d) {
            node = d.m_strNodeId;
            ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        }},
        [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(node, "1.SG.1");
}

TEST_F(InputExcelDlgTest, PluginOutputDefinitionsNeedANameATypeAndALabel) {
    CMonitorType type("ImportPing");
    LoadPluginOutputDefs(type);
    std::vector<std::string> defs;
    for (const ReturnFieldDef& def : type.m_returnFields)
        defs.push_back(std::string(def.m_strName.GetString()) + "|" +
                       def.m_strDataType.GetString() + "|" + def.m_strUnit.GetString() + "|" +
                       def.m_strLabel.GetString());
    // The second entry has an empty unit and is still loaded; name, type and label are the parts a
    // definition can't lack.
    EXPECT_EQ(defs, (std::vector<std::string>{"rtt|float|ms|Round trip", "status|text||Status"}));
    CMonitorType unknown("NoSuchPlugin");
    LoadPluginOutputDefs(unknown);
    // A plug-in without templates leaves the list empty.
    EXPECT_TRUE(unknown.m_returnFields.empty());
}

TEST_F(InputExcelDlgTest, Screenshots) {
    const std::string book = MonitorBook();
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        // The language is chosen before the dialog is created, so its captions and the lines the
        // import logs come in that language.
        UseLanguage(language);
        auto dialog = Open();
        // Starting from the path passes by the button and the file choice, so chosen_ plays no
        // part here.
        dialog->StartMonitorImport(book);
        WaitForImport(*dialog);
        // As it shows while a worker runs: Import monitors disabled.
        dialog->GetDlgItem(CInputExcelDlg::kImportMonitorsButton)->EnableWindow(FALSE);
        Picture(std::string("input_excel_importing") + (language == 1033 ? "_en" : "_zh"));
        dialog->DestroyWindow();
    }
}

}  // namespace

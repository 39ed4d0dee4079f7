// The device and monitor workbooks over a small document and the fixture templates
// (tests/data/workbook_templates.txt): which types, sheets, columns and rows are written, the
// cell rules (choices, passwords, absent properties), the progress texts, and the sheet names.
#include "console/controls/device_monitor_workbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/device_export_request.h"
#include "console/controls/control_wnd.h"
#include "console/controls/excel_delivery.h"
#include "console/controls/excel_import.h"
#include "console/controls/monitor_import_job.h"
#include "console/controls/register.h"
#include "console/core/handed_text.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_export.h"
#include "testing/env_guard.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"
#include "tree_fixture.h"

namespace {

using controls_test::ObjectDocument;

// The columns are id, object type, name and state, and each parent stands before its children. The
// set has monitors below two devices, one monitor directly below the group 1.SG.1, and a type-4
// group whose device must stay out of the exports. The tests name these ids literally, so a
// changed entry shifts expected rows, counts and progress texts.
const std::vector<controls_test::SampleObject> kWorkbookObjects = {
    {"1.SG.1", 3, "Branch", 0},
    {"1.SG.1.SD.1", 2, "router", 0},
    {"1.SG.1.SD.1.SubMonitor.Ping_1", 1, "ping router", 0},
    {"1.SG.1.SD.1.SubMonitor.Ping_2", 1, "ping router again", 0},
    {"1.SG.1.SD.2", 2, "switch", 0},
    {"1.SG.1.SD.2.SubMonitor.Ping_4", 1, "third", 0},
    {"1.SG.1.SubMonitor.Ping_3", 1, "group ping", 0},
    {"1.SG.1.SG.2", 4, "Top group", 0},
    {"1.SG.1.SG.2.SD.1", 2, "hidden", 0},
};

// Properties of the objects: {id, name, value}.
const std::vector<std::vector<std::string>> kWorkbookProps = {
    {"1.SG.1.SD.1", "zqdevicetype", "a\\b\\c"},
    {"1.SG.1.SD.1", "address", "10.0.0.1"},
    {"1.SG.1.SD.1", "community", "public"},
    {"1.SG.1.SD.2", "zqdevicetype", "a\\b"},
    {"1.SG.1.SD.2", "address", "10.0.0.2"},
    {"1.SG.1.SG.2.SD.1", "zqdevicetype", "a\\b"},
    {"1.SG.1.SD.1.SubMonitor.Ping_1", "zqpluginname", "Ping"},
    {"1.SG.1.SD.1.SubMonitor.Ping_1", "host", "10.0.0.1"},
    {"1.SG.1.SD.1.SubMonitor.Ping_1", "mode", "2"},
    {"1.SG.1.SD.1.SubMonitor.Ping_1", "password", ""},
    {"1.SG.1.SD.1.SubMonitor.Ping_2", "zqpluginname", "Ping"},
    {"1.SG.1.SD.1.SubMonitor.Ping_2", "mode", "9"},
    {"1.SG.1.SD.1.SubMonitor.Ping_2", "count", "4"},
    {"1.SG.1.SD.2.SubMonitor.Ping_4", "zqpluginname", "PingThree"},
    {"1.SG.1.SubMonitor.Ping_3", "zqpluginname", "PingTwo"},
    {"1.SG.1.SubMonitor.Ping_3", "host", "gateway"},
};

using Cells = std::map<std::pair<int, int>, std::string>;

// Keys are {row, column}, both from 1. Empty texts are dropped, so a cell written as "" and a cell
// never written compare equal, and an expected map lists only what the reader of the sheet would
// see.
Cells SheetCells(office::ExcelSheet& sheet) {
    Cells cells;
    for (const auto& [key, cell] : sheet.Cells())
        if (!cell.text.empty()) cells[key] = cell.text;
    return cells;
}

std::vector<std::string> SheetNames(office::ExcelExport& book) {
    std::vector<std::string> names;
    for (int i = 1; i <= book.SheetCount(); ++i) names.push_back(book.Item(i)->Name());
    return names;
}

// The templates live in a tree file in a temporary folder and the objects in an in-memory
// document. The code under test finds the first through host_.treeFile, so a test takes the
// templates away by setting that handle to -1 and puts file_ back when it needs them again.
class WorkbookTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_EQ(ARB_OpenFile(folder_.File("templates.arb").c_str(), file_, 1), 1);
        controls_test::LoadTreeFixture(
            file_, tarvex_test::SourcePath("console/controls/tests/data/workbook_templates.txt"));
        host_.treeFile = file_;
        // The document has to be filled before the properties are set, because each property is
        // attached to an object looked up by id. An id in the property list without an object
        // stops the set-up and names that id.
        document_.Fill(kWorkbookObjects);
        for (const auto& prop : kWorkbookProps) {
            CCommObj* object = nullptr;
            ASSERT_EQ(ObjectDocument::Document().FindCommObj(prop[0], object), 0) << prop[0];
            object->SetProp("", prop[1].c_str(), false, PropertyValue(prop[2]));
        }
    }
    void TearDown() override {
        // Received progress texts are heap strings owned by the receiver, so those no test has
        // read are freed here. The shared handle is reset before the file is closed, so host_
        // never holds a closed handle.
        FreeProgress();
        host_.treeFile = reinterpret_cast<void*>(-1);
        ARB_CloseARBFHandle(file_);
        ControlsTest::TearDown();
    }
    // The progress texts the parent received, freed as a receiver frees them.
    std::vector<std::string> FreeProgress() {
        std::vector<std::string> texts;
        for (const auto& seen : parent.Of(kMsgExportProgress)) {
            // The text is copied into the string before the original is freed on the next line.
            texts.push_back(reinterpret_cast<const char*>(seen.lParam));
            FreeHandedText(reinterpret_cast<char*>(seen.lParam));
        }
        // This empties the whole list of received messages, not only the progress ones. A second
        // call, such as the one in TearDown, then finds no pointers that were already freed.
        parent.seen.clear();
        return texts;
    }
    tarvex_test::TempFolder folder_{"workbook"};
    void* file_ = reinterpret_cast<void*>(-1);
    ObjectDocument document_;
};

TEST_F(WorkbookTest, MonitorSheetsColumnsRowsAndProgress) {
    CMonitorTypeList types;
    ASSERT_EQ(BuildMonitorTypeList(types, ObjectDocument::Node("1.SG.1")), 1);
    ASSERT_EQ(types.Types().size(), 3u);
    std::vector<std::string> labels;
    for (const auto& type : types.Types())
        labels.push_back(type->m_strName + "=" + type->m_strLabel);
    // Labels need not be unique, and one label can look like a numbered duplicate: PingThree is
    // labelled Ping_1. The third type, labelled Ping again, finds both Ping and Ping_1 taken,
    // which is why its sheet below is Ping_2.
    EXPECT_EQ(labels, (std::vector<std::string>{"Ping=Ping", "PingThree=Ping_1", "PingTwo=Ping"}));
    ASSERT_EQ(types.Types()[0]->m_inputFields.size(), 4u);

    office::ExcelExport book;
    EXPECT_EQ(FillMonitorWorkbook(book, types, parent.m_hWnd, true), "Ping");
    EXPECT_EQ(SheetNames(book), (std::vector<std::string>{"Ping", "Ping_1", "Ping_2"}));
    // Row 1 holds three fixed headers and then one per input. Stored mode 2 appears as its choice
    // text Slow, while mode 9 matches no choice. The password of Ping_1 is stored but empty and
    // still gets the mask; Ping_2 has no such property and gets an empty cell, so the mask shows
    // presence, not content.
    const Cells ping = {
        {{1, 1}, "Device"},
        {{1, 2}, "ID"},
        {{1, 3}, "Monitor"},
        {{1, 4}, "Host"},
        {{1, 5}, "Mode"},
        {{1, 6}, "Count"},
        {{1, 7}, "Password"},
        {{2, 1}, "router"},
        {{2, 2}, "1.SG.1.SD.1.SubMonitor.Ping_1"},
        {{2, 3}, "ping router"},
        {{2, 4}, "10.0.0.1"},
        {{2, 5}, "Slow"},
        {{2, 7}, "*****"},
        // An unmatched choice leaves its cell empty; the count stays under its header.
        {{3, 1}, "router"},
        {{3, 2}, "1.SG.1.SD.1.SubMonitor.Ping_2"},
        {{3, 3}, "ping router again"},
        {{3, 6}, "4"}};
    EXPECT_EQ(SheetCells(*book.Item("Ping")), ping);
    // A monitor right below a group: no device in column 1.
    const Cells group = {{{1, 1}, "Device"},
                         {{1, 2}, "ID"},
                         {{1, 3}, "Monitor"},
                         {{1, 4}, "Host"},
                         {{2, 2}, "1.SG.1.SubMonitor.Ping_3"},
                         {{2, 3}, "group ping"},
                         {{2, 4}, "gateway"}};
    EXPECT_EQ(SheetCells(*book.Item("Ping_2")), group);
    // The text format reaches past the filled cells, which leaves room for values typed later.
    // Text cells keep what was typed, where a spreadsheet would otherwise turn number-like entries
    // into numbers. The two negative checks pin the edges of the range: one column too far and one
    // row too far.
    EXPECT_TRUE(book.Item("Ping")->IsTextFormat(5, 18));  // 4 inputs + 14 columns, 2 + 3 rows
    EXPECT_FALSE(book.Item("Ping")->IsTextFormat(5, 19));
    EXPECT_FALSE(book.Item("Ping")->IsTextFormat(6, 1));
    display->PumpUntilIdle();
    // A sheet line comes before the lines of its monitors. The monitor directly below the group
    // has no device name to show, so Ping_2 has a sheet line but no monitor line. The closing text
    // comes once, after the last sheet.
    EXPECT_EQ(FreeProgress(), (std::vector<std::string>{
                                  "export Ping ...\r\n", "export router - ping router ...\r\n",
                                  "export router - ping router again ...\r\n",
                                  "export Ping_1 ...\r\n", "export switch - third ...\r\n",
                                  "export Ping_2 ...\r\n", "\r\nexport complete!!!\r\n"}));

    // Without the key lease only the header rows are written.
    office::ExcelExport headers;
    FillMonitorWorkbook(headers, types, nullptr, false);
    // Seven cells are the three fixed headers plus the four inputs of Ping. The null window also
    // shows that a book can be filled with nobody listening for progress.
    EXPECT_EQ(SheetCells(*headers.Item("Ping")).size(), 7u);
}

// Thirteen inputs plus 14 make 27 columns, the first width that needs a two-letter column name,
// AA. No monitors are added, so the formatted rows are 0 + 3 = 3. The last input, P12, lands in
// column 3 + 13 = 16.
TEST_F(WorkbookTest, ThirteenInputsFormatColumnsAToAA) {
    CMonitorTypeList types;
    CMonitorType& type = types.Append("Wide");
    type.m_strLabel = "Wide";
    for (int i = 0; i < 13; ++i) {
        type.m_inputFields.push_back(new CControlWnd());
        type.m_inputFields.back()->m_strLabel = "P" + std::to_string(i);
    }
    office::ExcelExport book;
    FillMonitorWorkbook(book, types, nullptr, true);
    office::ExcelSheet& sheet = *book.Item("Wide");
    EXPECT_TRUE(sheet.IsTextFormat(3, 27));
    EXPECT_FALSE(sheet.IsTextFormat(3, 28));
    EXPECT_FALSE(sheet.IsTextFormat(4, 1));
    EXPECT_EQ(sheet.Cell(1, 16), "P12");
}

TEST_F(WorkbookTest, DeviceTypesLevelsAndDevicesBelowTheGroup) {
    CDeviceTypeOutList list;
    // Each requested type path gives one entry, in the order asked for and without merging
    // repeats. The label comes from the last level of the path. The type "a" has no label in the
    // templates and no inputs, yet it keeps its place in the list.
    ASSERT_TRUE(LoadEntityInputProperties(list, {"a\\b\\c", "a\\b", "a\\b", "a"}, "",
                                          ObjectDocument::Node("1.SG.1")));
    ASSERT_EQ(list.size(), 4u);
    auto it = list.begin();
    const CDeviceTypeOut& deep = **it++;
    EXPECT_EQ(deep.m_strLabel, "Level C");
    ASSERT_EQ(deep.m_inputs.size(), 2u);
    EXPECT_EQ(deep.m_inputs[0]->m_strLabel, "Address");
    EXPECT_EQ(deep.m_inputs[1]->m_strLabel, "Community");
    // The first key is not the key of the first input in the list: Address stands first, but the
    // key here is community.
    EXPECT_EQ(deep.m_strFirstKey, "community");
    ASSERT_EQ(deep.m_devices.size(), 1u);
    const CDeviceTypeOut& middle = **it++;
    EXPECT_EQ(middle.m_strLabel, "Level B");
    EXPECT_EQ(middle.m_inputs.size(), 1u);
    // The device below the type-4 group is not collected; the type listed twice has it twice.
    EXPECT_EQ(middle.m_devices.size(), 1u);
    EXPECT_EQ((*it++)->m_devices.size(), 1u);
    const CDeviceTypeOut& top = **it;
    EXPECT_TRUE(top.m_strLabel.empty());
    EXPECT_TRUE(top.m_inputs.empty());

    office::ExcelExport book;
    int written = 0;
    EXPECT_EQ(FillDeviceWorkbook(book, list, &written), "Level C");
    // The count is of rows written, not of distinct devices: router once, and switch once for each
    // of the two "a\\b" entries, which makes 3.
    EXPECT_EQ(written, 3);
    // A new book starts with three sheets, so the fourth type needs an added one. Its label is
    // empty, and an empty label leaves the sheet its default name, Sheet4. The repeated Level B
    // gets the suffix _1.
    EXPECT_EQ(SheetNames(book),
              (std::vector<std::string>{"Level C", "Level B", "Level B_1", "Sheet4"}));
    // The stored community is "public", but the cell shows the mask: this input is handled like a
    // password, so its value does not reach the workbook.
    const Cells levelC = {{{1, 1}, "ID"},        {{1, 2}, "Name"},        {{1, 3}, "Address"},
                          {{1, 4}, "Community"}, {{2, 1}, "1.SG.1.SD.1"}, {{2, 2}, "router"},
                          {{2, 3}, "10.0.0.1"},  {{2, 4}, "*****"}};
    EXPECT_EQ(SheetCells(*book.Item("Level C")), levelC);
    EXPECT_EQ(SheetCells(*book.Item("Level B_1")).at({2, 2}), "switch");
}

TEST_F(WorkbookTest, MissingTemplatesAndMissingObjects) {
    host_.treeFile = reinterpret_cast<void*>(-1);
    CMonitorTypeList types;
    EXPECT_EQ(BuildMonitorTypeList(types, ObjectDocument::Node("1.SG.1")), 0);
    EXPECT_EQ(BuildMonitorTypeList(types, nullptr), 0);
    host_.treeFile = file_;
    // A monitor node whose object the document lost fails the whole collection.
    ObjectDocument::Document().RemoveCommObj("1.SG.1.SD.2.SubMonitor.Ping_4");
    CMonitorTypeList partial;
    // Removing the object leaves its tree node in place, so the collection still walks to Ping_4
    // and then finds nothing behind it. The result is 0 although the other monitors are intact.
    EXPECT_EQ(CollectMonitorTypes(partial, ObjectDocument::Node("1.SG.1")), 0);
}

// The request the monitor tree sends: the group's devices go into a delivered book that reads
// back as written; without templates nothing is delivered.
TEST_F(WorkbookTest, DeviceExportRequestDeliversTheBook) {
    RegisterControls();
    InitViewEventBus();
    RegisterViewWindow(1, parent.m_hWnd);  // the main frame shows the book's path
    tarvex_test::TempFolder home("workbook-home");
    // The delivered book is stored below the home folder, so HOME points to a temporary folder for
    // the length of this test. The guard is declared after that folder and is therefore undone
    // first.
    tarvex_test::EnvGuard homeGuard("HOME", home.Path());
    std::vector<std::string> opened;
    ExcelDeliveryHooks hooks;
    // The hook replaces the opening of the finished book and records the path instead, so no
    // spreadsheet program is started. The previous hooks are put back before the test ends,
    // because this lambda refers to a local vector.
    hooks.open = [&](const std::string& path) { opened.push_back(path); };
    const ExcelDeliveryHooks saved = SetExcelDeliveryHooks(hooks);
    DeviceExportRequest request;
    request.id = "1.SG.1";
    request.deviceTypes = {"a\\b\\c", "a\\b"};
    EXPECT_EQ(RunDialog(parent.m_hWnd, request), IDOK);
    EXPECT_EQ(request.written, 2);
    ASSERT_EQ(opened.size(), 1u);
    // The file name begins with the name of the first sheet, followed by a dash. The delivered
    // book has only the two sheets that were filled, although a new book starts with three.
    EXPECT_NE(opened[0].find("/Level C-"), std::string::npos);
    office::ExcelBook reader;
    ASSERT_EQ(reader.Open(opened[0]), 1);
    EXPECT_EQ(reader.SheetCount(), 2);
    ASSERT_EQ(reader.SelectSheet("level b"), 1);
    std::string name, address;
    // The reader takes the column before the row, the opposite of Cell and SetCell in the export
    // classes. Here (3, 2) means column 3, Address, in row 2.
    reader.GetCellValue(name, 2, 2);
    reader.GetCellValue(address, 3, 2);
    EXPECT_EQ(name + " " + address, "switch 10.0.0.2");

    host_.treeFile = reinterpret_cast<void*>(-1);
    const NoticeBoxMode before = GetNoticeBoxMode();
    // The failing request raises a notice. Sending it to standard error keeps a message box from
    // waiting for a click during the test.
    SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    DeviceExportRequest without;
    without.id = "1.SG.1";
    without.deviceTypes = {"a\\b"};
    EXPECT_EQ(RunDialog(parent.m_hWnd, without), IDCANCEL);
    EXPECT_EQ(opened.size(), 1u);
    SetNoticeBoxMode(before);
    SetExcelDeliveryHooks(saved);
    display->PumpUntilIdle();
    // One message for two requests: the delivered book announced its path, and the failed request
    // sent nothing. The text belongs to the receiver and is freed on the next line.
    EXPECT_EQ(parent.Of(2170).size(), 1u);
    for (const auto& seen : parent.Of(2170)) FreeHandedText(reinterpret_cast<char*>(seen.lParam));
    RegisterViewWindow(1, nullptr);
}

TEST(WorkbookSheetNames, UniqueInTheBookAndValidForTheFormat) {
    // UniqueSheetName adds each result to this list, so the cases build on one another and their
    // order matters. Names are compared without regard to case: "l" finds L and L_1 taken and
    // becomes l_2. A name may have 31 characters, so the second long label is cut to 29 to make
    // room for "_1".
    std::vector<std::string> used{"Sheet1", "Sheet2", "Sheet3"};
    const struct {
        std::string label, name;
    } cases[] = {{"L", "L"},
                 {"L", "L_1"},
                 {"l", "l_2"},
                 {"L_1", "L_1_1"},
                 {"a/b", "a_b"},
                 {"sheet1", "sheet1_1"},
                 {std::string(32, 'x'), std::string(31, 'x')},
                 {std::string(31, 'x'), std::string(29, 'x') + "_1"},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(UniqueSheetName(c.label, used), c.name) << c.label;
}

}  // namespace

namespace {

// A workbook written by the export and read back by the import.
class WorkbookImportTest : public WorkbookTest {
protected:
    std::string SaveMonitorBook(CMonitorTypeList& types) {
        office::ExcelExport book;
        FillMonitorWorkbook(book, types, nullptr, true);
        const std::string path = folder_.File("monitors.xlsx");
        EXPECT_TRUE(book.Save(path));
        return path;
    }
    static CCommObj& Object(const std::string& id) {
        CCommObj* object = nullptr;
        EXPECT_EQ(ObjectDocument::Document().FindCommObj(id, object), 0) << id;
        return *object;
    }
    static std::string Prop(const std::string& id, const std::string& name) {
        // GetPropValueText leaves the string alone when the property does not exist. The preset
        // text therefore tells an absent property from one stored as empty, which several tests
        // depend on.
        std::string value = "<absent>";
        Object(id).GetPropValueText(name, value);
        return value;
    }
};

TEST_F(WorkbookImportTest, MonitorsExportedThenImportedChangeNothing) {
    CMonitorTypeList types;
    ASSERT_EQ(BuildMonitorTypeList(types, ObjectDocument::Node("1.SG.1")), 1);
    office::ExcelBook book;
    ASSERT_EQ(book.Open(SaveMonitorBook(types)), 1);
    ASSERT_EQ(book.SelectSheet("ping"), 1);
    const CMonitorType& ping = *types.Types()[0];
    const auto rows = ReadMonitorSheet(book, ping);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].parent, "router");
    // False means the row changed nothing. That requires Slow to map back to 2, the mask to keep
    // the empty password, and the empty Mode cell of the second monitor to keep its unmatched
    // value 9.
    for (const auto& row : rows) EXPECT_FALSE(ApplyMonitorRow(Object(row.id), row, ping)) << row.id;
    EXPECT_EQ(Prop("1.SG.1.SD.1.SubMonitor.Ping_1", "password"), "");
}

// Edited cells: a choice by its shown text, an emptied value, a new and a masked password, a
// renamed monitor, and a column the operator deleted (its parameter keeps its value).
TEST_F(WorkbookImportTest, EditedMonitorCellsBecomeValues) {
    CMonitorTypeList types;
    ASSERT_EQ(BuildMonitorTypeList(types, ObjectDocument::Node("1.SG.1")), 1);
    const std::string path = SaveMonitorBook(types);
    {
        // The edits are saved and this book is gone before the file is opened again, so the import
        // sees what is on disk. SetCellValue takes the text, then the column, then the row: 3, 2
        // is the monitor name in the first data row.
        office::ExcelBook edit;
        ASSERT_EQ(edit.Open(path), 1);
        ASSERT_EQ(edit.SelectSheet("Ping"), 1);
        edit.SetCellValue("renamed", 3, 2);
        edit.SetCellValue("", 4, 2);        // host emptied
        edit.SetCellValue("fast", 5, 2);    // no such shown text: the value stays
        edit.SetCellValue("secret", 7, 2);  // a new password
        edit.SetCellValue("Fast", 5, 3);    // a choice by its shown text
        edit.SetCellValue("", 6, 1);        // the Count column is gone
        edit.SetCellValue("99", 6, 3);
        ASSERT_EQ(edit.Save(), 1);
    }
    office::ExcelBook book;
    ASSERT_EQ(book.Open(path), 1);
    ASSERT_EQ(book.SelectSheet("Ping"), 1);
    const CMonitorType& ping = *types.Types()[0];
    const auto rows = ReadMonitorSheet(book, ping);
    ASSERT_EQ(rows.size(), 2u);
    // A column without a header gives no entry in params, while an emptied cell under a header
    // gives an entry with empty text. That difference lets host be cleared and count stay at 4,
    // with 99 ignored.
    EXPECT_EQ(rows[0].params.count("count"), 0u);
    for (const auto& row : rows) EXPECT_TRUE(ApplyMonitorRow(Object(row.id), row, ping)) << row.id;
    const std::string first = "1.SG.1.SD.1.SubMonitor.Ping_1";
    const std::string second = "1.SG.1.SD.1.SubMonitor.Ping_2";
    EXPECT_EQ(Object(first).m_strName.str(), "renamed");
    EXPECT_EQ(Prop(first, "zqname"), "renamed");
    EXPECT_EQ(Prop(first, "host"), "");
    EXPECT_EQ(Prop(first, "mode"), "2");
    EXPECT_EQ(Prop(first, "password"), "secret");
    EXPECT_EQ(Prop(second, "mode"), "1");
    EXPECT_EQ(Prop(second, "count"), "4");            // not cleared by the missing column
    EXPECT_EQ(Prop(second, "password"), "<absent>");  // "*****" keeps it as it was
    // A stop asked for before the first row reads nothing.
    std::atomic<bool> stop{true};
    EXPECT_TRUE(ReadMonitorSheet(book, ping, &stop).empty());
}

TEST_F(WorkbookImportTest, DeviceHeadersRowsAndValues) {
    CDeviceTypeOut type("a\\b");
    type.m_strLabel = "Devices";
    for (const char* key : {"first", "second", "secret", "kind"}) {
        type.m_inputs.push_back(new CControlWnd());
        type.m_inputs.back()->m_strName = key;
    }
    type.m_inputs[0]->m_strLabel = "Addr";
    type.m_inputs[1]->m_strLabel = "Addr";
    type.m_inputs[2]->m_strLabel = "Secret";
    type.m_inputs[2]->m_strControlType = "passwordtextbox";
    type.m_inputs[3]->m_strLabel = "Kind";
    type.m_inputs[3]->m_strControlType = "combobox";
    type.m_inputs[3]->m_listChoices = {new CDropData{"1", "Router", ""},
                                       new CDropData{"2", "Router", ""}};
    office::ExcelExport written;
    office::ExcelSheet& sheet = *written.Item("Sheet1");
    sheet.SetName("Devices");
    // The header repeats one label in different case, two rows share an id, and the row 9.9 has an
    // empty name. The row after it has a known id and a name, so it would show up in the result if
    // reading went on.
    const std::vector<std::vector<std::string>> cells = {
        {"ID", "Name", "addr", "ADDR", "Secret", "Kind"},
        {"1.SG.1.SD.1", "router", "x", "10.1.1.1", "*****", "Router"},
        {"1.SG.1.SD.2", "switch", "", "10.0.0.2", "new", "Switch"},
        {"1.SG.1.SD.2", "switch", "", "10.0.0.9", "new", "Switch"},
        {"9.9", "", "", "", "", ""},
        {"1.SG.1.SG.2.SD.1", "after the end", "", "", "", ""}};
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t c = 0; c < cells[r].size(); ++c)
            sheet.SetCell(static_cast<int>(r) + 1, static_cast<int>(c) + 1, cells[r][c]);
    ASSERT_TRUE(written.Save(folder_.File("devices.xlsx")));
    office::ExcelBook book;
    ASSERT_EQ(book.Open(folder_.File("devices.xlsx")), 1);
    ASSERT_EQ(book.SelectSheet("devices"), 1);
    const auto columns = MapDeviceHeader(book, type);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns.at(3)->m_strName, "second");  // both "Addr" headers: the last input
    EXPECT_EQ(columns.at(4)->m_strName, "second");
    std::map<std::string, DeviceImportRow> rows;
    ReadDeviceSheet(book, type, rows);
    ASSERT_EQ(rows.size(), 2u);  // the empty name ends the sheet
    EXPECT_EQ(rows.at("1.SG.1.SD.2").props.at("second"), "10.0.0.9");  // the later row wins

    Object("1.SG.1.SD.1").SetProp("", "secret", false, PropertyValue("stored", 1));
    EXPECT_TRUE(ApplyDeviceRow(Object("1.SG.1.SD.1"), rows.at("1.SG.1.SD.1")));
    EXPECT_EQ(Prop("1.SG.1.SD.1", "second"), "10.1.1.1");
    EXPECT_EQ(Prop("1.SG.1.SD.1", "secret"), "stored");
    EXPECT_EQ(Prop("1.SG.1.SD.1", "kind"), "2");  // the last choice shown "Router"
    EXPECT_TRUE(ApplyDeviceRow(Object("1.SG.1.SD.2"), rows.at("1.SG.1.SD.2")));
    EXPECT_EQ(Prop("1.SG.1.SD.2", "secret"), "new");
    EXPECT_EQ(Prop("1.SG.1.SD.2", "zqname"), "switch");
    // Applied again nothing compares different but the name, which is always written.
    EXPECT_TRUE(ApplyDeviceRow(Object("1.SG.1.SD.2"), rows.at("1.SG.1.SD.2")));
    // A shown text no choice has keeps the value there was (none: empty).
    EXPECT_EQ(Prop("1.SG.1.SD.2", "kind"), "");
}

}  // namespace

namespace {

class MonitorImportJobTest : public WorkbookImportTest {
protected:
    // Once a job is started its hooks run on the worker thread, so they take the lock before
    // touching the lists. The hooks keep a reference to this object, so it must be declared before
    // the job and outlive it.
    struct Seen {
        std::mutex lock;
        std::vector<std::string> lines;
        std::vector<std::string> saved;
        std::vector<CMonitorImportJob::End> ends;
    };
    CMonitorImportJob::Hooks HooksFor(Seen& seen, bool lease = true) {
        CMonitorImportJob::Hooks hooks;
        hooks.log = [&seen](const std::string& line) {
            std::lock_guard<std::mutex> guard(seen.lock);
            seen.lines.push_back(line);
        };
        hooks.lease = [lease] { return lease; };
        // Saving is reported as successful without reaching a server, so a changed monitor goes on
        // to the saved hook. The import's changes still land in the document, where the tests read
        // them.
        hooks.save = [](CCommObj&) { return true; };
        hooks.saved = [&seen](TreeData* node) {
            std::lock_guard<std::mutex> guard(seen.lock);
            seen.saved.push_back(node->GetId().GetString());
        };
        hooks.finished = [&seen](CMonitorImportJob::End end) {
            std::lock_guard<std::mutex> guard(seen.lock);
            seen.ends.push_back(end);
        };
        return hooks;
    }
    std::string EditedBook() {
        CMonitorTypeList types;
        EXPECT_EQ(BuildMonitorTypeList(types, ObjectDocument::Node("1.SG.1")), 1);
        const std::string path = SaveMonitorBook(types);
        office::ExcelBook edit;
        EXPECT_EQ(edit.Open(path), 1);
        EXPECT_EQ(edit.SelectSheet("Ping"), 1);
        // Column 4, row 3 is the host of Ping_2, which had none. It is the only edit, so one
        // monitor counts as changed. The templates must be loaded when this helper runs, or the
        // book would have no types to write.
        edit.SetCellValue("10.9.9.9", 4, 3);
        EXPECT_EQ(edit.Save(), 1);
        return path;
    }
};

TEST_F(MonitorImportJobTest, ImportsEverySheetAndSavesOnlyChangedMonitors) {
    Seen seen;
    const std::string path = EditedBook();
    CMonitorImportJob job(path, HooksFor(seen));
    // Run does the import on the calling thread, so the lists can be read afterwards without the
    // lock. Start, used in the stress test, is the variant with a worker.
    EXPECT_EQ(job.Run(), CMonitorImportJob::kDone);
    EXPECT_EQ(seen.saved, std::vector<std::string>{"1.SG.1.SD.1.SubMonitor.Ping_2"});
    EXPECT_EQ(Prop("1.SG.1.SD.1.SubMonitor.Ping_2", "host"), "10.9.9.9");
    EXPECT_EQ(seen.lines, (std::vector<std::string>{
                              "Opening the workbook...\r\n", "Reading " + path + "\r\n",
                              "Importing sheet Ping...\r\n", "Importing sheet Ping_1...\r\n",
                              "Importing sheet Ping_2...\r\n", "Import finished.\r\n"}));
    EXPECT_EQ(seen.ends, std::vector<CMonitorImportJob::End>{CMonitorImportJob::kDone});
}

// Every way the import ends is reported once, with a line, so the dialog's button comes back.
TEST_F(MonitorImportJobTest, EveryEndIsReported) {
    const std::string path = EditedBook();
    const struct {
        const char* name;
        std::string path;
        bool lease;
        bool plugins;
        CMonitorImportJob::End end;
        const char* lastLine;
    } cases[] = {
        {"no workbook", folder_.File("missing.xlsx"), true, true, CMonitorImportJob::kNoWorkbook,
         "The workbook could not be opened.\r\n"},
        {"no lease", path, false, true, CMonitorImportJob::kNoLease,
         "The server could not be reached; nothing was imported.\r\n"},
        {"no plug-in templates", path, true, false, CMonitorImportJob::kNoPluginData,
         "Import finished.\r\n"},
    };
    for (const auto& c : cases) {
        Seen seen;
        // The handle is switched only after the book was made, since making it needs the
        // templates. Without them the job ends as kNoPluginData, yet its last line is the ordinary
        // finishing one, so the end code alone tells the two apart.
        host_.treeFile = c.plugins ? file_ : reinterpret_cast<void*>(-1);
        CMonitorImportJob job(c.path, HooksFor(seen, c.lease));
        EXPECT_EQ(job.Run(), c.end) << c.name;
        EXPECT_EQ(seen.ends, std::vector<CMonitorImportJob::End>{c.end}) << c.name;
        ASSERT_FALSE(seen.lines.empty()) << c.name;
        EXPECT_EQ(seen.lines.back(), c.lastLine) << c.name;
        EXPECT_TRUE(seen.saved.empty()) << c.name;
    }
    host_.treeFile = file_;
}

TEST_F(MonitorImportJobTest, SheetsPastTheLastNumberAreNeverRead) {
    office::ExcelExport book;
    // The book starts with three sheets, and 254 more make 257. The job stops after number 255, so
    // both sheet 256 and sheet 257 stay unread; a host of "changed" at the end would show that the
    // limit had moved.
    for (int n = 4; n <= 257; ++n) book.Add();
    for (int n = 1; n <= 257; ++n) book.Item(n)->SetName("S" + std::to_string(n));
    // Only the 256th sheet names a known monitor, with a new host.
    office::ExcelSheet& late = *book.Item(256);
    late.SetCell(1, 4, "Host");
    late.SetCell(2, 2, "1.SG.1.SD.1.SubMonitor.Ping_1");
    late.SetCell(2, 3, "ping router");
    late.SetCell(2, 4, "changed");
    ASSERT_TRUE(book.Save(folder_.File("many.xlsx")));
    Seen seen;
    CMonitorImportJob job(folder_.File("many.xlsx"), HooksFor(seen));
    EXPECT_EQ(job.Run(), CMonitorImportJob::kDone);
    EXPECT_EQ(
        std::count_if(seen.lines.begin(), seen.lines.end(),
                      [](const std::string& l) { return l.rfind("Importing sheet", 0) == 0; }),
        255);
    EXPECT_EQ(Prop("1.SG.1.SD.1.SubMonitor.Ping_1", "host"), "10.0.0.1");
}

// Closing the dialog while the worker runs: the stop is honoured, the worker joined, its end
// reported once. Bounded: a fixed number of rounds.
TEST_F(MonitorImportJobTest, StopDuringTheImportStress) {
    const std::string path = EditedBook();
    for (int round = 0; round < 12; ++round) {
        Seen seen;
        {
            CMonitorImportJob job(path, HooksFor(seen));
            job.Start();
            // Four of the twelve rounds stop the job right after its start, and the other eight
            // first give the worker a chance to run. Whether the stop or the end of the import
            // wins is open, so both kDone and kStopped are accepted below.
            if (round % 3 != 0) std::this_thread::yield();
            job.Stop();
        }
        std::lock_guard<std::mutex> guard(seen.lock);
        // Stop and then the destructor have both run by now, and still only one end may have been
        // reported. A stopped import closes with the same last line as a finished one.
        ASSERT_EQ(seen.ends.size(), 1u) << round;
        EXPECT_TRUE(seen.ends[0] == CMonitorImportJob::kDone ||
                    seen.ends[0] == CMonitorImportJob::kStopped)
            << round;
        EXPECT_EQ(seen.lines.back(), "Import finished.\r\n");
    }
}

}  // namespace

// The polling export over real .xlsx and .docx copies made by the tests, with a scripted value
// source and a recording sink: the copy's name, the markers, the worksheet's bounds, the
// refusals, a stop, and both exports at once.
#include "console/reports/definitions/cdm_data_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/reports/definitions/document_polling_source.h"
#include "console/reports/definitions/polling_export_sink.h"
#include "console/reports/definitions/polling_value_source.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_export.h"
#include "outside_office/excel_sheet.h"
#include "outside_office/word_document.h"
#include "outside_zip/zip_archive.h"

namespace {

namespace fs = std::filesystem;

// 2026-12-15 19:20:05 UTC.
constexpr std::time_t kStamp = 1797362405;

class UtcZone : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};
const auto* const kUtcZone = ::testing::AddGlobalTestEnvironment(new UtcZone);

// Texts by id: "<id>" for every id, the address word "IP".
std::string PollingTestText(int id) { return id == 34753 ? "IP" : "<" + std::to_string(id) + ">"; }

class ScriptedSource : public PollingValueSource {
public:
    std::vector<CDMData> entries;
    std::map<std::string, std::string> addresses;  // key -> address
    std::map<std::string, int> states;             // id -> state
    std::map<std::string, std::pair<int, std::pair<std::string, std::string>>> fields;  // id.f
    std::vector<CDMData> PollingEntries() override { return entries; }
    int TargetAddress(const std::string& key, std::string& address) override {
        const auto found = addresses.find(key);
        if (found == addresses.end()) return 1;
        address = found->second;
        return 0;
    }
    bool NodeState(const std::string& id, int& state) override {
        const auto found = states.find(id);
        if (found == states.end()) return false;
        state = found->second;
        return true;
    }
    int LatestFieldValue(const std::string& id, const std::string& field, std::string& value,
                         std::string& unit) override {
        const auto found = fields.find(id + "|" + field);
        if (found == fields.end()) return 1;
        value = found->second.second.first;
        unit = found->second.second.second;
        return found->second.first;
    }
};

ScriptedSource SampleSource() {
    ScriptedSource source;
    source.entries = {{"poller", "root:site:poller:", "1.SD.7"},
                      {"backup", "root:backup:", "1.SD.8"}};
    source.addresses = {{"1.SD.7", "10.0.0.7"}};
    source.states = {{"1.SD.1.SubMonitor.Ping_1", 1}, {"1.SD.2", 3}, {"1.SD.3", 9}};
    source.fields = {{"1.SD.1.SubMonitor.Cpu_1|usage", {0, {"42", "%"}}},
                     {"1.SD.1.SubMonitor.Up_1|uptime", {0, {"17", ""}}},
                     {"1.SD.1.SubMonitor.Far_1|usage", {5, {"", ""}}}};
    return source;
}

class RecordingSink : public PollingExportSink {
public:
    std::vector<std::string> lines;
    std::vector<int> counts, messages;
    int stopAfter = -1;  // stop once this many cells are filled
    void LogLine(const std::string& text) override { lines.push_back(text); }
    void Progress(int count) override { counts.push_back(count); }
    void Message(int textId) override { messages.push_back(textId); }
    bool StopRequested() override {
        return stopAfter >= 0 && static_cast<int>(counts.size()) >= stopAfter;
    }
};

CDMDataList MakeList(std::time_t now = kStamp) {
    CDMDataList list;
    list.m_text = PollingTestText;
    list.m_now = [now] { return now; };
    return list;
}

class PollingFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("polling_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string File(const std::string& name) const { return (m_dir / name).string(); }
    // A workbook whose Sheet1 holds `cells` (row, column, text).
    std::string Workbook(const std::string& name,
                         const std::vector<std::tuple<int, int, std::string>>& cells) {
        office::ExcelExport book;
        for (const auto& [row, column, text] : cells)
            book.Item("Sheet1")->SetCell(row, column, text);
        const std::string path = File(name);
        EXPECT_TRUE(book.Save(path));
        return path;
    }
    static std::string Cell(const std::string& path, int row, int column) {
        office::ExcelBook book;
        std::string text;
        EXPECT_EQ(book.Open(path), 1);
        EXPECT_EQ(book.SelectSheet("Sheet1"), 1);
        book.GetCellValue(text, column, row);
        return text;
    }
    fs::path m_dir;
};

TEST(PollingCopyPath, StampGoesBeforeTheFileNamesExtension) {
    const struct {
        const char* chosen;
        const char* copy;
    } cases[] = {
        {"/a/check.xls", "/a/check20261215192005.xls"},
        {"C:\\a\\check.xls", "C:\\a\\check20261215192005.xls"},
        {"/a/x.tar.xlsx", "/a/x.tar20261215192005.xlsx"},
        // A dotted folder with a name without extension: the stamp ends the name.
        {"/a.b/check", "/a.b/check20261215192005"},
        {"C:\\a.b\\check", "C:\\a.b\\check20261215192005"},
        {"check.docx", "check20261215192005.docx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDMDataList::CopyPath(c.chosen, kStamp), c.copy) << c.chosen;
}

TEST(PollingMarkers, ResolveByTable) {
    ScriptedSource source = SampleSource();
    CDMDataList list = MakeList();
    for (CDMData& entry : source.entries) list.push_back(entry);
    const struct {
        const char* cell;
        int code;
        const char* result;
    } cases[] = {
        {"$$1.SD.1.SubMonitor.Ping_1.state$$", 0, "<34193>"},
        {"$$1.SD.2.state$$", 0, "<33653>"},
        {"$$1.SD.3.state$$", 0, "<33144>"},  // an unknown code
        {"$$1.SD.404.state$$", 0, ""},       // no such node: left
        {"$$nodot$$", 4, ""},
        {"$$1.SD.1.SubMonitor.Cpu_1.usage$$", 0, "42(%)"},
        {"$$1.SD.1.SubMonitor.Up_1.uptime$$", 0, "17"},  // no unit: no "()"
        {"$$1.SD.1.SubMonitor.Far_1.usage$$", 5, ""},
        {"$$1.SD.1.SubMonitor.None.usage$$", 1, ""},
        {"##pollerIP##", 0, "10.0.0.7"},
        {"##root:site:poller:IP##", 0, "10.0.0.7"},  // by path
        {"##1.SD.7IP##", 0, "10.0.0.7"},             // by key
        {"##backupIP##", 1, ""},                     // its object is gone
        {"##strangerIP##", 1, ""},
        {"##poller##", 3, ""},
        {"##pollerIP", 3, ""},
        {"##pollerIP## $$1.SD.2.state$$", 0, "10.0.0.7"},  // "##" first
        {"plain text", 0, ""},
        {"$$half", 0, ""},
    };
    for (const auto& c : cases) {
        std::string result = "stale";
        EXPECT_EQ(list.ResolveMarker(c.cell, result, source), c.code) << c.cell;
        EXPECT_EQ(result, c.result) << c.cell;
    }
}

TEST_F(PollingFolder, SheetScanStopsAtTheTwentySecondEmptyRowAndColumnThirtyNine) {
    std::vector<std::tuple<int, int, std::string>> cells;
    for (int row = 1; row <= 10; ++row) cells.emplace_back(row, 1, "$$1.SD.2.state$$");
    cells.emplace_back(1, 39, "$$1.SD.2.state$$");
    cells.emplace_back(1, 40, "$$1.SD.2.state$$");
    cells.emplace_back(2, 2, "keep me");
    // Rows 11-31 empty (21), row 32 holds a marker, 33 is the 22nd empty row, 34 never read.
    cells.emplace_back(32, 3, "$$1.SD.1.SubMonitor.Cpu_1.usage$$");
    cells.emplace_back(34, 1, "$$1.SD.2.state$$");
    const std::string chosen = Workbook("check.xlsx", cells);
    ScriptedSource source = SampleSource();
    RecordingSink sink;
    CDMDataList list = MakeList();
    ASSERT_EQ(list.ExportPollingToSheet(chosen, source, sink), 12);
    const std::string copy = File("check20261215192005.xlsx");
    EXPECT_EQ(Cell(copy, 1, 1), "<33653>");
    EXPECT_EQ(Cell(copy, 10, 1), "<33653>");
    EXPECT_EQ(Cell(copy, 1, 39), "<33653>");
    EXPECT_EQ(Cell(copy, 1, 40), "$$1.SD.2.state$$");
    EXPECT_EQ(Cell(copy, 2, 2), "keep me");
    EXPECT_EQ(Cell(copy, 32, 3), "42(%)");
    EXPECT_EQ(Cell(copy, 34, 1), "$$1.SD.2.state$$");
    // The template stays as it was.
    EXPECT_EQ(Cell(chosen, 1, 1), "$$1.SD.2.state$$");
    const std::vector<std::string> lines = {"<34862>", "<33853>", "<33999>", "<34860>" + copy};
    EXPECT_EQ(sink.lines, lines);
    EXPECT_EQ(sink.counts.size(), 12u);
    EXPECT_EQ(sink.counts.back(), 12);
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(PollingFolder, SheetScanEndsBeforeAMarkerPastTheTwentySecondEmptyRow) {
    const std::string chosen =
        Workbook("late.xlsx", {{1, 1, "$$1.SD.2.state$$"}, {24, 1, "$$1.SD.2.state$$"}});
    ScriptedSource source = SampleSource();
    RecordingSink sink;
    CDMDataList list = MakeList();
    ASSERT_EQ(list.ExportPollingToSheet(chosen, source, sink), 1);
    EXPECT_EQ(Cell(File("late20261215192005.xlsx"), 24, 1), "$$1.SD.2.state$$");
}

TEST_F(PollingFolder, RefusalsEndTheExportWithTheirLineOrMessage) {
    ScriptedSource source = SampleSource();
    const std::string chosen = Workbook("check.xlsx", {{1, 1, "$$1.SD.2.state$$"}});
    {
        // A second start in the same second: the copy is there already and is not replaced.
        RecordingSink first, second;
        CDMDataList a = MakeList(), b = MakeList();
        ASSERT_EQ(a.ExportPollingToSheet(chosen, source, first), 1);
        EXPECT_EQ(b.ExportPollingToSheet(chosen, source, second), -1);
        const std::string copy = File("check20261215192005.xlsx");
        EXPECT_EQ(second.lines, std::vector<std::string>{"<34384>" + copy + "<34623>"});
        EXPECT_EQ(Cell(copy, 1, 1), "<33653>");
    }
    {
        RecordingSink sink;
        CDMDataList list = MakeList();
        EXPECT_EQ(list.ExportPollingToSheet(File("missing.xlsx"), source, sink), -1);
        ASSERT_EQ(sink.lines.size(), 1u);
        EXPECT_EQ(sink.lines[0].rfind("<34384>", 0), 0u);
    }
    {
        // An old binary book is read-only here: refused at the open, never logged as saved.
        const std::string xls = File("old.xls");
        std::ofstream(xls, std::ios::binary)
            << std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) << std::string(504, '\0');
        RecordingSink sink;
        CDMDataList list = MakeList();
        EXPECT_EQ(list.ExportPollingToSheet(xls, source, sink), -1);
        EXPECT_EQ(sink.messages, std::vector<int>{34861});
        EXPECT_EQ(sink.lines, (std::vector<std::string>{"<34862>", "<33853>"}));
    }
    {
        const std::string junk = File("junk.docx");
        std::ofstream(junk) << "not a document";
        RecordingSink sink;
        CDMDataList list = MakeList();
        EXPECT_EQ(list.ExportPollingToDocument(junk, source, sink), -1);
        EXPECT_EQ(sink.messages, std::vector<int>{34861});
    }
}

TEST_F(PollingFolder, StopEndsBetweenCellsWithoutSaving) {
    std::vector<std::tuple<int, int, std::string>> cells;
    for (int row = 1; row <= 5; ++row) cells.emplace_back(row, 1, "$$1.SD.2.state$$");
    const std::string chosen = Workbook("check.xlsx", cells);
    ScriptedSource source = SampleSource();
    RecordingSink sink;
    sink.stopAfter = 2;
    CDMDataList list = MakeList();
    EXPECT_EQ(list.ExportPollingToSheet(chosen, source, sink), -1);
    EXPECT_EQ(sink.counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(Cell(File("check20261215192005.xlsx"), 1, 1), "$$1.SD.2.state$$");
    for (const std::string& line : sink.lines) EXPECT_EQ(line.find("<34860>"), std::string::npos);
}

std::string PollingZip(const std::vector<std::pair<std::string, std::string>>& parts) {
    CZipMemFile memory;
    CZipArchive archive;
    archive.Open(memory, CZipArchive::zipCreate);
    for (const auto& [name, bytes] : parts) {
        CZipMemFile part(bytes.data(), bytes.size());
        archive.AddNewFile(part, name.c_str(), 6);
    }
    archive.Close();
    return std::string(reinterpret_cast<const char*>(memory.GetData()), memory.GetLength());
}

// A .docx with one 2x2 table of the four texts.
void WritePollingDocx(const std::string& path, const std::vector<std::string>& texts) {
    std::string rows;
    for (int row = 0; row < 2; ++row) {
        rows += "<w:tr>";
        for (int column = 0; column < 2; ++column)
            rows += "<w:tc><w:p><w:r><w:t>" + texts[row * 2 + column] + "</w:t></w:r></w:p></w:tc>";
        rows += "</w:tr>";
    }
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:tbl><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid>" +
        rows + "</w:tbl><w:p/></w:body></w:document>";
    const std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
        "Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";
    const std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
        "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
    std::ofstream(path, std::ios::binary) << PollingZip(
        {{"[Content_Types].xml", types}, {"_rels/.rels", rels}, {"word/document.xml", document}});
}

std::string DocCell(const std::string& path, int row, int column) {
    office::WordDocument document;
    std::string text;
    EXPECT_EQ(document.Open(path), 1);
    EXPECT_EQ(document.AttachSelection(), 1);
    document.GetCellText(1, row, column, text);
    return text;
}

TEST_F(PollingFolder, DocumentTablesFilledCellByCell) {
    const std::string chosen = File("check.docx");
    WritePollingDocx(chosen,
                     {"##pollerIP##", "label", "$$nodot$$", "$$1.SD.1.SubMonitor.Up_1.uptime$$"});
    ScriptedSource source = SampleSource();
    RecordingSink sink;
    CDMDataList list = MakeList();
    ASSERT_EQ(list.ExportPollingToDocument(chosen, source, sink), 2);
    const std::string copy = File("check20261215192005.docx");
    EXPECT_EQ(DocCell(copy, 1, 1), "10.0.0.7");
    EXPECT_EQ(DocCell(copy, 1, 2), "label");
    EXPECT_EQ(DocCell(copy, 2, 1), "$$nodot$$");
    EXPECT_EQ(DocCell(copy, 2, 2), "17");
    EXPECT_EQ(DocCell(chosen, 1, 1), "##pollerIP##");
    const std::vector<std::string> lines = {"<34862>", "<33853>", "<34383>", "<34860>" + copy};
    EXPECT_EQ(sink.lines, lines);
}

// Both halves of the page at once, each export on its own list: neither sees the other's
// entries, and repeated exports do not grow a shared list.
TEST_F(PollingFolder, BothExportsAtOnceStress) {
    const std::string sheet =
        Workbook("s.xlsx", {{1, 1, "##pollerIP##"}, {2, 1, "$$1.SD.2.state$$"}});
    const std::string doc = File("d.docx");
    WritePollingDocx(doc, {"##pollerIP##", "$$1.SD.2.state$$", "x", "y"});
    constexpr int kRounds = 8;
    std::atomic<int> failures{0};
    auto run = [&](bool excel) {
        ScriptedSource source = SampleSource();
        for (int round = 0; round < kRounds; ++round) {
            CDMDataList list = MakeList(kStamp + round);
            RecordingSink sink;
            const int filled = excel ? list.ExportPollingToSheet(sheet, source, sink)
                                     : list.ExportPollingToDocument(doc, source, sink);
            if (filled != 2 || list.size() != source.entries.size()) ++failures;
        }
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::thread excel(run, true), word(run, false);
    excel.join();
    word.join();
    EXPECT_LT(std::chrono::steady_clock::now(), deadline);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(Cell(File("s20261215192012.xlsx"), 1, 1), "10.0.0.7");
    EXPECT_EQ(DocCell(File("d20261215192012.docx"), 1, 2), "<33653>");
}

// The document-backed source over a document filled by the test: node paths and states, an
// object's target address, and a monitor whose node or parent's object is missing.
TEST(DocumentPollingSourceTest, ReadsTheDocumentsNodesAndObjects) {
    CHqDataDocoment document;
    TreeData root, site, poller, orphan;
    root.SetId("1");
    root.SetName(CountedText("root"));
    site.SetId("1.SD.3");
    site.SetName(CountedText("site"));
    site.m_pParent = &root;
    poller.SetId("1.SD.3.7");
    poller.SetName(CountedText("poller"));
    poller.m_pParent = &site;
    poller.m_nState = 3;
    orphan.SetId("1.SD.9.1");
    for (TreeData* node : {&root, &site, &poller, &orphan})
        document.SetTreeData(node->GetId().GetString(), node);
    auto object = std::make_unique<CCommObj>("127.0.0.1", 1, "{g}");
    object->m_nType = TreeData::kKindGroup;
    object->SetProp("", "_target_ip", false, PropertyValue("10.0.0.7"));
    document.SetCommObj("1.SD.3.7", object.get());
    auto monitor = std::make_unique<CCommObj>("127.0.0.1", 1, "{g}");
    document.SetCommObj("1.SD.9.1", monitor.get());

    DocumentPollingSource source(document, GetDataHost());
    EXPECT_EQ(DocumentPollingSource::NodePath(&poller), "root:site:poller:");
    EXPECT_EQ(DocumentPollingSource::NodePath(nullptr), "");
    int state = -1;
    ASSERT_TRUE(source.NodeState("1.SD.3.7", state));
    EXPECT_EQ(state, 3);
    EXPECT_FALSE(source.NodeState("1.SD.404", state));
    std::string address;
    EXPECT_EQ(source.TargetAddress("1.SD.3.7", address), 0);
    EXPECT_EQ(address, "10.0.0.7");
    std::string value, unit;
    // No object for the node's id; a monitor whose parent has no object.
    EXPECT_EQ(source.LatestFieldValue("1.SD.3", "usage", value, unit), 1);
    EXPECT_EQ(source.LatestFieldValue("1.SD.9.1", "usage", value, unit), 1);
    EXPECT_EQ(source.LatestFieldValue("1.SD.404", "usage", value, unit), 1);

    // Through the export's rules: the state text of the node and the object's address.
    CDMDataList list = MakeList();
    list.emplace_back("poller", DocumentPollingSource::NodePath(&poller), "1.SD.3.7");
    std::string result;
    EXPECT_EQ(list.ResolveMarker("$$1.SD.3.7.state$$", result, source), 0);
    EXPECT_EQ(result, "<33653>");
    EXPECT_EQ(list.ResolveMarker("##root:site:poller:IP##", result, source), 0);
    EXPECT_EQ(result, "10.0.0.7");
    for (TreeData* node : {&root, &site, &poller, &orphan})
        document.RemoveTreeData(node->GetId().GetString());
    document.RemoveCommObj("1.SD.3.7");
    document.RemoveCommObj("1.SD.9.1");
}

}  // namespace

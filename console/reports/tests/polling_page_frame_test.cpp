// The polling report page inside the console's main window, logged in to the stand-ins (data
// server, web service and HqU in process) with the sample set: the markers' values as the
// logged-in document and the servers give them (the HqU's task servers, a node's state, a
// monitor's newest value by its plug-in's outputs and from its log database's records), then the
// page itself: templates chosen with the "..." buttons, both exports started at once with the
// start buttons, the logs, the filled copies, a refused old workbook, a stop, and a page that
// goes while its worker still runs. Pictures under
// <build>/artefacts/console-frame/polling_page_<en|zh>.png.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/hq_center_view.h"
#include "console/reports/definitions/cdm_data_list.h"
#include "console/reports/definitions/document_polling_source.h"
#include "console/reports/definitions/hq_polling_view.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_export.h"
#include "outside_office/excel_sheet.h"
#include "outside_office/word_document.h"
#include "outside_zip/zip_archive.h"
#include "platform/file_dialog.h"
#include "platform/list_controls.h"
#include "report_frame_fixture.h"

namespace polling_page_frame_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Half = HqPollingView::Half;

// 2026-12-30 21:40:05 UTC: the copies' stamp.
constexpr std::time_t kPollingStamp = 1798666805;
// The centre frame's window code.
constexpr int kCentreViewCode = 17;

std::string PollingText(int id) { return GetDataHost().LoadText(static_cast<int>(id)); }

// The copies' stamp as the console's zone writes it.
std::string PollingStamp() {
    std::tm local{};
    localtime_r(&kPollingStamp, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return stamp;
}

// A .docx with one table of one row of the texts, in order.
void WritePollingTable(const std::string& path, const std::vector<std::string>& texts) {
    std::string cells;
    for (const std::string& text : texts)
        cells += "<w:tc><w:p><w:r><w:t>" + text + "</w:t></w:r></w:p></w:tc>";
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:tbl><w:tr>" +
        cells + "</w:tr></w:tbl><w:p/></w:body></w:document>";
    const std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
        "Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
    const std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
        "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
    CZipMemFile memory;
    CZipArchive archive;
    archive.Open(memory, CZipArchive::zipCreate);
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::string>{"[Content_Types].xml", types},
          {"_rels/.rels", rels},
          {"word/document.xml", document}}) {
        CZipMemFile part(bytes.data(), bytes.size());
        archive.AddNewFile(part, name.c_str(), 6);
    }
    archive.Close();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(memory.GetData()),
               static_cast<std::streamsize>(memory.GetLength()));
}

std::string SheetCell(const std::string& path, int row, int column) {
    office::ExcelBook book;
    std::string text;
    if (book.Open(path) != 1 || book.SelectSheet("Sheet1") != 1) return "<unreadable>";
    book.GetCellValue(text, column, row);
    return text;
}

std::string TableCell(const std::string& path, int column) {
    office::WordDocument document;
    std::string text;
    if (document.Open(path) != 1 || document.AttachSelection() != 1) return "<unreadable>";
    document.GetCellText(1, 1, column, text);
    return text;
}

// A value source that holds the export in its list of servers until released, and reports
// that it got there.
class HeldSource : public PollingValueSource {
public:
    std::atomic<bool> reached{false};
    std::atomic<bool> release{false};
    std::vector<CDMData> PollingEntries() override {
        reached = true;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (!release && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return {};
    }
    int TargetAddress(const std::string&, std::string&) override { return 1; }
    bool NodeState(const std::string&, int& state) override {
        state = 1;
        return true;
    }
    int LatestFieldValue(const std::string&, const std::string&, std::string&,
                         std::string&) override {
        return 1;
    }
};

// What a page's export reads: the test's held source, which outlives the page.
class LentSource : public PollingValueSource {
public:
    explicit LentSource(std::shared_ptr<HeldSource> to) : m_to(std::move(to)) {}
    std::vector<CDMData> PollingEntries() override { return m_to->PollingEntries(); }
    int TargetAddress(const std::string& key, std::string& address) override {
        return m_to->TargetAddress(key, address);
    }
    bool NodeState(const std::string& id, int& state) override {
        return m_to->NodeState(id, state);
    }
    int LatestFieldValue(const std::string& id, const std::string& field, std::string& value,
                         std::string& unit) override {
        return m_to->LatestFieldValue(id, field, value, unit);
    }

private:
    std::shared_ptr<HeldSource> m_to;
};

class PollingPageFrameTest : public report_frame_test::ReportFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        StartHqUAndAreas(report_frame_test::Areas::kReports);
        if (HasFatalFailure()) return;
        folder_ = fs::temp_directory_path() / ("polling_page_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        ReportFrameTest::TearDown();
        fs::remove_all(folder_);
    }
    void Begin() {
        WriteIni("[Client]\nlanguage=" + std::to_string(GetParam()) + "\nwritelog=1\n");
        ASSERT_NE(Start(), nullptr) << stderr_;
        ASSERT_TRUE(WaitForTheLoad());
    }
    HqPollingView* ShowPage() {
        ShowPageData data;
        data.sourceCode = kViewCodeReportTree;
        data.pageCode = HqPollingView::kPageCode;
        data.title = "Polling";
        FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeReportTree);
        auto* centre =
            dynamic_cast<CHqCenterView*>(CWnd::FromHandlePermanent(GetViewWindow(kCentreViewCode)));
        if (centre == nullptr) return nullptr;
        auto* page = dynamic_cast<HqPollingView*>(centre->FindPage(HqPollingView::kPageCode));
        if (page == nullptr || !Settle([&] { return page->IsWindowVisible() != FALSE; }))
            return nullptr;
        page->m_now = [] { return kPollingStamp; };
        page->m_notice = [this](const std::string& text) { notices_.push_back(text); };
        page->m_choosePath = [this](Half half, std::string& path) {
            path = half == HqPollingView::kExcel ? excel_ : word_;
            return !path.empty();
        };
        return page;
    }
    // A real click in the middle of a control of the page.
    void ClickOn(CWnd& control) {
        CRect rect;
        control.GetWindowRect(&rect);
        Click(rect.CenterPoint());
    }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    void Keep(const std::string& name) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      name + (GetParam() == 1 ? "_en" : "_zh")));
    }
    static std::string Window(CWnd& control) {
        CString text;
        control.GetWindowText(text);
        return text.GetString();
    }

    fs::path folder_;
    std::string excel_, word_;
    std::vector<std::string> notices_;
};

// The markers against the logged-in document and the servers behind it: a task server of the
// HqU by its label (its address from the HqU's record: the sample's servers are no tree nodes),
// a node's state, a Ping monitor's newest value through its plug-in's outputs (way 1) and a CPU
// monitor's from the newest record of its log database, and what is missing.
TEST_P(PollingPageFrameTest, MarkersReadTheLoggedInDocumentAndTheServers) {
    Begin();
    CHqDataDocoment& document = CHqBaseApp::PeekInstance()->GetDataDocument();
    DocumentPollingSource source(document, GetDataHost());
    const std::vector<CDMData> entries = source.PollingEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].m_strName, "Task server 1");
    EXPECT_EQ(entries[0].m_strKey, "TS1");
    EXPECT_EQ(entries[0].m_strPath, "");

    CDMDataList list;
    list.m_text = PollingText;
    for (const CDMData& entry : entries) list.push_back(entry);
    const std::string word = PollingText(34753);
    ASSERT_FALSE(word.empty());
    TreeData* node = nullptr;
    ASSERT_EQ(document.FindTreeData("1.SD.1", node), 0);
    const std::string state = list.StateText(node->m_nState);
    const struct {
        std::string cell;
        int code;
        std::string result;
    } cases[] = {
        {"##Task server 2" + word + "##", 0, "127.0.0.1"},
        {"##TS3" + word + "##", 0, "127.0.0.1"},  // by key
        {"##Nobody" + word + "##", 1, ""},
        {"$$1.SD.1.state$$", 0, state},
        {"$$1.SD.404.state$$", 0, ""},
        // The CPU's newest record (its plug-in has no way of its own): 25.7 %, two decimals.
        {"$$1.SD.1.SubMonitor.Cpu_1.usage$$", 0, "25.70(%)"},
        // The Ping's outputs (way 1): the newest record's round trip, in ms.
        {"$$1.SD.1.SubMonitor.Ping_1.roundtrip$$", 0, "2.17(ms)"},
        {"$$1.SD.1.SubMonitor.Ping_1.nosuchfield$$", 1, ""},
        {"$$1.SD.1.SubMonitor.Gone_1.usage$$", 1, ""},
    };
    for (const auto& c : cases) {
        std::string result = "stale";
        EXPECT_EQ(list.ResolveMarker(c.cell, result, source), c.code) << c.cell;
        EXPECT_EQ(result, c.result) << c.cell;
    }
}

// Both templates chosen and started by clicks, the two exports at once: each log tells its
// steps, the copies are filled and stamped, the templates stay, the buttons read "Start" again.
TEST_P(PollingPageFrameTest, BothTemplatesAreFilledAtOnceFromThePageButtons) {
    Begin();
    const std::string word = PollingText(34753);
    excel_ = File("check.xlsx");
    {
        office::ExcelExport book;
        book.Item("Sheet1")->SetCell(1, 1, "Server");
        book.Item("Sheet1")->SetCell(1, 2, "##Task server 1" + word + "##");
        book.Item("Sheet1")->SetCell(2, 1, "CPU");
        book.Item("Sheet1")->SetCell(2, 2, "$$1.SD.1.SubMonitor.Cpu_1.usage$$");
        book.Item("Sheet1")->SetCell(3, 1, "Ping");
        book.Item("Sheet1")->SetCell(3, 2, "$$1.SD.1.SubMonitor.Ping_1.roundtrip$$");
        ASSERT_TRUE(book.Save(excel_));
    }
    word_ = File("check.docx");
    WritePollingTable(word_,
                      {"$$1.SD.1.SubMonitor.Cpu_1.usage$$", "##TS2" + word + "##", "$$nodot$$"});
    HqPollingView* page = ShowPage();
    ASSERT_NE(page, nullptr);
    const std::string start = PollingText(HqPollingView::kStartText);
    EXPECT_EQ(Window(page->StartButton(HqPollingView::kExcel)), start);

    ClickOn(page->ChooseButton(HqPollingView::kExcel));
    ClickOn(page->ChooseButton(HqPollingView::kWord));
    EXPECT_EQ(page->Path(HqPollingView::kExcel), excel_);
    EXPECT_EQ(Window(page->PathBox(HqPollingView::kWord)), word_);

    ClickOn(page->StartButton(HqPollingView::kExcel));
    ClickOn(page->StartButton(HqPollingView::kWord));
    ASSERT_TRUE(Settle([&] {
        return !page->IsRunning(HqPollingView::kExcel) && !page->IsRunning(HqPollingView::kWord);
    }));
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(page->LastFilled(HqPollingView::kExcel), 3);
    EXPECT_EQ(page->LastFilled(HqPollingView::kWord), 2);
    EXPECT_EQ(Window(page->StartButton(HqPollingView::kExcel)), start);
    EXPECT_EQ(Window(page->StartButton(HqPollingView::kWord)), start);

    const std::string sheetCopy = File("check" + PollingStamp() + ".xlsx");
    const std::string tableCopy = File("check" + PollingStamp() + ".docx");
    EXPECT_EQ(SheetCell(sheetCopy, 1, 2), "127.0.0.1");
    EXPECT_EQ(SheetCell(sheetCopy, 2, 2), "25.70(%)");
    EXPECT_EQ(SheetCell(sheetCopy, 3, 2), "2.17(ms)");
    EXPECT_EQ(SheetCell(sheetCopy, 2, 1), "CPU");
    EXPECT_EQ(SheetCell(excel_, 1, 2), "##Task server 1" + word + "##");
    EXPECT_EQ(TableCell(tableCopy, 1), "25.70(%)");
    EXPECT_EQ(TableCell(tableCopy, 2), "127.0.0.1");
    EXPECT_EQ(TableCell(tableCopy, 3), "$$nodot$$");

    // Each log: its steps in order, the count line kept with the line after it.
    char count[64];
    std::snprintf(count, sizeof count, PollingText(HqPollingView::kCountText).c_str(), 3);
    const std::string sheetLog = PollingText(34862) + "\r\n" + PollingText(33853) + "\r\n" +
                                 PollingText(33999) + "\r\n" + count + PollingText(34860) +
                                 sheetCopy + "\r\n";
    EXPECT_EQ(page->Log(HqPollingView::kExcel).Shown(), sheetLog);
    EXPECT_EQ(Window(page->LogBox(HqPollingView::kExcel)), sheetLog);
    std::snprintf(count, sizeof count, PollingText(HqPollingView::kCountText).c_str(), 2);
    EXPECT_EQ(page->Log(HqPollingView::kWord).Shown(),
              PollingText(34862) + "\r\n" + PollingText(33853) + "\r\n" + PollingText(34383) +
                  "\r\n" + count + PollingText(34860) + tableCopy + "\r\n");
    Keep("polling_page");

    // A second start in the same second: the copy exists, the export ends at once.
    ClickOn(page->StartButton(HqPollingView::kExcel));
    ASSERT_TRUE(Settle([&] { return !page->IsRunning(HqPollingView::kExcel); }));
    EXPECT_EQ(page->LastFilled(HqPollingView::kExcel), -1);
    EXPECT_EQ(page->Log(HqPollingView::kExcel).Shown(),
              PollingText(34384) + sheetCopy + PollingText(34623) + "\r\n");
}

// An old binary workbook is refused with a message box (never logged as saved); a stop ends a
// held export through 2059, and a command while it stops is ignored.
TEST_P(PollingPageFrameTest, OldWorkbookIsRefusedAndAStopEndsTheExport) {
    Begin();
    excel_ = File("old.xls");
    std::ofstream(excel_, std::ios::binary)
        << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(504, '\0');
    HqPollingView* page = ShowPage();
    ASSERT_NE(page, nullptr);
    ClickOn(page->ChooseButton(HqPollingView::kExcel));
    ClickOn(page->StartButton(HqPollingView::kExcel));
    ASSERT_TRUE(Settle([&] { return !page->IsRunning(HqPollingView::kExcel); }));
    EXPECT_EQ(notices_, std::vector<std::string>{PollingText(34861)});
    EXPECT_EQ(page->LastFilled(HqPollingView::kExcel), -1);
    EXPECT_EQ(page->Log(HqPollingView::kExcel).Shown().find(PollingText(34860)), std::string::npos);

    // A held export: stop, a second command ignored, then the worker's end frees the half.
    auto held = std::make_shared<HeldSource>();
    page->m_makeSource = [held] { return std::make_unique<LentSource>(held); };
    excel_ = File("held.xlsx");
    {
        office::ExcelExport book;
        book.Item("Sheet1")->SetCell(1, 1, "$$1.SD.1.state$$");
        ASSERT_TRUE(book.Save(excel_));
    }
    ClickOn(page->ChooseButton(HqPollingView::kExcel));
    ClickOn(page->StartButton(HqPollingView::kExcel));
    ASSERT_TRUE(Settle([&] { return held->reached.load(); }));
    EXPECT_EQ(Window(page->StartButton(HqPollingView::kExcel)),
              PollingText(HqPollingView::kStopText));
    ClickOn(page->StartButton(HqPollingView::kExcel));
    EXPECT_TRUE(page->IsRunning(HqPollingView::kExcel));
    EXPECT_TRUE(page->IsStopping(HqPollingView::kExcel));
    EXPECT_EQ(Window(page->StartButton(HqPollingView::kExcel)),
              PollingText(HqPollingView::kStartText));
    ClickOn(page->StartButton(HqPollingView::kExcel));  // ignored while stopping
    EXPECT_TRUE(page->IsStopping(HqPollingView::kExcel));
    held->release = true;
    ASSERT_TRUE(Settle([&] { return !page->IsRunning(HqPollingView::kExcel); }));
    EXPECT_FALSE(page->IsStopping(HqPollingView::kExcel));
    EXPECT_EQ(page->LastFilled(HqPollingView::kExcel), -1);
    // Nothing after the stop: the copy keeps its marker.
    EXPECT_EQ(SheetCell(File("held" + PollingStamp() + ".xlsx"), 1, 1), "$$1.SD.1.state$$");
}

// A page that goes while its worker is in the middle of an export: the worker is stopped, what
// it sends meanwhile is answered, and it has ended when the window is gone.
TEST_P(PollingPageFrameTest, APageGoingStopsAndJoinsItsWorker) {
    Begin();
    auto* centre =
        dynamic_cast<CHqCenterView*>(CWnd::FromHandlePermanent(GetViewWindow(kCentreViewCode)));
    ASSERT_NE(centre, nullptr);
    auto page = std::make_unique<HqPollingView>();
    ASSERT_TRUE(page->Create(nullptr, "Polling", WS_CHILD, CRect(0, 0, 800, 600), centre, 4711));
    // Held until a helper sees the page ask its worker to stop.
    auto source = std::make_shared<HeldSource>();
    page->m_makeSource = [source] { return std::make_unique<LentSource>(source); };
    excel_ = File("going.xlsx");
    {
        office::ExcelExport book;
        book.Item("Sheet1")->SetCell(1, 1, "$$1.SD.1.state$$");
        ASSERT_TRUE(book.Save(excel_));
    }
    page->m_now = [] { return kPollingStamp; };
    page->m_choosePath = [this](Half, std::string& path) {
        path = excel_;
        return true;
    };
    page->ChooseFile(HqPollingView::kExcel);
    page->StartOrStop(HqPollingView::kExcel);
    ASSERT_TRUE(Settle([&] { return source->reached.load(); }));
    HqPollingView* watched = page.get();
    std::thread helper([watched, source] {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (!watched->IsStopping(HqPollingView::kExcel) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        source->release = true;
    });
    const auto begun = Clock::now();
    page->DestroyWindow();
    helper.join();
    EXPECT_LT(Clock::now() - begun, std::chrono::seconds(20));
    EXPECT_FALSE(page->IsRunning(HqPollingView::kExcel));
    // The worker logged its servers' line to the going window before it saw the stop.
    EXPECT_NE(page->Log(HqPollingView::kExcel).Shown().find(PollingText(33853)), std::string::npos);
    page.reset();
}

// A page of its own window whose open-file dialogs follow a script: each time a dialog's loop is
// idle the next step runs on it; a script that has run out cancels.
class ScriptedChoicePage : public HqPollingView {
public:
    std::vector<std::function<void(CFileDialog&)>> steps;
    std::size_t next = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
            auto* dialog = dynamic_cast<CFileDialog*>(
                CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
            if (dialog == nullptr) return 0;
            if (next < steps.size())
                steps[next++](*dialog);
            else
                ::EndDialog(dialog->m_hWnd, IDCANCEL);
            return 0;
        }
        return HqPollingView::WindowProc(message, wParam, lParam);
    }
};

// The "..." buttons' own open-file dialogs: their flags (the file must exist, no read-only box),
// each half's types first, and only a chosen file becomes the half's path.
TEST_P(PollingPageFrameTest, TheChooseButtonsOpenTheirFileDialogs) {
    Begin();
    const std::string book = File("weekly.xlsx");
    const std::string document = File("weekly.docx");
    std::ofstream(book) << "x";
    std::ofstream(document) << "x";
    auto page = std::make_unique<ScriptedChoicePage>();
    ASSERT_TRUE(page->CreateEx(0, nullptr, "Polling", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr));
    struct Seen {
        DWORD flags = 0;
        std::string firstType;
    } seen;
    // Reads the dialog as it opened; the null message posted brings the loop's next idle.
    auto look = [&seen](CFileDialog& dialog) {
        ::PostMessage(dialog.m_hWnd, WM_NULL, 0, 0);
        seen.flags = dialog.m_ofn.Flags;
        char text[256] = {};
        ::SendMessage(::GetDlgItem(dialog.m_hWnd, CFileDialog::kTypeCombo), CB_GETLBTEXT, 0,
                      reinterpret_cast<LPARAM>(text));
        seen.firstType = text;
    };
    auto type = [](const std::string& path) {
        return [path](CFileDialog& dialog) {
            dialog.SetDlgItemText(CFileDialog::kNameEdit, path.c_str());
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        };
    };
    struct Case {
        Half half;
        std::vector<std::function<void(CFileDialog&)>> steps;
        std::string path;
        const char* firstType;
    };
    const Case cases[] = {
        {HqPollingView::kExcel,
         {[&](CFileDialog& d) { look(d); }, type(book)},
         book,
         "Excel Files (*.xls)(*.xlsx)"},
        // Cancelled (the script runs out): nothing taken.
        {HqPollingView::kWord,
         {[&](CFileDialog& d) { look(d); }},
         "",
         "Word Files (*.doc)(*.docx)"},
        {HqPollingView::kWord,
         {[&](CFileDialog& d) { look(d); }, type(document)},
         document,
         "Word Files (*.doc)(*.docx)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        seen = {};
        page->steps = c.steps;
        page->next = 0;
        page->ChooseFile(c.half);
        EXPECT_EQ(seen.flags & HqPollingView::kChooseFlags, HqPollingView::kChooseFlags);
        EXPECT_EQ(seen.firstType, c.firstType);
        EXPECT_EQ(page->Path(c.half), c.path);
        EXPECT_EQ(Window(page->PathBox(c.half)), c.path);
    }
    page->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, PollingPageFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace polling_page_frame_test

// The device page's two log lists on the headless screen over a scripted passive-log record: the
// pages of 500 rows and the page bar, pages out of range, the filter, the range commands and the
// twins' loading rules, copying, emptying, the re-show after a device change, and screenshots of
// a list on page 2 in English and Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_page_recorder.h"
#include "console/alerts/hq_snmp_trap_log_view.h"
#include "console/alerts/hq_syslog_log_view.h"
#include "console/alerts/log_list_pages.h"
#include "console/alerts/register.h"
#include "console/core/view_event_bus.h"
#include "console/data/passive_log_record.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/tab_window_table.h"
#include "platform/notify_codes.h"
#include "skin/controls/ds_menu_item.h"

namespace hq_log_list_view_test {

using alerts::CHqLogListView;

// A passive-log record whose reads are scripted: each Refresh is recorded and fills the rows
// with `next` generated records.
class ScriptedLogRecord : public CPassiveLogRecord {
public:
    // The arguments of one Refresh that the tests check. The three integers between mode and force
    // are not kept.
    struct Call {
        int mode;
        int force;
        int logKind;
        void* source;
    };
    // The size column has a scale of 1024 and does not multiply, so a stored value is divided for
    // display: 512000 is shown as 500.00.
    ScriptedLogRecord() {
        AddDefinition("src", "Source", "", "text", 1.0, false);
        AddDefinition("content", "Content", "", "text", 1.0, false);
        AddDefinition("size", "Size", "KB", "2", 1024.0, false);
        AdoptDefinitions(*m_pDefinitions);  // the record frees them
    }
    void Refresh(int mode, int, int, int force, int logKind, void* source) override {
        calls.push_back({mode, force, logKind, source});
        m_rows.clear();
        for (std::size_t i = 0; i < next; ++i) {
            RecordRow row;
            row["src"] = vorn::VariableData(i % 2 == 0 ? "10.0.0.1" : "10.0.0.2");
            row["content"] = vorn::VariableData(("message " + std::to_string(i)).c_str());
            row["size"] = vorn::VariableData(static_cast<int>(i * 1024));
            m_rows.push_back(std::move(row));
        }
    }
    // A negative keyMode answers 0, meaning that the record has no current key. Otherwise the
    // answer is 1 and the mode is keyMode. The re-show test sets it to give the record a range
    // kind of its own.
    int GetCurrentKey(std::intptr_t& node, int& mode) override {
        node = 0;
        mode = keyMode;
        return keyMode < 0 ? 0 : 1;
    }
    std::size_t next = 0;
    int keyMode = -1;
    std::vector<Call> calls;

private:
    void AddDefinition(const char* name, const char* label, const char* unit, const char* type,
                       double scale, bool multiply) {
        auto* definition = new CReturn;
        definition->m_strName = name;
        definition->m_strLabel = label;
        definition->m_strUnit = unit;
        definition->m_strDataType = type;
        definition->m_dScale = scale;
        definition->m_bMultiply = multiply ? 1 : 0;
        // Taken before push_back, so the columns are numbered 0, 1 and 2.
        definition->m_nColumn1 = static_cast<int>(m_pDefinitions->size());
        m_pDefinitions->push_back(definition);
    }
};

// Holds one list view inside a recorder page, with the hooks answered from the fixture's members.
// Make builds the view, Show and Command send it messages, and the tests read the list, the
// scripted record's calls and the logs that the hooks fill.
class LogListViewTest : public alerts_test::AlertDialogTest {
protected:
    LogListViewTest() : AlertDialogTest(900, 480) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        owner_ = std::make_unique<alerts_test::PageRecorder>(1, journal_);
        // The parent must be shown, because a child window is on screen only while its parent is,
        // and a hidden list ignores its commands.
        owner_->SetWindowPos(nullptr, 0, 0, 880, 460, SWP_NOZORDER | SWP_SHOWWINDOW);
        device_.m_strId = "1.SD.4";
        device_.m_nKind = 2;
        device_.m_strParentId = "1.SD";
        // Only the id differs from device_, so a reaction to the change can come from the id
        // alone.
        other_ = device_;
        other_.m_strId = "1.SD.5";
    }
    void TearDown() override {
        // The view is a child window of the owner and goes first, while its parent still exists.
        view_.reset();
        owner_.reset();
        AlertDialogTest::TearDown();
    }
    // Builds a view of the given class, hooks it up, creates its window and puts it in view_ in
    // place of the earlier one, so loops can call it again. The record, the logs and the scripted
    // answers are shared by all views and are not reset here. A loop has to clear what it counts.
    template <class View>
    View& Make() {
        auto view = std::make_unique<View>();
        // Looked up at each call, so a test changes the selected node by pointing current_
        // elsewhere.
        view->m_currentNode = [this] { return current_; };
        view->m_record = [this] { return &record_; };
        view->m_status = [this](const std::string& text) { status_ = text; };
        view->m_progress = [this](int value, const std::string&) { progress_.push_back(value); };
        view->m_clipboard = [this](const std::string& text) {
            clipboard_.push_back(text);
            return true;
        };
        view->m_deviceAddress = [](const DataNode&) { return std::string("10.0.0.2"); };
        // The name holds a backslash, a slash and a colon on purpose, since the export test checks
        // what becomes of them in a file name.
        view->m_deviceName = [](const DataNode& node) {
            return node.m_strId == "1.SD.4" ? std::string("core\\sw/1:a") : std::string();
        };
        view->m_chooseTextFile = [this](const std::string& name, std::string& path) {
            // The offered name is logged before the answer, so a cancelled dialog can still be
            // checked. An empty savePath_ means cancel.
            offered_.push_back(name);
            if (savePath_.empty()) return false;
            path = savePath_;
            return true;
        };
        view->m_notice = [this](int id, const std::string&) { notices_.push_back(id); };
        view->m_chooseSpan = [this](vorn::TimeFace& begin, vorn::TimeFace& end) {
            // The span the view proposes is kept even when the answer is cancel. Without
            // spanAnswer_ both times stay as they were.
            offeredSpan_ = {begin.GetTime(), end.GetTime()};
            if (!spanAnswer_) return false;
            begin = vorn::TimeFace(spanAnswer_->first);
            end = vorn::TimeFace(spanAnswer_->second);
            return true;
        };
        view->m_programFolder = [this] { return folder_.string() + "/"; };
        view->m_exportExcel = [this](const std::vector<std::string>& pictures,
                                     const std::string& title) {
            // The pictures are replaced at each export while the titles pile up, so pictures_
            // tells only about the last one.
            pictures_ = pictures;
            excelTitles_.push_back(title);
        };
        EXPECT_TRUE(view->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 880, 460),
                                   owner_.get(), 0xE900));
        // Taken before the move, since `view` is null afterwards. The earlier view is destroyed
        // only by the assignment, after the new window exists.
        View& made = *view;
        view_ = std::move(view);
        return made;
    }
    // With both parameters zero the view gets neither a kind nor a source, so it shows the log of
    // the current node.
    LRESULT Show() { return view_->SendMessage(CHqLogListView::kShowMessage, 0, 0); }
    LRESULT Command(UINT id) { return view_->SendMessage(WM_COMMAND, id, 0); }
    int Rows() { return view_->List().GetItemCount(); }

    std::vector<alerts_test::PageMessage> journal_;
    std::unique_ptr<alerts_test::PageRecorder> owner_;
    std::unique_ptr<CHqLogListView> view_;
    ScriptedLogRecord record_;
    DataNode device_;
    DataNode other_;
    const DataNode* current_ = &device_;
    std::string status_;
    std::vector<int> progress_;
    std::vector<std::string> clipboard_;
    std::vector<std::string> offered_;
    std::string savePath_;
    std::vector<int> notices_;
    std::pair<std::int64_t, std::int64_t> offeredSpan_{};
    std::optional<std::pair<std::int64_t, std::int64_t>> spanAnswer_;
    std::vector<std::string> pictures_;
    std::vector<std::string> excelTitles_;
    // mkdtemp writes the final name over the X letters, so it needs the writable buffer of a
    // string. The folder exists before the test body runs.
    std::filesystem::path folder_ = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "loglist-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    // Runs after TearDown has destroyed the view whose hook names this folder. The error code
    // keeps a failed removal from throwing in a destructor.
    ~LogListViewTest() override {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
};

TEST_F(LogListViewTest, FiveHundredRecordsFillOnePageAndTheNextShowsTheBar) {
    struct Case {
        std::size_t records;
        int pages;
        // The edge lies between 500 and 501 records: the first still fits on one page, the second
        // needs two and the bar. No records at all still count as one page.
        bool bar;
    } const cases[] = {{0, 1, false}, {1, 1, false}, {500, 1, false}, {501, 2, true}};
    for (const Case& c : cases) {
        auto& view = Make<alerts::CHqSnmpTrapLogView>();
        record_.next = c.records;
        ASSERT_EQ(Show(), 0);
        EXPECT_EQ(Rows(), static_cast<int>(std::min<std::size_t>(c.records, 500))) << c.records;
        EXPECT_EQ(view.PageBar().GetPageCount(), c.pages) << c.records;
        EXPECT_EQ(view.PageBar().IsWindowVisible() != FALSE, c.bar) << c.records;
        CRect list;
        view.List().GetWindowRect(&list);
        // The list fills the view's 460 pixels and gives up the height of the bar only when the
        // bar is shown.
        EXPECT_EQ(list.Height(), c.bar ? 460 - alerts::kLogPageBarHeight : 460) << c.records;
        // The progress values of all cases collect in one vector, so only the last one is checked.
        EXPECT_EQ(progress_.back(), 100);
        // The words do not change with the number: one record reads "1 records, 1 shown, 1 pages".
        EXPECT_EQ(status_, std::to_string(c.records) + " records, " +
                               std::to_string(std::min<std::size_t>(c.records, 500)) + " shown, " +
                               std::to_string(c.pages) + " pages");
    }
}

TEST_F(LogListViewTest, PagesOutsideTheRangeKeepTheRowsAndPageTwoShowsTheRest) {
    Make<alerts::CHqSyslogLogView>();
    record_.next = 700;
    Show();
    ASSERT_EQ(Rows(), 500);
    // With 700 records the valid pages are 1 and 2. The -2 travels as a large unsigned WPARAM and
    // must be refused like the others.
    for (int page : {0, 3, -2}) {
        view_->SendMessage(CPageBarView::kMsgPageChanged, static_cast<WPARAM>(page), 0);
        EXPECT_EQ(Rows(), 500) << page;
    }
    view_->SendMessage(CPageBarView::kMsgPageChanged, 2, 0);
    ASSERT_EQ(Rows(), 200);
    EXPECT_EQ(std::string(view_->List().GetItemText(0, 1).GetString()), "message 500");
    EXPECT_EQ(std::string(view_->List().GetItemText(0, 2).GetString()), "500.00");
    EXPECT_EQ(std::string(view_->List().GetItemText(0, 0).GetString()), "10.0.0.1");
    // One progress run per page: 1, 10, the steps below 100, then 100.
    std::size_t intermediate = 0;
    for (int value : progress_)
        if (value > 10 && value < 100) ++intermediate;
    // An upper limit and not an exact count: at most 17 steps for each of the two pages shown.
    EXPECT_LE(intermediate, 2u * 17u);
}

TEST_F(LogListViewTest, ColumnsComeFromTheDefinitionsWithTheirUnits) {
    Make<alerts::CHqSnmpTrapLogView>();
    record_.next = 3;
    Show();
    ASSERT_EQ(view_->List().GetColumnCount(), 3);
    LVCOLUMNA column{};
    char text[64] = {};
    column.mask = LVCF_TEXT;
    // The list copies the title into the caller's buffer, so both the pointer and the size must be
    // set before the call.
    column.pszText = text;
    column.cchTextMax = sizeof(text);
    ASSERT_TRUE(view_->List().GetColumn(2, column));
    EXPECT_STREQ(text, "Size(KB)");
}

TEST_F(LogListViewTest, TheFilterNarrowsTheRowsOnReload) {
    Make<alerts::CHqSyslogLogView>();
    record_.next = 40;
    Show();
    *view_->Filter().ForField("src") = {"10.0.0.2", false, false};
    *view_->Filter().ForField("content") = {"MESSAGE 1", false, false};
    // The filter text is in capitals and the records are not, so the match ignores case. It also
    // finds the text inside a longer one, as in "message 11".
    Command(CHqLogListView::kCmdReload);
    // Odd records from 10.0.0.2 whose content holds "message 1": 1, 11, 13, 15, 17, 19.
    EXPECT_EQ(Rows(), 6);
    // The first number counts the records read and the second the rows that passed the filter.
    EXPECT_EQ(status_, "40 records, 6 shown, 1 pages");
}

TEST_F(LogListViewTest, RangeCommandsReloadAndOtherCommandsFollowTheKind) {
    // The mode and force are checked only where a read is expected. The rows with no reads leave
    // them at 0.
    struct Case {
        bool trap;
        UINT command;
        int mode;
        std::size_t calls;  // reads after the first
        int force;
    } const cases[] = {
        {true, CHqLogListView::kCmdToday, 0, 1, 1},
        {true, CHqLogListView::kCmdThreeDays, 1, 1, 1},
        {false, CHqLogListView::kCmdWeek, 2, 1, 1},
        {false, CHqLogListView::kCmdMonth, 3, 1, 1},
        {true, CHqLogListView::kCmdReload, 0, 1, 1},
        // Another command: the same device without force reads nothing for either twin.
        {true, 9999, 0, 0, 0},
        {false, 9999, 0, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.trap)
            Make<alerts::CHqSnmpTrapLogView>();
        else
            Make<alerts::CHqSyslogLogView>();
        // The record is shared by all rounds, so the calls of the round before are dropped first.
        record_.calls.clear();
        record_.next = 3;
        Show();
        ASSERT_EQ(record_.calls.size(), 1u);
        // The log kind tells the twins apart at the record: 2 for traps and 3 for syslog.
        EXPECT_EQ(record_.calls[0].logKind, c.trap ? 2 : 3);
        Command(c.command);
        // The extra one is the read made by Show. The assertion stops the test before calls[1] is
        // used when no second read came.
        ASSERT_EQ(record_.calls.size(), 1 + c.calls) << c.command;
        if (c.calls == 0) continue;
        EXPECT_EQ(record_.calls[1].mode, c.mode) << c.command;
        EXPECT_EQ(record_.calls[1].force, c.force) << c.command;
        EXPECT_EQ(view_->RangeKind(), c.mode);
    }
}

TEST_F(LogListViewTest, CommandsWithALParamOrWhileHiddenDoNothing) {
    Make<alerts::CHqSnmpTrapLogView>();
    record_.next = 3;
    Show();
    // In WM_COMMAND a non-zero lParam is the handle of a control. Only commands with 0 there, as
    // menus send them, are acted on.
    view_->SendMessage(WM_COMMAND, CHqLogListView::kCmdMonth, 1);
    EXPECT_EQ(view_->RangeKind(), 0);
    view_->ShowWindow(SW_HIDE);
    Command(CHqLogListView::kCmdMonth);
    EXPECT_EQ(view_->RangeKind(), 0);
    EXPECT_EQ(record_.calls.size(), 1u);
    // 2039 while hidden is not acted on either.
    EXPECT_EQ(Show(), 0);
    // Show answered 0 although nothing was read, so the answer alone does not tell that the list
    // was loaded.
    EXPECT_EQ(record_.calls.size(), 1u);
}

TEST_F(LogListViewTest, ShowingNeedsADeviceUnlessInSearchMode) {
    Make<alerts::CHqSyslogLogView>();
    DataNode monitor = device_;
    // Kind 1 is a monitor, and the list refuses it with 1 just as it refuses a missing node.
    monitor.m_nKind = 1;
    current_ = &monitor;
    EXPECT_EQ(Show(), 1);
    current_ = nullptr;
    EXPECT_EQ(Show(), 1);
    EXPECT_TRUE(record_.calls.empty());
    int kind = CHqLogListView::kSearchKind;
    PassiveLogSource source;
    record_.next = 2;
    // The kind and the source travel as addresses of locals. That works because SendMessage
    // returns only after the view has handled the message.
    EXPECT_EQ(view_->SendMessage(CHqLogListView::kShowMessage, reinterpret_cast<WPARAM>(&kind),
                                 reinterpret_cast<LPARAM>(&source)),
              0);
    // current_ is still null here, so a search needs no node in the tree.
    EXPECT_TRUE(view_->InSearchMode());
    ASSERT_EQ(record_.calls.size(), 1u);
    // The very object that was passed in must reach the record.
    EXPECT_EQ(record_.calls[0].source, &source);
    EXPECT_EQ(Rows(), 2);
}

TEST_F(LogListViewTest, SelectingLoadsForTheTrapListOnly) {
    for (bool trap : {true, false}) {
        if (trap)
            Make<alerts::CHqSnmpTrapLogView>();
        else
            Make<alerts::CHqSyslogLogView>();
        record_.calls.clear();
        record_.next = 4;
        EXPECT_EQ(view_->SendMessage(CHqLogListView::kSelectMessage, 0, 0), 0);
        // Selecting makes the trap list read without force, while the syslog list waits to be
        // shown.
        ASSERT_EQ(record_.calls.size(), trap ? 1u : 0u);
        if (trap) {
            EXPECT_EQ(record_.calls[0].force, 0);
        }
    }
}

TEST_F(LogListViewTest, CopyPutsTheSelectedRowsWithTabsAndCrLf) {
    Make<alerts::CHqSnmpTrapLogView>();
    record_.next = 3;
    Show();
    Command(CHqLogListView::kCmdCopy);
    // Nothing is selected yet, so the clipboard is left alone and not emptied.
    EXPECT_TRUE(clipboard_.empty());
    view_->List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    view_->List().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    Command(CHqLogListView::kCmdCopy);
    ASSERT_EQ(clipboard_.size(), 1u);
    // Every cell is followed by a tab, the last one too, and every row ends in CR LF. Row 1 was
    // not selected and is missing.
    EXPECT_EQ(clipboard_[0], "10.0.0.1\tmessage 0\t0.00\t\r\n10.0.0.1\tmessage 2\t2.00\t\r\n");
}

TEST_F(LogListViewTest, EmptyingLeavesOnePage) {
    auto& view = Make<alerts::CHqSyslogLogView>();
    record_.next = 900;
    Show();
    // The 900 records make pages of 500 and 400.
    ASSERT_EQ(view.PageBar().GetPageCount(), 2);
    view.SendMessage(CHqLogListView::kEmptyMessage, 0, 0);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(view.PageBar().GetPageCount(), 1);
    // Emptying also takes the bar back to page 1, so it does not point past the only page.
    EXPECT_EQ(view.PageBar().GetCurrentPage(), 1);
}

TEST_F(LogListViewTest, ReshowAfterADeviceChangeClearsAndTheTrapListRestores) {
    for (bool trap : {true, false}) {
        if (trap)
            Make<alerts::CHqSnmpTrapLogView>();
        else
            Make<alerts::CHqSyslogLogView>();
        // The first round leaves current_ at the other device, so each round starts again from the
        // first.
        current_ = &device_;
        record_.calls.clear();
        record_.next = 5;
        Show();
        current_ = &other_;
        // Set only now, so the first Show ran without a current key. From here on the record
        // reports range kind 2.
        record_.keyMode = 2;
        view_->SendMessage(CHqLogListView::kReshowMessage, 0, 0);
        if (trap) {
            // Restore state keeps the record's definitions: no new read, the record's range kind.
            EXPECT_EQ(record_.calls.size(), 1u);
            EXPECT_EQ(view_->RangeKind(), 2);
            EXPECT_EQ(Rows(), 5);
            EXPECT_EQ(view_->List().GetColumnCount(), 3);
        } else {
            // The syslog list loses its columns as well as its rows and waits for the next load.
            EXPECT_EQ(Rows(), 0);
            EXPECT_EQ(view_->List().GetColumnCount(), 0);
        }
        // Takes the key away again so that the next round's first Show starts without it.
        record_.keyMode = -1;
    }
}

TEST_F(LogListViewTest, FindPresetsTheAddressTakesTrimmedTextsAndReloads) {
    auto& view = Make<alerts::CHqSyslogLogView>();
    record_.next = 10;
    Show();
    std::string presetSource;
    bool answer = false;
    // The locals are captured by reference, so one lambda serves first as a cancelled dialog and
    // then as an accepted one.
    view.m_runFind = [&](alerts::LogListFilter& filter) {
        presetSource = filter.ForField("src")->text;
        if (!answer) return false;
        *filter.ForField("src") = {"  10.0.0.2\t", false, false};
        *filter.ForField("content") = {" message 3 ", true, false};
        return true;
    };
    Command(CHqLogListView::kCmdFind);
    // The preset is what m_deviceAddress returns for the current device.
    EXPECT_EQ(presetSource, "10.0.0.2");
    EXPECT_EQ(record_.calls.size(), 1u);  // cancelled: nothing read anew
    answer = true;
    Command(CHqLogListView::kCmdFind);
    EXPECT_EQ(record_.calls.size(), 2u);
    // The spaces and the tab around the typed texts are gone from the stored filter.
    EXPECT_EQ(view.Filter().ForField("src")->text, "10.0.0.2");
    EXPECT_EQ(view.Filter().ForField("content")->text, "message 3");
    EXPECT_EQ(Rows(), 1);
}

TEST_F(LogListViewTest, TextExportOffersASafeNameAndWritesTheRecords) {
    Make<alerts::CHqSnmpTrapLogView>();
    record_.next = 3;
    Show();
    Command(CHqLogListView::kCmdExportText);  // cancelled
    // The backslash, the slash and the colon of the device's name each became a dash, so the name
    // stays a single file name.
    ASSERT_EQ(offered_, std::vector<std::string>{"core-sw-1-a.txt"});
    EXPECT_TRUE(notices_.empty());
    savePath_ = (folder_ / "out.txt").string();
    Command(CHqLogListView::kCmdExportText);
    ASSERT_TRUE(std::filesystem::exists(savePath_));
    std::ifstream in(savePath_);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("message 2"), std::string::npos);
    // The cancelled export gave no notice, so the single one here belongs to the written file.
    EXPECT_EQ(notices_, std::vector<int>{33265});
    // A device at the top of the tree offers no export at all.
    device_.m_strParentId.clear();
    other_.m_strParentId.clear();
    // The other device also has its parent id cleared now, which puts it at the top of the tree.
    // The reload comes before the export so that the list works on this device.
    current_ = &other_;
    Command(CHqLogListView::kCmdReload);
    // The name offered earlier is dropped, so that anything found here would come from this
    // command.
    offered_.clear();
    Command(CHqLogListView::kCmdExportText);
    EXPECT_TRUE(offered_.empty());
}

TEST_F(LogListViewTest, ExcelExportTakesOnlyTheObjectsPicturesUnderTmp) {
    namespace fs = std::filesystem;
    Make<alerts::CHqSyslogLogView>();
    record_.next = 0;
    Show();
    Command(CHqLogListView::kCmdExportExcel);
    // With no rows the view gives notice 33557 and does not call the exporter.
    EXPECT_EQ(notices_, std::vector<int>{33557});
    EXPECT_TRUE(excelTitles_.empty());

    // The pictures are looked for under tmp in a folder named after the device's id. The inner
    // folder is there to show that the clean-up after the export takes files only.
    fs::create_directories(folder_ / "tmp" / "1.SD.4" / "inner");
    std::ofstream(folder_ / "tmp" / "1.SD.4" / "chart1.png") << "p";
    std::ofstream(folder_ / "tmp" / "1.SD.4" / "chart2.png") << "p";
    std::ofstream(folder_ / "keep.txt") << "k";
    record_.next = 4;
    // The first load had no rows, so the list must be filled before an export can go through.
    Command(CHqLogListView::kCmdReload);
    view_->SendMessage(CHqLogListView::kExportMessage, 0, 0);
    ASSERT_EQ(excelTitles_.size(), 1u);
    // The title is the device's name as it stands. Its separators are replaced only for a file
    // name.
    EXPECT_EQ(excelTitles_[0], "core\\sw/1:a");
    EXPECT_EQ(pictures_.size(), 2u);
    // The pictures are deleted once they have been exported.
    EXPECT_FALSE(fs::exists(folder_ / "tmp" / "1.SD.4" / "chart1.png"));
    EXPECT_TRUE(fs::exists(folder_ / "tmp" / "1.SD.4" / "inner"));

    // A search object whose id is no plain component: no pictures, nothing listed or deleted.
    int kind = CHqLogListView::kSearchKind;
    PassiveLogSource source;
    // Joined to tmp, this id would lead back to the program folder, where keep.txt lies. The file
    // must still be there at the end.
    source.m_strTaskServerId = "..";
    source.m_strName = "server";
    view_->SendMessage(CHqLogListView::kShowMessage, reinterpret_cast<WPARAM>(&kind),
                       reinterpret_cast<LPARAM>(&source));
    Command(CHqLogListView::kCmdExportExcel);
    ASSERT_EQ(excelTitles_.size(), 2u);
    EXPECT_EQ(excelTitles_[1], "server");
    // The export went through with an empty list that replaced the two pictures of the first one.
    EXPECT_TRUE(pictures_.empty());
    EXPECT_TRUE(fs::exists(folder_ / "keep.txt"));
}

TEST_F(LogListViewTest, ASpanCancelledReadsNothingAndAChosenOneGoesToTheRecord) {
    for (bool trap : {true, false}) {
        if (trap)
            Make<alerts::CHqSnmpTrapLogView>();
        else
            Make<alerts::CHqSyslogLogView>();
        record_.calls.clear();
        record_.next = 3;
        Show();
        // The record's own range is what the dialog must offer. This one is a second short of a
        // full day, 86399 seconds.
        record_.m_rangeBegin = vorn::TimeFace(1700000000);
        record_.m_rangeEnd = vorn::TimeFace(1700086399);
        // The answer of the round before would otherwise still stand, and the dialog would not be
        // cancelled.
        spanAnswer_.reset();
        Command(CHqLogListView::kCmdSpan);
        EXPECT_EQ(offeredSpan_.first, 1700000000);
        EXPECT_EQ(offeredSpan_.second, 1700086399);
        EXPECT_EQ(record_.calls.size(), 1u) << trap;
        EXPECT_EQ(Rows(), 3);
        spanAnswer_ = std::make_pair(std::int64_t{1690000000}, std::int64_t{1690500000});
        Command(CHqLogListView::kCmdSpan);
        ASSERT_EQ(record_.calls.size(), 2u) << trap;
        // Mode 4 is the freely chosen span, next to the fixed ranges 0 to 3 of the other commands.
        EXPECT_EQ(record_.calls[1].mode, 4);
        EXPECT_EQ(record_.calls[1].force, 1);
        EXPECT_EQ(view_->SpanBegin().GetTime(), 1690000000);
        EXPECT_EQ(view_->SpanEnd().GetTime(), 1690500000);
        // The chosen times are also written into the record. Refresh has no argument for them, so
        // a read takes them from there.
        EXPECT_EQ(record_.m_rangeBegin.GetTime(), 1690000000);
        EXPECT_EQ(record_.m_rangeEnd.GetTime(), 1690500000);
    }
}

TEST_F(LogListViewTest, ScreenshotsOfPageTwoWithItsBar) {
    for (LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        auto& view = Make<alerts::CHqSnmpTrapLogView>();
        // Makes pages of 500, 500 and 240, so page 2 is full and has a page on either side.
        record_.next = 1240;
        Show();
        view.SendMessage(CPageBarView::kMsgPageChanged, 2, 0);
        // The page message went straight to the view and not through the bar, so the bar is moved
        // to page 2 by hand before the picture is taken.
        view.PageBar().SetCurrentPage(2);
        view.PageBar().LayoutButtons(true);
        view.PageBar().Invalidate(FALSE);
        EXPECT_EQ(Rows(), 500);
        Shot(language == 1033 ? "log-list-page2-en" : "log-list-page2-zh");
    }
}

TEST_F(LogListViewTest, TheDevicePageMakesBothListsThroughTheTable) {
    // The registry outlives a single test. It is emptied here so that earlier registrations do not
    // count as doubles, and again at the end so that none are left behind.
    ClearTabWindowRegistry();
    RegisterAlerts();
    EXPECT_TRUE(TabWindowsRegisteredTwice().empty());
    CWnd page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    struct Case {
        int code;
        // These kinds must agree with the ones the two views pass to Refresh: code 77 is the trap
        // list and 78 the syslog list.
        int logKind;
    } const cases[] = {{77, 2}, {78, 3}};
    for (const Case& c : cases) {
        // No hooks are set on this view, so it is made just as the table makes it for the page.
        std::unique_ptr<CWnd> tab = CreateTabWindow(page, c.code, kTabWindowFirstId + 5);
        ASSERT_NE(tab, nullptr) << c.code;
        auto* list = dynamic_cast<CHqLogListView*>(tab.get());
        ASSERT_NE(list, nullptr) << "a bare window at " << c.code;
        EXPECT_EQ(list->Kind().logKind, c.logKind);
        EXPECT_EQ(GetViewWindow(c.code), tab->m_hWnd);
        EXPECT_NE(list->List().m_hWnd, nullptr) << "its list is made with it";
        // Ends the window and its entry under the code, while `tab` still owns the object and
        // frees it at the end of the round.
        DestroyTabWindow(tab.get(), c.code);
        EXPECT_EQ(GetViewWindow(c.code), nullptr);
    }
    page.DestroyWindow();
    ClearTabWindowRegistry();
}

// Needs no fixture, as the menu's items are worked out from the selection flag alone.
TEST(LogListMenu, CopyIsOfferedOnlyWithSelectedRows) {
    auto commands = [](bool selected) {
        std::vector<int> out;
        for (const alerts::LogListMenuItem& item : alerts::LogListPopupItems(selected))
            out.push_back(item.command);
        return out;
    };
    // The order counts, since it is the order in the menu. Without a selection copy is left out,
    // not greyed, and the rest move up.
    EXPECT_EQ(commands(true), (std::vector<int>{262, 309, 276, 277}));
    EXPECT_EQ(commands(false), (std::vector<int>{309, 276, 277}));
    const auto items = alerts::LogListPopupItems(true);
    EXPECT_EQ(items[0].textId, 225);
    EXPECT_STREQ(items[1].iconKey, "ICON_REFRESH");
    EXPECT_STREQ(items[3].iconKey, "ICON_EXPORT");
}

// The clicks an operator makes in the list: a left click sets the copy item of the list's own
// bar by the selection, a right click selects the row under it and opens the menu there.
TEST_F(LogListViewTest, ClicksSetTheBarsCopyItemAndARightClickOpensTheMenu) {
    ASSERT_EQ(RegisterCommandBars(), 1);
    for (bool trap : {true, false}) {
        // The two Make calls return different classes, so one is cast to the base to give the
        // expression a single type.
        CHqLogListView& view =
            trap ? static_cast<CHqLogListView&>(Make<alerts::CHqSnmpTrapLogView>())
                 : Make<alerts::CHqSyslogLogView>();
        std::vector<std::vector<int>> menus;
        std::vector<POINT> places;
        // Takes the place of the real menu, so no menu has to be closed and each opening leaves
        // its place and commands behind.
        view.m_popupMenu = [&](POINT at, const std::vector<alerts::LogListMenuItem>& items) {
            places.push_back(at);
            std::vector<int>& commands = menus.emplace_back();
            for (const auto& item : items) commands.push_back(item.command);
        };
        record_.next = 5;
        Show();
        ASSERT_EQ(Rows(), 5);
        // Looks the item up again at each use, so a check always sees its present state.
        auto copyItem = [&] {
            return FindDSMenuSubItem(
                FindCommandBarItem(view.Kind().commandBar, CHqLogListView::kBarMenuPosition), 262);
        };
        ASSERT_NE(copyItem(), nullptr);
        RECT row{};
        // Row 1 is the second row and holds "message 1", the text the copy at the end must
        // contain.
        ASSERT_TRUE(view.List().GetSubItemRect(1, 0, row));
        POINT on{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
        // The display takes its clicks in screen coordinates, while the list gives the row's place
        // in its own.
        view.List().ClientToScreen(&on);
        display_->Click(on.x, on.y);
        display_->PumpUntilIdle();
        EXPECT_EQ(view.List().GetSelectedCount(), 1u);
        // The two low bits are the disabled state: 0 is enabled and 0x3 is disabled.
        EXPECT_EQ(copyItem()->nState & 0x3, 0) << "copy enabled with a row selected, " << trap;

        // Nothing selected: the notices of a click turn the copy item off, the menu drops copy.
        for (int i = 0; i < Rows(); ++i) view.List().SetItemState(i, 0, LVIS_SELECTED);
        // The notices are made by hand, because a real click on a row would select it and undo the
        // empty selection.
        NMLISTVIEW note{};
        note.hdr.hwndFrom = view.List().m_hWnd;
        note.hdr.idFrom = CHqLogListView::kListId;
        note.hdr.code = NM_CLICK;
        view.SendMessage(WM_NOTIFY, CHqLogListView::kListId, reinterpret_cast<LPARAM>(&note));
        EXPECT_EQ(copyItem()->nState & 0x3, 0x3) << "copy disabled without a selection, " << trap;
        note.hdr.code = NM_RCLICK;
        view.SendMessage(WM_NOTIFY, CHqLogListView::kListId, reinterpret_cast<LPARAM>(&note));
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0], (std::vector<int>{309, 276, 277}));

        // A right click on a row selects it and offers copy, at the mouse.
        display_->Click(on.x, on.y, 1);
        display_->PumpUntilIdle();
        ASSERT_EQ(menus.size(), 2u);
        EXPECT_EQ(menus[1], (std::vector<int>{262, 309, 276, 277}));
        EXPECT_EQ(places[1].x, on.x);
        EXPECT_EQ(places[1].y, on.y);
        EXPECT_EQ(copyItem()->nState & 0x3, 0);
        // The menu's copy comes back as the command and copies that row.
        view.SendMessage(WM_COMMAND, CHqLogListView::kCmdCopy, 0);
        // Exactly one copy: the clicks and the opened menus put nothing on the clipboard by
        // themselves.
        ASSERT_EQ(clipboard_.size(), 1u);
        EXPECT_NE(clipboard_[0].find("message 1\t"), std::string::npos) << clipboard_[0];
        // The log is shared by both rounds, and the next one again expects a single copy.
        clipboard_.clear();
    }
    ReleaseCommandBars();
}

TEST_F(LogListViewTest, TheRightClickMenuInBothLanguages) {
    for (LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        // m_popupMenu is left as it is here, so the real menu window opens and can be
        // photographed.
        auto& view = Make<alerts::CHqSyslogLogView>();
        record_.next = 8;
        Show();
        RECT row{};
        ASSERT_TRUE(view.List().GetSubItemRect(2, 0, row));
        POINT on{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
        view.List().ClientToScreen(&on);
        // The last argument picks the right button.
        display_->Click(on.x, on.y, 1);
        display_->PumpUntilIdle();
        ASSERT_NE(display_->FindByClass("CustomMenu"), nullptr) << "the menu is shown";
        Shot(language == 1033 ? "log-list-menu-en" : "log-list-menu-zh");
        // Closes the menu after the picture, so that the next language starts without one on the
        // screen.
        display_->PressKey(VK_ESCAPE);
        display_->PumpUntilIdle();
        EXPECT_EQ(display_->FindByClass("CustomMenu"), nullptr);
    }
}

}  // namespace hq_log_list_view_test

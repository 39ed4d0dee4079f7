// The site record list on the headless screen: a monitor of a device in the document, the
// shared record's definitions and rows from the test. Pages of 500 and the page bar, a scaled
// column's caption, status pictures under each filter, a filtered page 2, the whole list sorted
// both ways, the descriptions' rewrites, copy, delete (No; two with one failing), the custom
// span cancelled, a copy that keeps the chosen span, the Excel export with the chart's pictures
// and of an empty list. Screenshots in <build>/artefacts/console/reportpages/.
#include "console/reportpages/site/hq_site_list_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "console/controls/excel_delivery.h"
#include "console/core/handed_text.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/monitor_record.h"
#include "console/data/return.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/site/site_list_rules.h"
#include "console/reportpages/site/site_picture_folder.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "outside_office/excel_book.h"
#include "outside_zip/zip_archive.h"
#include "platform/image_codecs.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace site_list_view_test {

// The monitor's id is the device's id with ".SubMonitor." and the monitor's own key behind it.
// Both must stay in step with the document filled in SetUp, since the current node is looked up by
// kMonitor.
constexpr const char* kDevice = "1.SG.1.SD.8";
constexpr const char* kMonitor = "1.SG.1.SD.8.SubMonitor.Disk_1";

// The shared record without a server. A test writes `rows`, and only Refresh copies them to the
// inherited m_rows the list works on, so a change to `rows` stays unseen until the panel reloads.
// The definitions are raw pointers that the fixture's owned_ keeps alive.
class ListRecord : public CMonitorRecord {
public:
    std::list<CReturn*> definitions;
    RecordRows rows;
    std::vector<int> kinds;
    bool loaded = false;
    // Logs the time kind of each load in `kinds`, so a test can tell both that a reload happened
    // and which span it asked for. The span arguments are ignored: the same rows come back for
    // every kind.
    void Refresh(int mode, int, int, int, int, void*) override {
        kinds.push_back(mode);
        m_pDefinitions->assign(definitions.begin(), definitions.end());
        m_rows = rows;
        m_nMode = mode;
        loaded = true;
    }
    // Answers 0 and leaves both out values alone until the first Refresh, which is how a record
    // that holds nothing yet looks to the caller. Afterwards it gives node 0 and the kind of the
    // last load.
    int GetCurrentKey(std::intptr_t& node, int& mode) override {
        if (!loaded) return 0;
        node = 0;
        mode = m_nMode;
        return 1;
    }
};

vorn::TimeFace Local(int y, int mo, int d, int h, int mi, int s) {
    return vorn::TimeFace(y, mo, d, h, mi, s);
}

// Runs the real list panel against a record, a document and hooks that the test controls. SetUp
// replaces the hooks for questions, notices, the clipboard, deletion, export and the menu with
// ones that store their arguments or give set answers. A test then calls Rows, which only prepares
// data, and MakeAndShow, which creates the window and makes it load. After that it drives the
// panel by commands and messages and compares cells, counts and the stored calls.
class SiteListViewTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }

    void SetUp() override {
        ControlsTest::SetUp();
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
        InitViewEventBus();
        ASSERT_EQ(RegisterCommandBars(), 1);
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill({{"1.SG.1", 3, "Branch office", 1},
                        {kDevice, 2, "file-server", 1},
                        {kMonitor, 1, "Disk C", 1}});
        // A column whose stored unit differs from its shown one: values are divided by the scale,
        // so 2097152 B with a scale of 1048576 appears as 2.00 under the unit MB.
        auto bytes = std::make_unique<CReturn>();
        bytes->m_strName = "used";
        bytes->m_strLabel = "Used";
        bytes->m_strUnit = "B";
        bytes->m_strShowUnit = "MB";
        bytes->m_strVar = "3";
        bytes->m_dScale = 1048576.0;
        // No unit and no scale are set here, so this column shows its numbers as stored, 1000 as
        // "1000".
        auto count = std::make_unique<CReturn>();
        count->m_strName = "files";
        count->m_strLabel = "Files";
        // The raw pointers are taken before the unique_ptrs are moved to owned_. A move leaves the
        // objects at their addresses, so the pointers stay good; taken after the moves they would
        // be null.
        record_.definitions = {bytes.get(), count.get()};
        owned_.push_back(std::move(bytes));
        owned_.push_back(std::move(count));
        panel_.Hooks().record = [this]() -> CMonitorRecord* { return &record_; };
        panel_.Hooks().askYesNo = [this](const std::string& text, const std::string&) {
            asked_.push_back(text);
            return answer_;
        };
        panel_.Hooks().notice = [this](const std::string& text) { notices_.push_back(text); };
        panel_.Hooks().status = [](const std::string&) {};
        panel_.Hooks().clipboard = [this](const std::string& text) { clipboard_ = text; };
        // Answers one flag per id, in the order of the ids, false for failingId_. deleted_
        // collects every id asked for, the refused one too, so it shows what was requested and not
        // what went.
        panel_.Hooks().deleteRecords = [this](const std::string&, const std::string& monitor,
                                              const std::vector<std::int64_t>& ids) {
            EXPECT_EQ(monitor, kMonitor);
            std::vector<bool> done;
            for (std::int64_t id : ids) done.push_back(id != failingId_);
            deleted_.insert(deleted_.end(), ids.begin(), ids.end());
            return done;
        };
        // Only number 3 has a label; any other number gets an empty string. The counter lets a
        // test prove that rows with the same number share one read.
        panel_.Hooks().scheduleLabel = [this](const std::string& number) {
            ++labelReads_;
            return number == "3" ? std::string("Night shift") : std::string();
        };
        panel_.Hooks().monitorName = [](const std::string&) { return std::string("router\\Ping"); };
        panel_.Hooks().exportExcel = [this](const std::vector<std::string>& pictures,
                                            const std::string& title, CDSListCtrl&,
                                            const std::list<CReturn*>&, const RecordRows&) {
            exported_.push_back({pictures, title});
        };
        panel_.Hooks().popupMenu = [this](POINT, const std::vector<SiteListHooks::MenuItem>& m) {
            menu_ = m;
        };
        SetCurrentNode(controls_test::ObjectDocument::Node(kMonitor));
    }
    // The window goes first, while its record, hooks and node still exist. The current node is
    // cleared before objects_ is released, since it points at a node looked up in that document.
    void TearDown() override {
        if (panel_.m_hWnd != nullptr) panel_.DestroyWindow();
        SetCurrentNode(nullptr);
        ControlsTest::TearDown();
        ReleaseCommandBars();
        InitViewEventBus();
        objects_.reset();
        ::unsetenv("TZ");
        ::tzset();
    }
    // `count` rows an hour apart, statuses cycling 1, 2, 3, 4; record ids from 1.
    void Rows(int count) {
        // Replaces the former rows, so a second call does not add to the first. Nothing reaches
        // the window until a load runs Refresh.
        record_.rows.clear();
        for (int i = 0; i < count; ++i) {
            RecordRow row;
            vorn::VariableData time, id;
            time.SetTimeFace(vorn::TimeFace(Local(2026, 12, 1, 0, 0, 0).GetTime() + i * 3600));
            // The record id travels as a 64-bit number inside a time value, the same carrier as
            // the monitor time. Row index i has id i + 1, so row 3 is record 4.
            id.SetTimeFace(vorn::TimeFace(std::int64_t{i + 1}));
            row["zq_monitortime"] = time;
            row["zqrid"] = id;
            row["zq_stat"] = vorn::VariableData(1 + i % 4);
            row["zq_statdes"] = vorn::VariableData("ok");
            // Three values in turn, 2, 4 and 6 MB, give the sort test many equal keys. The file
            // count below falls by one a row instead, so it is unique: 1000 for the first row, 401
            // for the 600th.
            row["used"] = vorn::VariableData(2097152.0 * (1 + i % 3));
            row["files"] = vorn::VariableData(1000 - i);
            record_.rows.push_back(row);
        }
    }
    // Rows must be called before this, because the show message makes the panel load the record.
    // The window is created and registered under its code first, then shown the current node, and
    // pumping lets posted work finish before a test looks at the cells.
    void MakeAndShow() {
        ASSERT_TRUE(panel_.Create(nullptr, "list", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, 1900, 1000), &parent, 0xE903));
        RegisterViewWindow(CHqSiteListView::kWindowCode, panel_.m_hWnd);
        panel_.SendMessage(CHqSiteListView::kShowMonitorMessage, 0, 0);
        display->PumpUntilIdle();
    }
    void Command(UINT id) {
        panel_.SendMessage(WM_COMMAND, id, 0);
        display->PumpUntilIdle();
    }
    std::string Cell(int row, int column) {
        return panel_.List().GetItemText(row, column).GetString();
    }
    // Adds to the selection and clears nothing: rows selected by an earlier call stay selected
    // unless the list was filled again in between.
    void Select(std::initializer_list<int> rows) {
        for (int row : rows) panel_.List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    void PanelShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<controls_test::ObjectDocument> objects_;
    std::vector<std::unique_ptr<CReturn>> owned_;
    // Members are destroyed in reverse order, so panel_ goes before the record its hook hands out,
    // and the record before the definitions in owned_. Keep this order when adding members.
    ListRecord record_;
    CHqSiteListView panel_;
    bool answer_ = true;
    // Record ids start at 1, so -1 matches none and every deletion succeeds until a test names an
    // id.
    std::int64_t failingId_ = -1;
    int labelReads_ = 0;
    std::vector<std::string> asked_, notices_;
    std::vector<std::int64_t> deleted_;
    std::string clipboard_;
    std::vector<std::pair<std::vector<std::string>, std::string>> exported_;
    std::vector<SiteListHooks::MenuItem> menu_;
};

// The boundary from both sides: 500 rows fill one page and need no bar, while 501 make a second
// page with a single row. A request for page 3 must leave both the list and the bar on page 2.
TEST_F(SiteListViewTest, FiveHundredRowsAPageAndTheBarFromTheFiveHundredAndFirst) {
    Rows(500);
    MakeAndShow();
    EXPECT_EQ(panel_.List().GetItemCount(), 500);
    EXPECT_EQ(panel_.PageCount(), 1);
    EXPECT_FALSE(panel_.PageBar().IsWindowVisible());
    Rows(501);
    // The new rows sit only in the test's copy; the refresh command makes the panel load them.
    Command(309);
    EXPECT_EQ(panel_.List().GetItemCount(), 500);
    EXPECT_EQ(panel_.PageCount(), 2);
    ASSERT_TRUE(panel_.PageBar().IsWindowVisible());
    CRect bar;
    panel_.PageBar().GetWindowRect(&bar);
    EXPECT_EQ(bar.Height(), 28);
    panel_.SendMessage(CPageBarView::kMsgPageChanged, 2, 0);
    EXPECT_EQ(panel_.List().GetItemCount(), 1);
    EXPECT_EQ(panel_.PageBar().GetCurrentPage(), 2) << "the bar shows the page asked for";
    panel_.SendMessage(CPageBarView::kMsgPageChanged, 3, 0);
    EXPECT_EQ(panel_.CurrentPage(), 2) << "no third page";
    EXPECT_EQ(panel_.PageBar().GetCurrentPage(), 2);
    PanelShot("site_list_pages_en");
}

TEST_F(SiteListViewTest, ColumnsNameTheDisplayUnitAndValuesAreScaled) {
    Rows(3);
    MakeAndShow();
    // Two fixed columns stand before the record's own, the time and the status picture, and the
    // description follows them. With two definitions that makes 5, so "used" is column 2 and
    // "files" column 3.
    ASSERT_EQ(panel_.List().GetColumnCount(), 5);
    LVCOLUMNA column{};
    char text[64] = {};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    ASSERT_TRUE(panel_.List().GetColumn(2, column));
    EXPECT_STREQ(text, "Used(MB)");
    EXPECT_EQ(Cell(0, 2), "2.00");
    EXPECT_EQ(Cell(1, 2), "4.00");
    EXPECT_EQ(Cell(0, 3), "1000");
    EXPECT_EQ(Cell(0, 0), "2026-12-01 00:00:00");
}

TEST_F(SiteListViewTest, StatusFourIsThreeUnderEveryFilterAndPagesFollowTheFilter) {
    Rows(1200);  // statuses 1, 2, 3, 4 in turn: 300 each, 600 shown red
    MakeAndShow();
    struct Case {
        UINT command;
        int rows, pages;
    };
    // Command, rows on page one, pages. The single statuses have 300 rows each; statuses 3 and 4
    // together have 600, shown as 500 on the first of two pages; without a filter 1200 rows make
    // three pages.
    const Case cases[] = {{322, 300, 1}, {321, 300, 1}, {320, 500, 2}, {319, 500, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Command(c.command);
        EXPECT_EQ(panel_.List().GetItemCount(), c.rows);
        EXPECT_EQ(panel_.PageCount(), c.pages);
    }
    Command(320);
    const DSListCell* cell = panel_.List().GetItemCell(1, 1);
    ASSERT_NE(cell, nullptr);
    // The red filter's page 2: the 501st to 600th red rows, none of page 1 again.
    const std::string lastOfPage1 = Cell(499, 0);
    panel_.SendMessage(CPageBarView::kMsgPageChanged, 2, 0);
    EXPECT_EQ(panel_.List().GetItemCount(), 100);
    // The times start with the year and have fixed width, so comparing them as text compares them
    // as times. The 500th red row is index 999 and the 501st is index 1002, three hours later.
    EXPECT_GT(Cell(0, 0), lastOfPage1);
    PanelShot("site_list_red_page2_en");
}

TEST_F(SiteListViewTest, PagesFollowRowsReadAgainReorderedOrRemoved) {
    // The list finds its pages in the shared record's rows once; whatever changes those rows
    // (read again by the chart panel, sorted, records deleted) must not leave it showing old
    // positions.
    Rows(1500);
    MakeAndShow();
    Command(320);  // red: statuses 3 and 4, 750 rows, two pages
    // Asks for page 2 again on each call, even when it is already shown, so the cells read are
    // those of a newly filled page. It also leaves page 2 on the screen, which the deletion
    // further down relies on.
    const auto pageTwoTimes = [this] {
        panel_.SendMessage(CPageBarView::kMsgPageChanged, 2, 0);
        display->PumpUntilIdle();
        std::vector<std::string> times;
        for (int i = 0; i < panel_.List().GetItemCount(); ++i) times.push_back(Cell(i, 0));
        return times;
    };
    const auto expectedTimes = [this] {
        std::vector<std::string> times;
        // Computes the page afresh from the shared rows as they are now, with status 3 standing
        // for 3 and 4. The list must agree with this after each change, whatever positions it
        // found earlier.
        for (const RecordRow* row : site_list::PageRows(record_.m_rows, 3, 2)) {
            vorn::TimeFace at;
            row->at("zq_monitortime").GetTimeFace(at);
            times.push_back(at.FormatPattern(NodeText(185)));
        }
        return times;
    };
    ASSERT_EQ(pageTwoTimes().size(), 250u);
    EXPECT_EQ(pageTwoTimes(), expectedTimes());
    // Read again behind the list (the chart panel reloads the shared record): as many rows, all
    // of them new, a day later.
    RecordRows again;
    // The loop variable is a copy, so the old rows stay whole until the new list replaces them.
    // Each time moves on by 86400 seconds, which makes a page drawn from old positions visibly
    // differ.
    for (RecordRow row : record_.m_rows) {
        vorn::TimeFace at;
        row.at("zq_monitortime").GetTimeFace(at);
        vorn::VariableData later;
        later.SetTimeFace(vorn::TimeFace(at.GetTime() + 86400));
        row["zq_monitortime"] = later;
        again.push_back(std::move(row));
    }
    record_.m_rows = std::move(again);
    // The rows were swapped without a load, so the test moves the revision itself. The number of
    // rows is unchanged and could not reveal the swap.
    ++record_.m_nRowsRevision;
    EXPECT_EQ(pageTwoTimes(), expectedTimes());
    // Sorted by the list: page 2 is the second page of the new order.
    panel_.SortByColumn(0, 1);
    // The expected page follows the order of m_rows, so this also shows that the list sorts the
    // shared rows themselves and not a copy of its own.
    EXPECT_EQ(pageTwoTimes(), expectedTimes());
    // Two records of page 2 deleted: the page closes up.
    Select({0, 1});
    answer_ = true;
    Command(271);
    EXPECT_EQ(deleted_.size(), 2u);
    EXPECT_EQ(pageTwoTimes(), expectedTimes());
    // 750 red rows less 2 leave 748; page one takes 500 and page two the remaining 248.
    EXPECT_EQ(pageTwoTimes().size(), 248u);
}

TEST_F(SiteListViewTest, SortingSortsTheWholeListBothWaysAndShowsPageOne) {
    Rows(600);
    MakeAndShow();
    panel_.SendMessage(CPageBarView::kMsgPageChanged, 2, 0);
    // Sorting starts from page 2 on purpose, so that the return to page 1 can be seen.
    panel_.SortByColumn(3, 1);  // files, greater first
    EXPECT_EQ(panel_.CurrentPage(), 1);
    EXPECT_EQ(Cell(0, 3), "1000");
    panel_.SortByColumn(3, -1);
    EXPECT_EQ(Cell(0, 3), "401") << "the smallest of all 600 rows, not of a page";
    // Equal values keep the order they had: sorted by the used bytes (three values) after the
    // files rising, each value's rows keep their falling times.
    panel_.SortByColumn(2, 1);
    EXPECT_EQ(Cell(0, 2), "6.00");
    EXPECT_EQ(Cell(199, 2), "6.00");
    EXPECT_EQ(Cell(200, 2), "4.00");
    // The 6.00 rows are those with index 2, 5, 8 up to 599, 200 in all. After the sort by files
    // they stand in falling order, so the first two are 599 and 596 and the last two 5 and 2; a
    // sort that is not stable could mix them.
    EXPECT_GT(Cell(0, 0), Cell(1, 0));
    EXPECT_GT(Cell(198, 0), Cell(199, 0));
}

TEST_F(SiteListViewTest, DescriptionsAreRewrittenWithOneLabelReadPerNumber) {
    Rows(4);
    const char* texts[] = {"off by schedule 3", "off by schedule 3", "off by schedule 3x",
                           "paused by the monitor 1.SD.2.SubMonitor.Ping_1"};
    int i = 0;
    for (RecordRow& row : record_.rows) {
        row["zq_stat"] = vorn::VariableData(5);
        row["zq_statdes"] = vorn::VariableData(texts[i++]);
    }
    MakeAndShow();
    // The words that introduce a schedule number come from the text table, so the descriptions are
    // built from the same text the panel looks for and do not depend on the language.
    const std::string marker = NodeText(61290);
    record_.rows.clear();
    Rows(4);
    i = 0;
    for (RecordRow& row : record_.rows) {
        row["zq_stat"] = vorn::VariableData(5);
        const std::string text = i < 3 ? "off" + marker + (i == 2 ? "3x" : "3")
                                       : "paused" + NodeText(61288) + "1.SD.2.SubMonitor.Ping_1";
        row["zq_statdes"] = vorn::VariableData(text.c_str());
        ++i;
    }
    // Counts only the refresh below, not the reads of the first load.
    labelReads_ = 0;
    Command(309);
    // The words before the marker are dropped and the label takes the number's place: "off",
    // marker and "3" become marker and "Night shift".
    EXPECT_EQ(Cell(0, 4), marker + "Night shift");
    EXPECT_EQ(Cell(1, 4), marker + "Night shift");
    EXPECT_EQ(Cell(2, 4), "off" + marker + "3x") << "not a number: no key is read";
    // For a pausing monitor the words in front stay; text 61288 gives way to text 61289 and the
    // monitor's id to its name.
    EXPECT_EQ(Cell(3, 4), "paused" + NodeText(61289) + "router\\Ping");
    EXPECT_EQ(labelReads_, 1);
}

TEST_F(SiteListViewTest, CopyDeleteAndTheMenu) {
    Rows(5);
    MakeAndShow();
    Command(262);
    EXPECT_TRUE(clipboard_.empty()) << "nothing selected: nothing copied";
    Select({1, 3});
    Command(262);
    // Each cell is followed by a tab, the last one too, and each row ends with a carriage return
    // and line feed. Column 1 holds a picture and has no text, which leaves two tabs side by side
    // after the time.
    const std::string expected = Cell(1, 0) + "\t\t" + Cell(1, 2) + "\t" + Cell(1, 3) + "\t" +
                                 Cell(1, 4) + "\t\r\n" + Cell(3, 0) + "\t\t" + Cell(3, 2) + "\t" +
                                 Cell(3, 3) + "\t" + Cell(3, 4) + "\t\r\n";
    EXPECT_EQ(clipboard_, expected);
    // Answering No changes nothing.
    answer_ = false;
    Command(271);
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_TRUE(deleted_.empty());
    EXPECT_EQ(panel_.List().GetItemCount(), 5);
    // Two records, one of which the server keeps: one row goes, and a notice says so.
    answer_ = true;
    // Rows 1 and 3 carry record ids 2 and 4, so the second of the two selected is the one refused.
    failingId_ = 4;
    Select({1, 3});
    Command(271);
    EXPECT_EQ(deleted_, (std::vector<std::int64_t>{2, 4}));
    EXPECT_EQ(panel_.List().GetItemCount(), 4);
    EXPECT_EQ(record_.m_rows.size(), 4u) << "the deleted record leaves the shared rows";
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_NE(notices_[0].find('1'), std::string::npos) << notices_[0];
    // The context menu offers copy and delete only with a selection.
    NMHDR click{panel_.List().m_hWnd, CHqSiteListView::kListId, NM_RCLICK};
    panel_.SendMessage(WM_NOTIFY, CHqSiteListView::kListId, reinterpret_cast<LPARAM>(&click));
    // Five entries while a row is selected, three once the loop below has cleared every row.
    EXPECT_EQ(menu_.size(), 5u);
    panel_.List().SetItemState(2, 0, LVIS_SELECTED);
    for (int row = 0; row < panel_.List().GetItemCount(); ++row)
        panel_.List().SetItemState(row, 0, LVIS_SELECTED);
    panel_.SendMessage(WM_NOTIFY, CHqSiteListView::kListId, reinterpret_cast<LPARAM>(&click));
    ASSERT_EQ(menu_.size(), 3u);
    EXPECT_EQ(menu_[0].command, 309u);
    EXPECT_STREQ(menu_[1].icon, "ICON_EXPORT");
}

TEST_F(SiteListViewTest, OnlyTheSpanCommandsChangeTheTimeKind) {
    Rows(5);
    MakeAndShow();
    Command(364);
    EXPECT_EQ(panel_.TimeKind(), 2);
    Select({0});
    Command(262);
    Command(322);
    EXPECT_EQ(panel_.TimeKind(), 2) << "copy then a filter keeps the week";
    EXPECT_EQ(record_.kinds.back(), 2);
    // The custom span cancelled: nothing reloads, the kind is 4 for the next refresh.
    panel_.Hooks().chooseSpan = [](vorn::TimeFace&, vorn::TimeFace&) { return false; };
    // Counted before the command, because a cancelled choice must add no load although the time
    // kind changes. The kind reaches the record only with the later refresh.
    const std::size_t loads = record_.kinds.size();
    Command(366);
    EXPECT_EQ(record_.kinds.size(), loads);
    EXPECT_EQ(panel_.TimeKind(), 4);
    Command(309);
    EXPECT_EQ(record_.kinds.back(), 4);
}

TEST_F(SiteListViewTest, ExcelTakesTheChartPicturesAndRemovesOnlyThose) {
    tarvex_test::TempFolder temp;
    ::setenv("TMPDIR", temp.Path().c_str(), 1);
    Rows(3);
    MakeAndShow();
    const std::string folder = site_pictures::PrepareFolder(kMonitor);
    ASSERT_FALSE(folder.empty());
    // The files need no real image data, since the export hook from SetUp only notes their paths.
    // keep.txt shows that the pictures are removed one by one and not with the folder.
    for (const char* name : {"1.png", "2.png", "3.png", "keep.txt"})
        std::ofstream(folder + "/" + name) << "x";
    panel_.ExportToExcel();
    ASSERT_EQ(exported_.size(), 1u);
    EXPECT_EQ(exported_[0].first.size(), 3u);
    EXPECT_EQ(exported_[0].second, "file-server : Disk C");
    EXPECT_FALSE(std::filesystem::exists(folder + "/1.png"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/keep.txt")) << "only our pictures go";
    // An empty list: text 33557 and no export.
    record_.rows.clear();
    // The list exports what it has loaded, so the emptied rows must be loaded before the second
    // export.
    Command(309);
    panel_.ExportToExcel();
    EXPECT_EQ(exported_.size(), 1u);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], NodeText(33557));
    ::unsetenv("TMPDIR");
}

TEST_F(SiteListViewTest, TheWorkbookHoldsTheRowsAndTheChartPictures) {
    tarvex_test::TempFolder temp;
    ::setenv("TMPDIR", temp.Path().c_str(), 1);
    const char* home = std::getenv("HOME");
    // Copied into a string because the pointer from getenv may no longer hold the old value once
    // HOME is set again.
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", temp.Path().c_str(), 1);
    std::string opened;
    // A fixed clock and a viewer that only notes the path, so nothing is opened. The former hooks
    // are kept and put back at the end, since they are shared beyond this fixture.
    const ExcelDeliveryHooks before = SetExcelDeliveryHooks(
        {[] { return std::time_t{1798600000}; }, [&](const std::string& path) { opened = path; }});
    // Puts the console's own export in place of the recorder from SetUp, so a real workbook is
    // written. It embeds the pictures, which is why this test saves real images of 120 by 60
    // pixels.
    panel_.Hooks().exportExcel = ConsoleSiteListHooks().exportExcel;
    Rows(3);
    MakeAndShow();
    const std::string folder = site_pictures::PrepareFolder(kMonitor);
    ASSERT_FALSE(folder.empty());
    for (int n = 1; n <= 3; ++n) {
        tarvex::DecodedImage image;
        image.width = 120;
        image.height = 60;
        image.pixels.assign(120 * 60, 0xFF336699);
        ASSERT_EQ(tarvex::SaveImageFile(folder + "/" + std::to_string(n) + ".png", image,
                                        tarvex::ImageFormat::Png),
                  tarvex::ImageError::None);
    }
    RegisterViewWindow(1, parent.m_hWnd);  // the main frame shows the book's path
    panel_.ExportToExcel();
    ASSERT_FALSE(opened.empty()) << "the book is written and handed to the viewer";
    office::ExcelBook book;
    ASSERT_EQ(book.Open(opened), 1) << book.LastError();
    ASSERT_EQ(book.SelectSheetByIndex(1), 1);
    std::string title;
    book.GetCellValue(title, 1, 1);
    EXPECT_EQ(title, "file-server : Disk C");
    // The three pictures are in the book, and only they left the folder.
    CZipArchive zip;
    zip.Open(opened.c_str(), CZipArchive::zipOpenReadOnly);
    int media = 0;
    for (int i = 0; i < zip.GetCount(); ++i)
        if (zip.GetEntryName(i).rfind("xl/media/", 0) == 0) ++media;
    zip.Close();
    EXPECT_EQ(media, 3);
    EXPECT_TRUE(site_pictures::ListPictures(folder).empty());
    // Below the pictures (60 points each) the headers, then one line per record with its time.
    bool found = false;
    // The rows that the pictures cover depend on row heights, so the test searches the first
    // column down to row 39 instead of fixing a line.
    for (int row = 2; row < 40 && !found; ++row) {
        std::string cell;
        book.GetCellValue(cell, 1, row);
        found = cell == "2026-12-01 00:00:00";
    }
    EXPECT_TRUE(found) << "the first record's time";
    display->PumpUntilIdle();
    EXPECT_EQ(parent.Of(2170).size(), 1u);
    // The message hands over the text along with its ownership. The recording parent only stores
    // the message, so the test frees the text in the receiver's place.
    for (const auto& seen : parent.Of(2170)) FreeHandedText(reinterpret_cast<char*>(seen.lParam));
    RegisterViewWindow(1, nullptr);
    SetExcelDeliveryHooks(before);
    ::setenv("HOME", savedHome.c_str(), 1);
    ::unsetenv("TMPDIR");
}

TEST_F(SiteListViewTest, ScreenshotsInBothLanguages) {
    // One row more than 600 is well past one page, so the page bar is in the pictures as well.
    Rows(601);
    // The real menu replaces the recorder, as it has to be open on the screen when the picture is
    // taken.
    panel_.Hooks().popupMenu = ConsoleSiteListHooks().popupMenu;
    MakeAndShow();
    for (LCID language : {1033, 2052}) {
        UseLanguage(language);
        Command(309);
        Select({2});
        // The context menu where the operator clicked with the right button.
        const POINT at = ScreenPoint(panel_.m_hWnd, 400, 120);
        // The notification carries no coordinates, so the pointer is moved to the place of the
        // click first.
        display->MoveMouse(at.x, at.y);
        display->PumpUntilIdle();
        NMHDR click{panel_.List().m_hWnd, CHqSiteListView::kListId, NM_RCLICK};
        panel_.SendMessage(WM_NOTIFY, CHqSiteListView::kListId, reinterpret_cast<LPARAM>(&click));
        PanelShot(language == 1033 ? "site_list_en" : "site_list_zh");
        // Closes the menu, so that the next language starts with the list alone.
        display->PressKey(VK_ESCAPE);
        display->PumpUntilIdle();
    }
}

}  // namespace site_list_view_test

// The TopN report page over the data server in process: the columns of a definition, the ranked
// rows and bars after a range command, the ranges of the bar's commands (calendar days across a
// clock change, the custom range's day and time of day), nothing before a definition, the
// progress steps, and the chart as a GIF under a safe default name. Pictures in English and
// Chinese.
#include "console/reports/topn/hq_topn_report_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "console/common/chart_calls.h"
#include "platform/image_codecs.h"
#include "topn_pages_fixture.h"

namespace topn_report_view_test {

using topn_pages_test::kBackup;
using topn_pages_test::kFiles;
using topn_pages_test::kMail;
using topn_pages_test::kWeb;

// Drives the page through its hooks: the clock comes from now_, progress steps are collected, and
// the file chooser is answered without a dialog. Tests send a definition, then a range command,
// and read the list and the chart.
class TopNReportViewTest : public topn_pages_test::TopNPagesTest {
protected:
    CHqTopNReportView& Page() {
        page_ = std::make_unique<CHqTopNReportView>();
        // Read at each call, so a test moves the clock by setting now_ while the page stays open.
        page_->m_now = [this] { return now_; };
        page_->m_progress = [this](int percent, unsigned text) {
            progress_.push_back(percent);
            texts_.push_back(text);
        };
        // Keeps the name the page offers but answers with a fixed path in the test's folder, so
        // the offered name can be checked without deciding where the file lands.
        page_->m_chooseGifPath = [this](const std::string& name, std::string& path) {
            gifName_ = name;
            path = folder_.File("chart.gif");
            return true;
        };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 800),
                                    nullptr, 0));
        display->PumpUntilIdle();
        return *page_;
    }
    // The page's hooks and its window depend on the fixture, so it goes before the base teardown.
    void TearDown() override {
        page_.reset();
        TopNPagesTest::TearDown();
    }
    // The number of cells follows the columns of the current definition, so a row has three, four
    // or five of them in these tests.
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < page_->List().GetColumnCount(); ++c)
            cells.push_back(page_->List().GetItemText(row, c).GetString());
        return cells;
    }
    // Reads the header texts back through the list control, which copies each one into the buffer
    // given in the column structure. The size passed includes the closing null, leaving 127 bytes
    // for text.
    std::vector<std::string> Headers() {
        std::vector<std::string> out;
        for (int c = 0; c < page_->List().GetColumnCount(); ++c) {
            LVCOLUMNA column{};
            char text[128] = {};
            column.mask = LVCF_TEXT;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            page_->List().GetColumn(c, column);
            out.emplace_back(text);
        }
        return out;
    }
    // Whether any pixel of the chart's rectangle shows the bars' colour.
    bool ChartShowsBarColour() {
        // Pending paints must be done before the display is composed, or the chart could still be
        // missing from the picture.
        display->PumpUntilIdle();
        CRect r;
        page_->Chart().GetWindowRect(&r);
        display->Compose();
        // Looks at every second pixel both ways, a quarter of them. A solid patch of 2 by 2 pixels
        // always contains one that is looked at.
        for (int y = r.top; y < r.bottom; y += 2)
            for (int x = r.left; x < r.right; x += 2)
                if (display->ComposedPixel(x, y) == RGB(226, 156, 69)) return true;
        return false;
    }

    std::unique_ptr<CHqTopNReportView> page_;
    // Starts at the real time; the calendar test sets its own moments.
    std::int64_t now_ = std::time(nullptr);
    // Filled together with texts_, so equal indexes belong to the same step.
    std::vector<int> progress_;
    std::vector<unsigned> texts_;
    std::string gifName_;
};

TEST_F(TopNReportViewTest, TheColumnsFollowTheDefinitionAndNothingRunsBeforeOne) {
    CHqTopNReportView& page = Page();
    // The hook reports each step of a build, so an empty progress_ shows that none was started.
    page.SendMessage(WM_COMMAND, CHqTopNReportView::kCmdThreeDays, 0);
    EXPECT_TRUE(progress_.empty()) << "a range before any definition does nothing";
    EXPECT_EQ(page.List().GetItemCount(), 0);

    const std::string device = host_.LoadText(33274);
    const std::string rank = host_.LoadText(34115);
    const std::string monitor = host_.LoadText(34518);
    auto good = Definition("GoodRadio", "", 0, 10);
    // The page keeps this pointer, as the last check of the test shows; the test goes on owning
    // the definition.
    page.SendMessage(CHqTopNReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(good.get()));
    EXPECT_EQ(Headers(), (std::vector<std::string>{device, rank, monitor, host_.LoadText(33310)}));
    EXPECT_EQ(std::string(page.GetTitleText().GetString()), "Busiest services");

    auto load = Definition("PageProbe", "load", 0, 10);
    page.SendMessage(CHqTopNReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(load.get()));
    EXPECT_EQ(Headers(), (std::vector<std::string>{device, rank, monitor, "Load(%)"}));
    // Changed on the object the page already has, then shown again: the columns are built anew,
    // with the other value, "Queue", after the ranked one.
    load->m_nShowAllParam = 1;
    page.SendMessage(CHqTopNReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(load.get()));
    EXPECT_EQ(Headers(), (std::vector<std::string>{device, rank, monitor, "Load(%)", "Queue"}));
    auto gone = Definition("PageProbe", "vanished", 0, 10);
    page.SendMessage(CHqTopNReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(gone.get()));
    EXPECT_EQ(Headers().size(), 3u) << "no column for a value the plug-in no longer has";
    // A zero lParam leaves the previous definition in place.
    page.SendMessage(CHqTopNReportView::kShowMessage, 0, 0);
    EXPECT_EQ(page.Definition(), gone.get()) << "a null definition is ignored";
}

TEST_F(TopNReportViewTest, ARangeCommandRanksRowsAndBarsInOneOrder) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        // The fixture outlives both passes, so the steps of the first language would otherwise be
        // counted in the second.
        progress_.clear();
        CHqTopNReportView& page = Page();
        auto load = Definition("PageProbe", "load", 0, 3);
        load->m_nShowAllParam = 1;
        page.SendMessage(CHqTopNReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(load.get()));
        page.SendMessage(WM_COMMAND, CHqTopNReportView::kCmdThreeDays, 0);
        // SendMessage returns only when the command has been handled, so the steps and the rows
        // can be checked at once without waiting.
        EXPECT_EQ(progress_, (std::vector<int>{1, 40, 60, 80, 100}));
        // Averages over good, warning and error records: 80, 40, 13, 60; the largest three.
        ASSERT_EQ(page.List().GetItemCount(), 3);
        // Device, rank from 1, monitor, then the ranked average and the second value, which
        // appears because all values are asked for.
        EXPECT_EQ(Row(0),
                  (std::vector<std::string>{"Mail server", "1", "Web service", "80.00", "20.00"}));
        EXPECT_EQ(Row(1),
                  (std::vector<std::string>{"Backup server", "2", "Backup job", "60.00", "20.00"}));
        EXPECT_EQ(Row(2),
                  (std::vector<std::string>{"Mail server", "3", "Mail queue", "40.00", "20.00"}));
        EXPECT_TRUE(ChartShowsBarColour());
        Picture(language == 1033 ? "topn_report_view_en" : "topn_report_view_zh");

        // Smallest first, ratio of the error states: the page shows the same monitors in its
        // list as bars.
        auto errors = Definition("ErrorRadio", "", 1, 10);
        page.SendMessage(CHqTopNReportView::kShowMessage, 0,
                         reinterpret_cast<LPARAM>(errors.get()));
        page.SendMessage(WM_COMMAND, CHqTopNReportView::kCmdSevenDaysAlias, 0);
        // A limit of 10 does not pad the list: there are four monitors, so four rows.
        ASSERT_EQ(page.List().GetItemCount(), 4);
        EXPECT_EQ(Row(0)[3], "0.00");
        // Without a second value the row has four cells. The ratios are percentages: 33.33 is one
        // part in three and 66.67 two, rising with the rank because the order is smallest first.
        EXPECT_EQ(Row(2), (std::vector<std::string>{"Mail server", "3", "Mail queue", "33.33"}));
        EXPECT_EQ(Row(3), (std::vector<std::string>{"Mail server", "4", "File share", "66.67"}));
        // Both definitions are locals of this pass, so the page holding a pointer to one goes
        // before them.
        page_.reset();
    }
}

TEST_F(TopNReportViewTest, TodayAndYesterdayAreCalendarDaysAndTheCustomRangeJoinsDayAndTime) {
    // Has to come before the CTime values below, which turn local dates into seconds by the zone
    // in force when they are built.
    const tarvex_test::TzGuard zone("Europe/Berlin");
    CHqTopNReportView& page = Page();
    auto load = Definition("PageProbe", "load", 0, 10);
    page.SendMessage(CHqTopNReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(load.get()));
    // Reads the page's four members anew at each call and joins them into the begin and end in
    // seconds.
    auto range = [&] {
        return std::make_pair(CHqTopNReportView::Combine(page.m_tmBeginDay, page.m_tmBeginTime),
                              CHqTopNReportView::Combine(page.m_tmEndDay, page.m_tmEndTime));
    };
    // A moment for the page's clock, the command sent at that moment, and the range expected from
    // it.
    struct Case {
        const char* name;
        CTime now;
        UINT command;
        CTime begin;
        CTime end;
    };
    // Today runs from midnight to now, only 30 seconds in the first case. Yesterday runs from
    // midnight to midnight, which is not always 24 hours: going back 24 hours from 30 March 00:00
    // gives 28 March 23:00, and from 26 October 00:00 gives 25 October 01:00.
    const Case cases[] = {
        {"today at 00:00:30", CTime(2026, 12, 30, 0, 0, 30), CHqTopNReportView::kCmdToday,
         CTime(2026, 12, 30, 0, 0, 0), CTime(2026, 12, 30, 0, 0, 30)},
        // 29 March 2026 has 23 hours in Berlin, 25 October 25.
        {"yesterday, spring", CTime(2026, 3, 30, 10, 0, 0), CHqTopNReportView::kCmdYesterday,
         CTime(2026, 3, 29, 0, 0, 0), CTime(2026, 3, 30, 0, 0, 0)},
        {"yesterday, autumn", CTime(2026, 10, 26, 0, 30, 0), CHqTopNReportView::kCmdYesterdayAlias,
         CTime(2026, 10, 25, 0, 0, 0), CTime(2026, 10, 26, 0, 0, 0)},
        {"today, spring", CTime(2026, 3, 29, 12, 0, 0), CHqTopNReportView::kCmdTodayAlias,
         CTime(2026, 3, 29, 0, 0, 0), CTime(2026, 3, 29, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now_ = c.now.GetTime();
        page.SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(range().first, c.begin.GetTime());
        EXPECT_EQ(range().second, c.end.GetTime());
    }
    // Guards the cases above: without the Berlin rules this difference would be 24 hours, and the
    // spring and autumn cases would prove nothing about clock changes.
    EXPECT_EQ(CTime(2026, 3, 30, 0, 0, 0).GetTime() - CTime(2026, 3, 29, 0, 0, 0).GetTime(),
              23 * 3600)
        << "the zone is in force";

    // The custom range: 1 March at the time of day of another day.
    std::int64_t offered[4] = {};
    // The four times are begin day, begin time, end day and end time. From a day entry only the
    // date counts, from a time entry only the time of day: 1 March 23:59 with 9 July 06:15 gives 1
    // March 06:15. July is summer time and 1 March is not, so the clock reading must be carried
    // over, not the offset in seconds.
    page.m_chooseRange = [&](std::int64_t times[4]) -> INT_PTR {
        std::copy(times, times + 4, offered);
        times[0] = CTime(2026, 3, 1, 23, 59, 0).GetTime();
        times[1] = CTime(2025, 7, 9, 6, 15, 0).GetTime();
        times[2] = CTime(2026, 3, 2, 0, 0, 0).GetTime();
        times[3] = CTime(2024, 1, 1, 18, 0, 0).GetTime();
        return IDOK;
    };
    progress_.clear();
    page.SendMessage(WM_COMMAND, CHqTopNReportView::kCmdCustom, 0);
    // The last case run was today on 29 March, so its begin day is what the dialog is offered.
    EXPECT_EQ(offered[0], CTime(2026, 3, 29, 0, 0, 0).GetTime()) << "the range shown last";
    EXPECT_EQ(range().first, CTime(2026, 3, 1, 6, 15, 0).GetTime());
    EXPECT_EQ(range().second, CTime(2026, 3, 2, 18, 0, 0).GetTime());
    // Five steps are one full build, the same number as for a range command from the bar.
    EXPECT_EQ(progress_.size(), 5u);
    // A cancelled dialog changes nothing and builds nothing.
    page.m_chooseRange = [](std::int64_t[4]) -> INT_PTR { return IDCANCEL; };
    progress_.clear();
    page.SendMessage(WM_COMMAND, CHqTopNReportView::kCmdCustom, 0);
    EXPECT_TRUE(progress_.empty());
    EXPECT_EQ(range().first, CTime(2026, 3, 1, 6, 15, 0).GetTime());
}

TEST_F(TopNReportViewTest, TheChartIsSavedAsAGifUnderASafeName) {
    CHqTopNReportView& page = Page();
    auto load = Definition("PageProbe", "load", 0, 10);
    // A label with a parent folder, a colon and a slash, none of which should steer the file name
    // offered.
    load->m_strLabel = "../peaks: a/b";
    page.SendMessage(CHqTopNReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(load.get()));
    page.SendMessage(WM_COMMAND, CHqTopNReportView::kCmdThreeDays, 0);
    // The build before it is finished when its SendMessage returns, so there is a drawn chart to
    // save.
    page.SendMessage(WM_COMMAND, CHqTopNReportView::kCmdSaveGif, 0);
    EXPECT_EQ(gifName_.find('/'), std::string::npos) << gifName_;
    std::ifstream gif(folder_.File("chart.gif"), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(gif)),
                                          std::istreambuf_iterator<char>());
    // Stops the test here on a missing or tiny file, so that the three signature bytes read next
    // exist.
    ASSERT_GT(bytes.size(), 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "GIF");
    // The picture decodes at the chart's size, in 256 colours or fewer, the bars' among them.
    tarvex::DecodedImage image;
    ASSERT_EQ(tarvex::DecodeImage(bytes.data(), bytes.size(), &image), tarvex::ImageError::None);
    CRect chart;
    page.Chart().GetClientRect(&chart);
    EXPECT_EQ(image.width, chart.Width());
    // A set keeps each pixel value once, so its size is the number of colours, at most 256 for one
    // GIF palette.
    std::set<std::uint32_t> colours(image.pixels.begin(), image.pixels.end());
    EXPECT_LE(colours.size(), 256u);
    // The same colour as in ChartShowsBarColour: E2, 9C, 45 are 226, 156, 69, behind a full alpha
    // byte. RGB() can't be used here, as it puts red in the lowest byte.
    EXPECT_EQ(colours.count(0xFFE29C45u), 1u);
}

}  // namespace topn_report_view_test

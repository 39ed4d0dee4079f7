// The TopN device report page (122) over the data server in process, the document and the local
// tree file: a definition's devices ranked by their average of the sort indicator, at most its
// count of rows, a column per monitor of the type, the ranges by command, a monitor without
// plug-in data skipped, and the refusals of the exports. Pictures in English and Chinese.
#include "console/reports/topndevice/topn_deivce_detail_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "topn_pages_fixture.h"

namespace topn_deivce_detail_view_test {

using topn_pages_test::kBackup;
using topn_pages_test::kDevice;
using topn_pages_test::kFiles;
using topn_pages_test::kMail;
using topn_pages_test::kWeb;

// The page is created as a child window with control id 122. Its messages to the user land in
// told_, so a test can compare the texts and no box blocks the run.
class TopNDeviceDetailViewTest : public topn_pages_test::TopNPagesTest {
protected:
    void SetUp() override {
        TopNPagesTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so this check
        // keeps the page from being created on a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(page_.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 800),
                                 &parent, 122));
        page_.m_tell = [this](const std::string& text) { told_.push_back(text); };
    }
    void TearDown() override {
        // The window goes before the base fixture takes down what the page stands on. The handle
        // is null when SetUp stopped before the page was created.
        if (page_.m_hWnd != nullptr) page_.DestroyWindow();
        TopNPagesTest::TearDown();
    }
    // Builds a definition that the caller owns; the page is handed the raw pointer, so the caller
    // has to keep it alive or call ShowDefinition(nullptr) first. kDevice is listed twice on
    // purpose: three entries must still give two rows.
    static std::unique_ptr<TopNDeviceItem> Busiest(int count) {
        auto item = std::make_unique<TopNDeviceItem>();
        item->title = "Busiest hosts";
        item->count = count;
        item->calc = 0;
        item->sort = 1;
        item->lstDeivce = {kDevice, kBackup, kDevice};
        // The indicator numbered 1 is stored ahead of the one numbered 0, so columns laid out in
        // storage order instead of by order number would fail the header checks.
        item->lstMonitor.push_back(
            std::make_unique<MonitorIndicate>(MonitorIndicate{1, "PageProbe", "queue"}));
        item->lstMonitor.push_back(
            std::make_unique<MonitorIndicate>(MonitorIndicate{0, "PageProbe", "load"}));
        *item->sortMonitor = MonitorIndicate{0, "PageProbe", "load"};
        return item;
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        // The column count depends on the computed data, so it is asked of the list each time
        // rather than fixed.
        for (int column = 0; column < page_.List().GetColumnCount(); ++column)
            cells.push_back(page_.List().GetItemText(row, column).str());
        return cells;
    }
    std::vector<std::string> Headers() {
        std::vector<std::string> out;
        for (int column = 0; column < page_.List().GetColumnCount(); ++column) {
            char title[256] = {};
            LVCOLUMNA record{};
            // The mask asks for the text alone, which the list copies into title, up to cchTextMax
            // characters. A column that cannot be read shows up as "?" in the comparison.
            record.mask = LVCF_TEXT;
            record.pszText = title;
            record.cchTextMax = sizeof title;
            out.push_back(page_.List().GetColumn(column, record) ? title : "?");
        }
        return out;
    }
    CTopNDeivceDetailView page_;
    std::vector<std::string> told_;
};

TEST_F(TopNDeviceDetailViewTest, DevicesRankByTheirAverageWithAColumnPerMonitor) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        auto definition = Busiest(5);
        page_.ShowDefinition(definition.get());
        ASSERT_TRUE(page_.RunCommand(CTopNDeivceDetailView::kCmdThreeDays));
        // Five rows are allowed, but the three listed ids name two devices, and the repeated one
        // gets a single row.
        ASSERT_EQ(page_.List().GetItemCount(), 2);
        // The mail server's probes in name order (file share 13, mail queue 40, web service 80):
        // its last one gives its sort value, 80, above the backup job's 60.
        EXPECT_EQ(Row(0)[0], "Mail server");
        EXPECT_EQ(Row(1)[0], "Backup server");
        const std::vector<std::string> headers = Headers();
        // Seven is one device column plus two indicators times three probes. The mail server has
        // the most probes, three, and sets the width; the backup server has one, so its other
        // cells stay empty.
        ASSERT_EQ(headers.size(), 7u);
        EXPECT_EQ(headers[0], host_.LoadText(CTopNDeivceDetailView::kDeviceColumnText));
        EXPECT_EQ(headers[1], "Service probe-Load(%)1") << "the indicator numbered 0 first";
        EXPECT_EQ(headers[3], "Service probe-Load(%)3");
        EXPECT_EQ(headers[4], "Service probe-Queue1");
        EXPECT_EQ(Row(0), (std::vector<std::string>{"Mail server", "13.00", "40.00", "80.00", "20",
                                                    "20", "20"}));
        EXPECT_EQ(Row(1),
                  (std::vector<std::string>{"Backup server", "60.00", "", "", "20", "", ""}));
        Picture(language == 1033 ? "topn_device_detail_en" : "topn_device_detail_zh");
        // The definition is freed at the end of this pass, so the page has to let go of its
        // pointer before that.
        page_.ShowDefinition(nullptr);
    }
}

TEST_F(TopNDeviceDetailViewTest, TheCountLimitsTheRowsAndRangesFollowTheClock) {
    auto definition = Busiest(1);
    // With the clock fixed on 30 December, yesterday must begin on the 29th and today on the 30th,
    // whatever day the test runs.
    page_.m_now = [] { return std::int64_t{1798624800}; };  // 2026-12-30 09:00 Berlin
    page_.ShowDefinition(definition.get());
    ASSERT_TRUE(page_.RunCommand(CTopNDeivceDetailView::kCmdSevenDays));
    EXPECT_EQ(page_.m_end - page_.m_begin, 7 * 86400);
    ASSERT_TRUE(page_.RunCommand(CTopNDeivceDetailView::kCmdYesterday));
    // The day is exactly 86400 seconds long because no clock change falls between these two
    // midnights.
    EXPECT_EQ(page_.m_end - page_.m_begin, 86400);
    EXPECT_EQ(CTime(page_.m_begin).GetHour(), 0);
    EXPECT_EQ(CTime(page_.m_begin).GetDay(), 29);
    ASSERT_TRUE(page_.RunCommand(CTopNDeivceDetailView::kCmdToday));
    EXPECT_EQ(CTime(page_.m_begin).GetDay(), 30);
    EXPECT_EQ(CTime(page_.m_begin).GetHour(), 0);
    // Three accepted range commands make three computations, so ShowDefinition by itself starts
    // none.
    EXPECT_EQ(page_.Computations(), 3);
    // RunCommand's result tells whether the id is one of the page's commands, not whether work was
    // done: an unknown id gives false, while a range without a definition still gives true.
    EXPECT_FALSE(page_.RunCommand(4711));
}

TEST_F(TopNDeviceDetailViewTest, WithoutADefinitionNothingIsComputedAndExportsAreRefused) {
    EXPECT_TRUE(page_.RunCommand(CTopNDeivceDetailView::kCmdThreeDays));
    EXPECT_EQ(page_.Computations(), 0);
    EXPECT_TRUE(page_.RunCommand(CTopNDeivceDetailView::kCmdExcel));
    EXPECT_EQ(told_, std::vector<std::string>{
                         host_.LoadText(CTopNDeivceDetailView::kNothingToExportText)});
    // With a definition set but no range computed yet, the export is refused with a different
    // text. told_ is cleared first so that the comparison sees this second refusal alone.
    auto definition = Busiest(5);
    page_.ShowDefinition(definition.get());
    told_.clear();
    EXPECT_TRUE(page_.RunCommand(CTopNDeivceDetailView::kCmdText));
    EXPECT_EQ(told_, std::vector<std::string>{host_.LoadText(CTopNDeivceDetailView::kNoRowsText)});
}

TEST_F(TopNDeviceDetailViewTest, ARangeAskedForWhileOneIsComputedIsIgnored) {
    auto definition = Busiest(5);
    page_.ShowDefinition(definition.get());
    // Slow reads keep the worker busy while the page handles its messages, among them a second
    // range command, which starts no second worker.
    standins::Fault slow;
    slow.kind = standins::FaultKind::Delay;
    slow.delay_ms = 150;
    slow.count = 0;
    server_->InjectFault(slow);
    ::PostMessage(page_.m_hWnd, WM_COMMAND, CTopNDeivceDetailView::kCmdSevenDays, 0);
    // The seven-day command posted above stays queued until this direct call handles messages
    // while it waits for its worker. Were it handled after the worker's end, it would start a
    // computation of its own and the count below would be 2.
    ASSERT_TRUE(page_.RunCommand(CTopNDeivceDetailView::kCmdThreeDays));
    server_->ClearFaults();
    // Dispatches whatever is still queued, so a range command left over would run now and show in
    // the count.
    display->PumpUntilIdle();
    EXPECT_EQ(page_.Computations(), 1);
    EXPECT_EQ(page_.List().GetItemCount(), 2);
}

// Frees the definition when its message comes, as the list page's delete would.
class DefinitionDeleter : public CWnd {
public:
    static constexpr UINT kDelete = WM_USER + 77;
    // Points at the test's own unique_ptr, not at the definition, so the reset empties the test's
    // variable and the test can see that the delete took place.
    std::unique_ptr<TopNDeviceItem>* held = nullptr;
    CTopNDeivceDetailView* page = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kDelete && held != nullptr) {
            // The page drops its pointer before the definition is freed; in the other order it
            // would hold a dangling one for a moment.
            page->ShowDefinition(nullptr);
            held->reset();
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(TopNDeviceDetailViewTest, StressADefinitionDeletedWhileItIsComputedFreesNothingUnderIt) {
    DefinitionDeleter deleter;
    ASSERT_TRUE(deleter.CreateEx(0, nullptr, "deleter", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    standins::Fault slow;
    slow.kind = standins::FaultKind::Delay;
    slow.delay_ms = 20;
    slow.count = 0;
    server_->InjectFault(slow);
    for (int round = 0; round < 5; ++round) {
        auto definition = Busiest(5);
        // The definition is a new local in each round, so held is pointed at it again before the
        // message is posted.
        deleter.held = &definition;
        deleter.page = &page_;
        page_.ShowDefinition(definition.get());
        ::PostMessage(deleter.m_hWnd, DefinitionDeleter::kDelete, 0, 0);
        ASSERT_TRUE(page_.RunCommand(CTopNDeivceDetailView::kCmdThreeDays));
        // The pointer is already null when RunCommand returns, which proves that the delete ran
        // during the computation. The two samples and two rows below must therefore come from data
        // the worker did not read through the freed definition.
        EXPECT_EQ(definition, nullptr) << "deleted while the worker read its copy";
        EXPECT_EQ(page_.Samples().size(), 2u);
        EXPECT_EQ(page_.List().GetItemCount(), 2);
    }
    server_->ClearFaults();
    deleter.DestroyWindow();
}

TEST_F(TopNDeviceDetailViewTest, AMonitorWithoutPluginDataIsSkipped) {
    CCommObj* files = nullptr;
    controls_test::ObjectDocument::Document().FindCommObj(kFiles, files);
    ASSERT_NE(files, nullptr);
    // One of the mail server's three probes now names a plug-in that has no data. The call below
    // computes directly from the document, without the page.
    files->SetProp(CString(""), CString("zqpluginname"), false,
                   PropertyValue(std::string("NoSuchProbe")));
    auto definition = Busiest(5);
    // The range ends a minute after now, so data stamped while the test runs still falls inside
    // it.
    const auto samples = ComputeTopNDeviceSamples(*definition, std::time(nullptr) - 3 * 86400,
                                                  std::time(nullptr) + 60);
    ASSERT_EQ(samples.size(), 2u);
    // The order of the samples is not part of this check, so the mail server's is picked by its
    // id.
    const TopNDeviceSample& mail = samples[0]->id == kDevice ? *samples[0] : *samples[1];
    // Three probes less the one without data leave two, and two indicators each make four values.
    EXPECT_EQ(mail.values.size(), 4u) << "two probes of two indicators each";
    (void)kWeb;
    (void)kMail;
}

}  // namespace topn_deivce_detail_view_test

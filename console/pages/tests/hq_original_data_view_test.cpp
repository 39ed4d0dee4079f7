// The original data page on the headless screen: a report's rows, a three-day query charted from
// generated records, deletions that store first, the summary, and screenshots in English and
// Chinese (<build>/artefacts/console/pages/).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "console/common/one_param.h"
#include "console/common/real_report.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/report_average_request.h"
#include "console/data/data_line.h"
#include "console/pages/report/hq_original_data_view.h"
#include "node_pages_fixture.h"
#include "platform/list_view.h"
#include "standins/record_fixture.h"

namespace hq_original_data_view_test {

using node_pages_test::NodePagesTest;

constexpr std::int64_t kNow = 1781049600;
const char* const kPing = "1.SG.1.SD.1.SubMonitor.1";
const char* const kCpu = "1.SG.1.SD.2.SubMonitor.1";

class OriginalDataViewTest : public NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        FillTree();
        report_.m_strLabel = "Core links";
        AddParam(kPing, 0x416EA0);
        AddParam(kCpu, 0xA54340);
    }
    void TearDown() override {
        if (page_ && ::IsWindow(page_->m_hWnd)) page_->DestroyWindow();
        page_.reset();
        RegisterDialog<ReportAverageRequest>({});
        NodePagesTest::TearDown();
    }
    void AddParam(const char* monitor, int colour) {
        auto param = std::make_unique<COneParam>("analyreport");
        param->m_strMonitor = monitor;
        param->m_strField = "Data0";
        param->m_nColor = colour;
        report_.m_params.push_back(std::move(param));
    }
    // Three days of records at 10 minutes: the ping steady, the cpu ramping (warning above 200).
    static RecordRows Records(const std::string& monitor, std::int64_t begin, std::int64_t end) {
        standins::RecordSetShape shape;
        shape.monitors = {monitor};
        shape.shapes = {monitor == kPing ? standins::RecordShape::Steady
                                         : standins::RecordShape::Ramp};
        shape.span = 3 * 86400;
        shape.step = 600;
        shape.end = kNow;
        standins::GeneratedRecords records(shape, 0);
        RecordRows rows;
        std::int64_t time = 0;
        std::vector<vorn::VariableData> values;
        while (records.Next(time, values)) {
            if (time < begin || time > end) continue;
            RecordRow row;
            vorn::VariableData when;
            when.SetTimeFace(vorn::TimeFace(time));
            row["zq_monitortime"] = when;
            row["zq_stat"] = vorn::VariableData(values[0].GetInt());
            ExpandDataLine(values[2].GetString(), row);
            rows.push_front(std::move(row));  // newest first, as the readers deliver them
        }
        return rows;
    }
    CHqOriginalDataView& Open() {
        page_ = std::make_unique<CHqOriginalDataView>();
        OriginalDataHooks& hooks = page_->Hooks();
        hooks.now = [] { return kNow; };
        hooks.read = [this](const COneParam& param, std::int64_t begin, std::int64_t end,
                            RecordRows* rows) {
            reads_.push_back(param.m_strMonitor);
            *rows = Records(param.m_strMonitor, begin, end);
            return HistoryRead::Rows;
        };
        hooks.findNode = [](const std::string& id) { return Node(id); };
        hooks.notice = [this](const std::string& text) { notices_.push_back(text); };
        hooks.ask = [](const std::string&) { return true; };
        hooks.canUseReports = [] { return true; };
        hooks.store.deleteParam = [this](COneParam& param, int) {
            stored_.push_back("delete " + param.m_strMonitor);
            return !refuseDelete_;
        };
        const RECT rect{0, 0, ScreenWidth(), ScreenHeight()};
        EXPECT_TRUE(page_->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                  &parent, 128));
        page_->SetTitleText(report_.m_strLabel.c_str());
        page_->SendMessage(CHqOriginalDataView::kSetReport, 0, reinterpret_cast<LPARAM>(&report_));
        Pump();
        return *page_;
    }
    void Command(UINT id) {
        page_->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < CHqOriginalDataView::kColumnCount; ++c)
            cells.push_back(page_->List().GetItemText(row, c).GetString());
        return cells;
    }
    chart::ChartModel& Chart() { return *chart::ChartModelOf(page_->Chart().m_hWnd); }
    void Click(int row) {
        NMLISTVIEW record{};
        record.hdr.hwndFrom = page_->List().m_hWnd;
        record.hdr.idFrom = CHqOriginalDataView::kListId;
        record.hdr.code = NM_CLICK;
        record.iItem = row;
        page_->SendMessage(WM_NOTIFY, CHqOriginalDataView::kListId,
                           reinterpret_cast<LPARAM>(&record));
    }

    CRealReport report_{"analyreport"};
    std::unique_ptr<CHqOriginalDataView> page_;
    std::vector<std::string> reads_, notices_, stored_;
    bool refuseDelete_ = false;
};

TEST_F(OriginalDataViewTest, AReportListsItsParametersWithoutAQuery) {
    CHqOriginalDataView& page = Open();
    ASSERT_EQ(page.List().GetItemCount(), 2);
    const std::vector<std::string> ping = Row(0);
    EXPECT_EQ(ping[1], "1.000000");
    EXPECT_EQ(ping[2], "core-router");
    EXPECT_EQ(ping[3], "ping");
    EXPECT_EQ(ping[5], "");  // never queried: empty statistics
    EXPECT_TRUE(reads_.empty());
    EXPECT_EQ(Chart().SeriesCount(), 0);
    // The default range is the last 24 hours of the server's clock.
    EXPECT_EQ(page.Range(), (HistoryRange{kNow - 86400, kNow}));
}

TEST_F(OriginalDataViewTest, TheLastThreeDaysChartEveryParameterAndRefillTheRows) {
    CHqOriginalDataView& page = Open();
    Command(CHqOriginalDataView::kCommandThreeDays);
    EXPECT_EQ(reads_, (std::vector<std::string>{kPing, kCpu}));
    EXPECT_EQ(page.Range(), (HistoryRange{kNow - 259200, kNow}));
    ASSERT_EQ(Chart().SeriesCount(), 2);
    EXPECT_EQ(Chart().Series()[0].points.size(), 432u);
    EXPECT_EQ(Chart().Series()[1].colour, 0xA54340u);
    const std::vector<std::string> ping = Row(0);
    EXPECT_EQ(ping[5], "100.00");
    EXPECT_EQ(ping[7], "0.00");
    const std::vector<std::string> cpu = Row(1);
    EXPECT_NE(cpu[6], "0.00");  // the ramp spends its last half above the warning line
    EXPECT_GT(std::stod(cpu[9]), 390.0);
    EXPECT_LT(std::stod(cpu[10]), 5.0);
}

TEST_F(OriginalDataViewTest, DeletingStoresFirstAndARefusalKeepsTheRow) {
    report_.m_nId = 4;
    CHqOriginalDataView& page = Open();
    Command(CHqOriginalDataView::kCommandThreeDays);
    page.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Click(0);
    refuseDelete_ = true;
    Command(CHqOriginalDataView::kCommandDeleteParameters);
    EXPECT_EQ(stored_, std::vector<std::string>{std::string("delete ") + kPing});
    EXPECT_EQ(page.List().GetItemCount(), 2);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], Text(32968));
    EXPECT_EQ(page.Params().Selected(), nullptr);  // the selection never outlives a deletion
    refuseDelete_ = false;
    reads_.clear();
    page.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Command(CHqOriginalDataView::kCommandDeleteParameters);
    EXPECT_EQ(page.List().GetItemCount(), 1);
    EXPECT_EQ(Row(0)[3], "cpu");
    ASSERT_EQ(report_.m_params.size(), 1u);
    EXPECT_EQ(reads_, std::vector<std::string>{kCpu});  // the query ran again
    EXPECT_EQ(Chart().SeriesCount(), 1);
}

TEST_F(OriginalDataViewTest, TheSummaryStartsFromTheFirstRowAndNeedsRows) {
    std::vector<ReportAverageRequest> shown;
    RegisterDialog<ReportAverageRequest>([&shown](HWND, ReportAverageRequest& request) {
        shown.push_back(request);
        return static_cast<INT_PTR>(IDOK);
    });
    report_.m_params.clear();
    Open();
    Command(CHqOriginalDataView::kCommandSummary);
    EXPECT_TRUE(shown.empty());  // no rows, no dialog
    AddParam(kCpu, 0);
    page_->SendMessage(CHqOriginalDataView::kSetReport, 0, reinterpret_cast<LPARAM>(&report_));
    Command(CHqOriginalDataView::kCommandThreeDays);
    Command(CHqOriginalDataView::kCommandSummary);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GT(shown[0].minimum, 0.0);  // from the first row, not from 100
    EXPECT_GT(shown[0].maximum, 390.0);
}

TEST_F(OriginalDataViewTest, ScreenshotsAfterAThreeDayQueryInBothLanguages) {
    for (const LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        Open();
        Command(CHqOriginalDataView::kCommandThreeDays);
        PageShot(std::string("original_data_three_days_") + (locale == 1033 ? "en" : "zh"));
        page_->DestroyWindow();
        page_.reset();
    }
}

}  // namespace hq_original_data_view_test

// A history data page on the headless screen for the page tests: the sample tree, a report of
// two parameters, records generated for the last three days, and the page's hooks scripted
// (server clock, reads, nodes, notices, questions, the store's deletions).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "console/common/one_param.h"
#include "console/common/real_report.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/report_average_request.h"
#include "console/common/requests/statis_param_request.h"
#include "console/pages/report/hq_original_data_view.h"
#include "history_test_data.h"
#include "node_pages_fixture.h"
#include "platform/list_view.h"
#include "standins/record_fixture.h"

namespace history_page_test {

// Seconds since 1970, a multiple of 86400 and so midnight UTC of 10 June 2026. The page's clock
// and the end of the generated records share it; moving one without the other would leave a "last
// days" range partly or wholly without records.
constexpr std::int64_t kNow = 1781049600;
const char* const kPing = "1.SG.1.SD.1.SubMonitor.1";
const char* const kCpu = "1.SG.1.SD.2.SubMonitor.1";

// A history data page of type `Page` over the sample tree, showing a report of two parameters
// (the ping steady, the cpu ramping), its records generated for the last three days.
template <class Page>
class HistoryPageTest : public node_pages_test::NodePagesTest {
protected:
    // Fills the report but opens no page, so a test can still change parameters before it calls
    // Open. The chart window class has to be registered before Open creates the page with its
    // chart.
    void SetUp() override {
        NodePagesTest::SetUp();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        FillTree();
        report_.m_strLabel = "Core links";
        AddParam(kPing, 0x416EA0);
        AddParam(kCpu, 0xA54340);
    }
    // Copes with a test that never opened a page and with one whose window is already gone. The
    // window is destroyed before its C++ object, and both go before the base fixture is torn down.
    void TearDown() override {
        if (page_ && ::IsWindow(page_->m_hWnd)) page_->DestroyWindow();
        page_.reset();
        // Empty handlers replace those a test may have registered, so that one test's dialog
        // answers don't reach the next.
        RegisterDialog<ReportAverageRequest>({});
        RegisterDialog<StatisParamRequest>({});
        NodePagesTest::TearDown();
    }
    // The report owns the parameter. The main key comes from the page type, which lets the same
    // fixture serve page classes with different keys.
    void AddParam(const char* monitor, int colour) {
        auto param = std::make_unique<COneParam>(Page::kSetup.mainKey);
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
        // 3 * 86400 / 600 gives 432 steps per monitor, counted back from kNow.
        shape.span = 3 * 86400;
        shape.step = 600;
        shape.end = kNow;
        return history_test_data::GeneratedRows(shape, 0, begin, end);
    }
    // The hooks are in place before the window is created and the report is sent, since both can
    // make the page call them. They capture the fixture, which therefore has to outlive the page.
    // The returned reference is valid until TearDown or another Open.
    Page& Open() {
        page_ = std::make_unique<Page>();
        OriginalDataHooks& hooks = page_->Hooks();
        hooks.now = [] { return kNow; };
        // Notes the monitor of each read in order, then replaces the caller's rows with those of
        // the asked range.
        hooks.read = [this](const COneParam& param, std::int64_t begin, std::int64_t end,
                            RecordRows* rows) {
            reads_.push_back(param.m_strMonitor);
            *rows = Records(param.m_strMonitor, begin, end);
            return HistoryRead::Rows;
        };
        hooks.findNode = [](const std::string& id) { return Node(id); };
        // The generated records' first output, as a Ping monitor's definitions name it.
        hooks.fieldLabel = [](const COneParam& param) {
            return param.m_strField == "Data0" ? std::string("Round trip time(ms)") : std::string();
        };
        hooks.notice = [this](const std::string& text) { notices_.push_back(text); };
        // Questions are answered with yes; a test that needs a no sets this hook again after Open.
        hooks.ask = [](const std::string&) { return true; };
        hooks.canUseReports = [] { return true; };
        hooks.exportChartList = [this](const std::string& title, CDSListCtrl& list,
                                       const std::string& picture) {
            std::error_code error;
            exports_.push_back(
                title + " " + std::to_string(list.GetItemCount()) + " " +
                (std::filesystem::file_size(picture, error) > 0 ? "picture" : "no picture"));
            picture_ = picture;
        };
        hooks.exportList = [this](const std::string& title, CDSListCtrl& list) {
            exports_.push_back(title + " " + std::to_string(list.GetItemCount()));
        };
        hooks.progress = [this](const std::string& text, int percent) {
            progress_.push_back(text + " " + std::to_string(percent));
        };
        // The call is noted before it is answered, so a refused deletion also appears in stored_.
        // The flag is read at call time and can be changed while the page is open.
        hooks.store.deleteParam = [this](COneParam& param, int) {
            stored_.push_back("delete " + param.m_strMonitor);
            return !refuseDelete_;
        };
        const RECT rect{0, 0, ScreenWidth(), ScreenHeight()};
        EXPECT_TRUE(page_->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                  &parent, 128));
        page_->SetTitleText(report_.m_strLabel.c_str());
        // The message carries a pointer to the fixture's own report, so changes the page makes to
        // it are visible in report_.
        page_->SendMessage(Page::kSetReport, 0, reinterpret_cast<LPARAM>(&report_));
        Pump();
        return *page_;
    }
    void Command(UINT id) {
        page_->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < Page::kColumnCount; ++c)
            cells.push_back(page_->List().GetItemText(row, c).GetString());
        return cells;
    }
    chart::ChartModel& Chart() { return *chart::ChartModelOf(page_->Chart().m_hWnd); }
    // Sends the notification straight to the page, without real mouse input, so the list's own
    // selection is not moved by it.
    void Click(int row) {
        NMLISTVIEW record{};
        record.hdr.hwndFrom = page_->List().m_hWnd;
        record.hdr.idFrom = Page::kListId;
        record.hdr.code = NM_CLICK;
        record.iItem = row;
        page_->SendMessage(WM_NOTIFY, Page::kListId, reinterpret_cast<LPARAM>(&record));
    }

    // Declared before page_ and so destroyed after it: the page works on a pointer to this report.
    CRealReport report_{Page::kSetup.mainKey};
    std::unique_ptr<Page> page_;
    std::vector<std::string> reads_, notices_, stored_, progress_, exports_;
    std::string picture_;
    bool refuseDelete_ = false;
};

}  // namespace history_page_test

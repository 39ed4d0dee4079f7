// The TopN device pages inside the console's main window, logged in to the stand-ins (in process)
// with the sample set: the definitions page (121) opened from the reports pane lists the sample's
// definition, a double click on its row opens it on the detail page (122), and the detail page
// ranks the sample devices from their monitors' records. Pictures under
// <build>/artefacts/console-frame/topn_device_{list,ranking}_<en|zh>.png.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include "console/core/hq_base_app.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "console/pages/register.h"
#include "console/reports/register.h"
#include "console/reports/topndevice/topn_deivce_detail_view.h"
#include "console/reports/topndevice/topn_deivce_mng_view.h"
#include "console/reports/topndevice/topn_device_item.h"
#include "foundation/values/variable_data.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"

namespace topn_device_pages_frame_test {

using Clock = std::chrono::steady_clock;

template <class T>
T* DevicePageAt(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

// The value of `indicator` ("<type>-<return>") in one computed device, or -1 when it has none.
double ValueOf(const TopNDeviceSample& sample, const std::string& type,
               const std::string& returnName) {
    for (const auto& value : sample.values) {
        if (value->pluginName != type || value->name != returnName) continue;
        switch (value->value.GetType()) {
            case vorn::VariableData::kInt:
                return value->value.GetInt();
            case vorn::VariableData::kDouble:
                return value->value.GetDouble();
            default:
                return -1;
        }
    }
    return -1;
}

class TopNDevicePagesFrameTest : public main_frame_test::MainFrameTest,
                                 public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterReports();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree})
            RegisterLeftPane(code, nullptr);
    }
    bool Settle(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        do {
            display_->PumpUntilIdle();
            if (done()) return true;
            std::this_thread::yield();
        } while (Clock::now() < deadline);
        return done();
    }
    void Keep(const std::string& name) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      name + (GetParam() == 1 ? "_en" : "_zh")));
    }
};

TEST_P(TopNDevicePagesFrameTest, TheSampleDefinitionRanksTheSampleDevices) {
    WriteIni("[Client]\nlanguage=" + std::to_string(GetParam()) + "\nwritelog=1\n");
    ASSERT_NE(Start(), nullptr) << stderr_;
    ASSERT_TRUE(WaitForTheLoad());
    // The sample's records end at the moment it was loaded, before now.
    const std::int64_t loaded = static_cast<std::int64_t>(std::time(nullptr));

    // The reports pane shows the definitions page: one row, the sample's definition.
    ShowPageData data;
    data.sourceCode = kViewCodeReportTree;
    data.pageCode = CTopnDeivceMngView::kPageCode;
    data.title = "TopN";
    FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeReportTree);
    CTopnDeivceMngView* list = nullptr;
    ASSERT_TRUE(Settle([&] {
        list = DevicePageAt<CTopnDeivceMngView>(CTopnDeivceMngView::kPageCode);
        return list != nullptr && list->IsWindowVisible() != FALSE;
    }));
    // As the reports tree does, the page is then told to refresh: it reads the document's set.
    ::PostMessage(GetViewWindow(CTopnDeivceMngView::kPageCode), CTopnDeivceMngView::kRefreshMessage,
                  0, 0);
    ASSERT_TRUE(Settle([&] { return list->List().GetItemCount() == 1; }));
    EXPECT_EQ(std::string(list->List().GetItemText(0, 0).GetString()), "Busiest servers");
    TopNDeviceItem* busiest = list->RowDefinition(0);
    ASSERT_NE(busiest, nullptr);
    Keep("topn_device_list");

    // A real double click on the row opens the definition on the detail page.
    RECT row{};
    ASSERT_TRUE(list->List().GetItemRect(0, row));
    POINT at{row.left + 40, (row.top + row.bottom) / 2};
    list->List().ClientToScreen(&at);
    ::SetDoubleClickTime(60000);
    Click(at);
    Click(at);
    ::SetDoubleClickTime(500);
    CTopNDeivceDetailView* detail = nullptr;
    ASSERT_TRUE(Settle([&] {
        detail = DevicePageAt<CTopNDeivceDetailView>(CTopNDeivceDetailView::kPageCode);
        return detail != nullptr && detail->IsWindowVisible() != FALSE &&
               detail->Definition() == busiest;
    }));

    // The last three days: both devices, the Windows server first (only it has a Cpu monitor,
    // the sort indicator), each with its Ping round trip.
    ASSERT_TRUE(detail->RunCommand(CTopNDeivceDetailView::kCmdThreeDays));
    EXPECT_EQ(detail->Computations(), 1);
    ASSERT_EQ(detail->List().GetItemCount(), 2);
    EXPECT_EQ(std::string(detail->List().GetItemText(0, 0).GetString()), "app-win01");
    EXPECT_EQ(std::string(detail->List().GetItemText(1, 0).GetString()), "mw-wls01");
    EXPECT_EQ(detail->List().GetColumnCount(), 3) << "the device, Cpu usage, Ping round trip";
    ASSERT_EQ(detail->Samples().size(), 2u);
    EXPECT_EQ(detail->Samples()[0]->hasSortValue, 1);
    EXPECT_EQ(detail->Samples()[1]->hasSortValue, 0);
    Keep("topn_device_ranking");

    // A range of the last five hours holds the records of -4h, -2h and the load: the averages.
    detail->m_begin = loaded - 5 * 3600;
    detail->m_end = loaded + 60;
    ASSERT_TRUE(detail->RunCommand(CTopNDeivceDetailView::kCmdCompute));
    ASSERT_EQ(detail->Samples().size(), 2u);
    const TopNDeviceSample& win = *detail->Samples()[0];
    const TopNDeviceSample& web = *detail->Samples()[1];
    EXPECT_EQ(win.id, "1.SD.1");
    EXPECT_NEAR(ValueOf(win, "Cpu", "usage"), (59.7 + 51.5 + 25.7) / 3, 1e-9);
    EXPECT_NEAR(ValueOf(win, "Ping", "roundtrip"), (0.55 + 0.94 + 2.17) / 3, 1e-9);
    EXPECT_EQ(web.id, "1.SD.3");
    EXPECT_NEAR(ValueOf(web, "Ping", "roundtrip"), (2.98 + 0.47 + 1.94) / 3, 1e-9);
    EXPECT_EQ(ValueOf(web, "Cpu", "usage"), -1) << "the web server has no Cpu monitor";
}

INSTANTIATE_TEST_SUITE_P(Languages, TopNDevicePagesFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace topn_device_pages_frame_test

// The GIS map page inside the console's main window: logged in to the stand-ins (in process)
// with the sample set, page 113 opened through view event 1 as the frame's command bar opens it,
// the generated base map with the sample's points and links drawn on its first refresh.
// Pictures under <build>/artefacts/console-frame/gis_page_<en|zh>.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/hq_center_view.h"
#include "console/maps/gis_data_set.h"
#include "console/maps/hq_gis_center_view.h"
#include "console/maps/register.h"
#include "console/navigation/register.h"
#include "frame_picture.h"
#include "gis/map_control.h"
#include "main_frame_fixture.h"
#include "testing/test_paths.h"

namespace gis_page_frame_test {

class GisPageFrameTest : public main_frame_test::MainFrameTest,
                         public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The base map and the points' pictures the build makes into the program folder.
        namespace fs = std::filesystem;
        fs::create_directories(program_ / "topo" / "img");
        fs::copy_file(tarvex_test::BuildPath("bin/china.gmd"), program_ / "china.gmd",
                      fs::copy_options::overwrite_existing);
        for (const char* picture : {"Grn.png", "Yellow.png", "Red.png", "Gray.png"})
            fs::copy_file(tarvex_test::BuildPath(std::string("bin/topo/img/") + picture),
                          program_ / "topo" / "img" / picture,
                          fs::copy_options::overwrite_existing);
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterMaps();
    }
};

TEST_P(GisPageFrameTest, ThePageShowsTheBaseMapWithTheSamplesItems) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    const std::string title = GetDataHost().LoadText(33710);
    ShowPageData data;
    data.sourceCode = kViewCodeMainFrame;
    data.pageCode = HqGISCenterView::kPageCode;
    data.title = title.c_str();
    FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeMainFrame);
    auto* centre = dynamic_cast<CHqCenterView*>(CWnd::FromHandlePermanent(GetViewWindow(17)));
    ASSERT_NE(centre, nullptr);
    auto* page = dynamic_cast<HqGISCenterView*>(centre->FindPage(HqGISCenterView::kPageCode));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Settle([&] { return page->IsWindowVisible() && page->Initialised(); }));
    ASSERT_NE(page->Map(), nullptr);
    // The base map's two layers, the country and its provinces, under the sample's six items.
    EXPECT_EQ(page->Map()->Layers().size(), 2u);
    CGisDataSet* set = GetGisDataSet(CHqBaseApp::GetInstance()->GetDataDocument());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_items.size(), 6u);
    EXPECT_EQ(page->Map()->Elements().Count(), 6u);
    for (const auto& [id, item] : set->m_items) EXPECT_NE(page->ElementOf(id), nullptr) << id;
    // Child 900 under the title strip, covering the rest of the page.
    CRect pageRect, mapRect;
    page->GetWindowRect(&pageRect);
    ::GetWindowRect(page->MapWindow(), &mapRect);
    EXPECT_EQ(::GetDlgCtrlID(page->MapWindow()), HqGISCenterView::kMapControlId);
    EXPECT_EQ(mapRect.top - pageRect.top, CHqCenterChildView::kTitleHeight);
    EXPECT_EQ(mapRect.bottom, pageRect.bottom);
    EXPECT_EQ(page->GetTitleText(), CString(title.c_str()));
    // Showing the page again leaves the map as it is: only the first refresh opens it.
    const gis::Extent before = page->Map()->GetExtent();
    page->SendMessage(WM_COMMAND, HqGISCenterView::kCmdZoomIn, 0);
    FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeMainFrame);
    display_->PumpUntilIdle();
    EXPECT_EQ(page->Map()->Elements().Count(), 6u);
    EXPECT_NEAR(page->Map()->GetExtent().Width(), before.Width() / 2, before.Width() * 1e-9);
    page->SendMessage(WM_COMMAND, HqGISCenterView::kCmdZoomOut, 0);
    display_->PumpUntilIdle();
    EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                  std::string("gis_page_") + (GetParam() == 1 ? "en" : "zh")));
}

INSTANTIATE_TEST_SUITE_P(Languages, GisPageFrameTest, ::testing::Values(1, 0));

}  // namespace gis_page_frame_test

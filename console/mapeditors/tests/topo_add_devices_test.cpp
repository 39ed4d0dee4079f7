// Command 391 (548) of the topology editor: the devices on the chart come ticked, the chosen
// ones get boxes in rows from the placement cursor (wrapping at the document's width) and their
// IP lines; unknown ids and devices already shown add nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/common/requests/pick_objects_request.h"
#include "topo_editor_fixture.h"

namespace topo_add_devices_test {

using topo_editor_test::TopoEditorFixture;

class TopoAddDevicesTest : public TopoEditorFixture {
protected:
    RECT BoxBounds(const std::string& key) {
        CTopoDevObj* node = view_->FindNodeByKey(key);
        EXPECT_NE(node, nullptr) << key;
        if (node == nullptr) return RECT{};
        return ChartBounds(ChartObject(Chart(), 24, {COleVariant(node->m_nBoxId)}), 26);
    }
};

TEST_F(TopoAddDevicesTest, PickedDevicesArePlacedInWrappingRowsWithTheirLines) {
    ForgetSavedChart();
    Device("1.SD.7", 1);
    Device("1.SD.8", 1);
    MainMap().m_bMainTopo = 0;
    view_->ShowTopology(&MainMap());
    ASSERT_EQ(view_->FindNodeByKey("1.SD.2"), nullptr);
    const long arrows = Arrows();
    std::vector<PickObjectsRequest> asked;
    std::vector<std::string> picks;
    INT_PTR result = IDCANCEL;
    view_->m_runPickDevices = [&](PickObjectsRequest& request) {
        asked.push_back(request);
        request.pickedIds = picks;
        return result;
    };
    view_->m_bModified = 0;
    picks = {"1.SD.2"};
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddDevices, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, 2);
    std::vector<std::string> ticked = asked[0].tickedIds;
    std::sort(ticked.begin(), ticked.end());
    EXPECT_EQ(ticked, (std::vector<std::string>{"1.SD.1", "1.SD.4"}));
    EXPECT_EQ(view_->FindNodeByKey("1.SD.2"), nullptr);  // cancelled
    EXPECT_FALSE(view_->m_bModified);

    result = IDOK;
    const long width = ChartLong(Chart(), 207);
    view_->m_nPlaceX = static_cast<int>(width) - 50;
    view_->m_nPlaceY = 300;
    const std::size_t nodes = view_->NodeCount();
    picks = {"1.SD.2", "1.SD.9", "1.SD.1", "1.SD.7", "1.SD.8"};
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddDevicesToo, 0);
    // 1.SD.9 is unknown and 1.SD.1 shown already.
    EXPECT_EQ(view_->NodeCount(), nodes + 3);
    EXPECT_EQ(BoxBounds("1.SD.2").left, width - 50);
    EXPECT_EQ(BoxBounds("1.SD.2").top, 300);
    const long left = ChartLong(Chart(), 27) + 60;
    EXPECT_EQ(BoxBounds("1.SD.7").left, left);
    EXPECT_EQ(BoxBounds("1.SD.7").top, 380);
    EXPECT_EQ(BoxBounds("1.SD.8").left, left + 100);
    EXPECT_EQ(BoxBounds("1.SD.8").top, 380);
    // The sample's line between 1.SD.2 and the chart's devices is drawn.
    EXPECT_GT(Arrows(), arrows);
    EXPECT_TRUE(view_->m_bModified);
    view_->m_bModified = 0;
}

}  // namespace topo_add_devices_test

// A burst of state notices into the three lists that follow node states: the group's icon list
// (94), the group's detail list (85) and the device's detail list (87). A thousand notices for
// nodes picked in a fixed pseudo-random order, each posted to all three windows while the device
// page's fetch thread runs: right afterwards every item of the shown node's children shows its
// node's last state, and the windows not showing the nodes' parent changed nothing. The
// sanitizer build checks that no notice leaves anything behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/core/entity_icon_key.h"
#include "console/pages/node/hq_detail_report_view.h"
#include "console/pages/node/hq_device_detail_view.h"
#include "console/pages/node/hq_icon_list_view.h"
#include "node_pages_fixture.h"

namespace node_notice_stress_test {

using node_pages_test::NodePagesTest;

constexpr int kDevices = 40;
constexpr int kMonitors = 30;
constexpr int kNotices = 1000;
// The lists' size: every notice repaints what a list shows, so small windows keep the test cheap.
constexpr int kWidth = 200;
constexpr int kHeight = 120;
constexpr int kStates[] = {0, 1, 2, 3, 5};

const char* ColourOf(int state) {
    switch (state) {
        case 1:
            return "GREEN";
        case 2:
            return "YELLOW";
        case 3:
            return "RED";
        case 5:
            return "GRAY";
        default:
            return "WHITE";
    }
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class NodeNoticeStressTest : public NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        ids_.push_back("1.SG.1");
        for (int d = 1; d <= kDevices; ++d) ids_.push_back("1.SG.1.SD." + std::to_string(d));
        for (int m = 1; m <= kMonitors; ++m)
            ids_.push_back("1.SG.1.SD.1.SubMonitor.m_" + std::to_string(m));
        std::vector<controls_test::SampleObject> rows;
        for (const std::string& id : ids_) {
            const int kind = id == "1.SG.1"                               ? 3
                             : id.find("SubMonitor") != std::string::npos ? 1
                                                                          : 2;
            rows.push_back({id.c_str(), kind, id.c_str(), 1});
        }
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill(rows);
        for (const std::string& id : ids_) Node(id)->m_nFillState = 2;
        Node("1")->m_nFillState = 2;
        // Monitors with their intervals: the fetch thread asks the server nothing more of them.
        for (TreeData* monitor : MonitorNodes())
            Object(monitor->GetId().str())
                ->SetProp("", "_distancetime", false, PropertyValue(std::string("60")));
    }
    void TearDown() override {
        for (CWnd* window : {static_cast<CWnd*>(icons_.get()), static_cast<CWnd*>(details_.get()),
                             static_cast<CWnd*>(device_.get())})
            if (window != nullptr && ::IsWindow(window->m_hWnd)) window->DestroyWindow();
        icons_.reset();
        details_.reset();
        device_.reset();
        NodePagesTest::TearDown();
    }

    std::vector<TreeData*> DeviceNodes() {
        std::vector<TreeData*> nodes;
        for (int d = 1; d <= kDevices; ++d) nodes.push_back(Node("1.SG.1.SD." + std::to_string(d)));
        return nodes;
    }
    std::vector<TreeData*> MonitorNodes() {
        std::vector<TreeData*> nodes;
        for (int m = 1; m <= kMonitors; ++m)
            nodes.push_back(Node("1.SG.1.SD.1.SubMonitor.m_" + std::to_string(m)));
        return nodes;
    }

    // Each list's state picture key by node.
    std::map<TreeData*, std::string> IconKeys() {
        std::map<TreeData*, std::string> keys;
        for (int i = 0; i < icons_->Grid().GetItemCount(); ++i)
            keys[static_cast<TreeData*>(icons_->Grid().GetItemData(i))] =
                icons_->Grid().GetItem(i)->strImageKey;
        return keys;
    }
    static std::map<TreeData*, std::string> CellKeys(CDSListCtrl& list, int column) {
        std::map<TreeData*, std::string> keys;
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (auto* node = reinterpret_cast<TreeData*>(list.GetItemData(row)))
                keys[node] = list.GetCell(row, column)->m_strImageKey;
        return keys;
    }
    std::map<TreeData*, std::string> DetailKeys() {
        return CellKeys(details_->List(), CHqDetailReportView::kStateColumn);
    }
    std::map<TreeData*, std::string> DeviceKeys() {
        return CellKeys(device_->GetList(), CHqDeviceDetailView::kStateColumn);
    }

    // Posts the notices for nodes of `pool` to all three windows, changing each node's state
    // first; the queue is emptied every hundred notices.
    void Burst(const std::vector<TreeData*>& pool, std::uint32_t seed) {
        std::uint32_t next = seed;
        for (int n = 0; n < kNotices; ++n) {
            next = next * 1664525u + 1013904223u;
            TreeData* node = pool[(next >> 8) % pool.size()];
            node->m_nState = kStates[(next >> 20) % 5];
            for (CWnd* window :
                 {static_cast<CWnd*>(icons_.get()), static_cast<CWnd*>(details_.get()),
                  static_cast<CWnd*>(device_.get())})
                window->PostMessage(CHqIconListView::kNodeStateChanged, 0,
                                    reinterpret_cast<LPARAM>(node));
            if (n % 100 == 99) Pump();
        }
        Pump();
    }
    static void ExpectCurrent(const std::map<TreeData*, std::string>& keys, std::size_t count,
                              const char* what) {
        EXPECT_EQ(keys.size(), count) << what;
        for (const auto& [node, key] : keys)
            EXPECT_TRUE(EndsWith(key, ColourOf(node->m_nState)))
                << what << " " << node->GetId().str() << " state " << node->m_nState << ": " << key;
    }

    // The screen's pixel at a client point of `hwnd` as it stands, nothing pumped first.
    std::uint32_t ShownPixel(HWND hwnd, POINT client) {
        ::ClientToScreen(hwnd, &client);
        display->Compose();
        return display->ComposedPixel(client.x, client.y);
    }
    // Side by side: the icon list, the group's detail list, the device's detail list.
    void MakeWindows() {
        device_ = std::make_unique<CHqDeviceDetailView>();
        ASSERT_TRUE(device_->CreateEx(0, nullptr, "detail", WS_CHILD | WS_VISIBLE,
                                      2 * (kWidth + 10), 0, kWidth, kHeight, parent.m_hWnd,
                                      nullptr));
        SetCurrentNode(Node("1.SG.1.SD.1"));
        device_->SendMessage(CHqDeviceDetailView::kShowDeviceMessage, 0, 0);
        Pump();
        SetCurrentNode(Node("1.SG.1"));
        icons_ = std::make_unique<CHqIconListView>();
        ASSERT_TRUE(icons_->Create(&parent, 0xE900));
        icons_->MoveWindow(0, 0, kWidth, kHeight, TRUE);
        icons_->ShowWindow(SW_SHOW);
        icons_->SendMessage(CHqIconListView::kShowGroup, 0,
                            reinterpret_cast<LPARAM>(Node("1.SG.1")));
        details_ = std::make_unique<CHqDetailReportView>();
        ASSERT_TRUE(details_->Create(&parent, 0xE901));
        details_->MoveWindow(kWidth + 10, 0, kWidth, kHeight, TRUE);
        details_->ShowWindow(SW_SHOW);
        details_->SendMessage(CHqDetailReportView::kShowGroup, 0, 0);
        Pump();
    }

    std::vector<std::string> ids_;
    std::unique_ptr<CHqIconListView> icons_;
    std::unique_ptr<CHqDetailReportView> details_;
    std::unique_ptr<CHqDeviceDetailView> device_;
};

TEST_F(NodeNoticeStressTest, EveryChangedRowIsCurrentRightAfterABurst) {
    // The device page first shows its device, then the group pages their group.
    MakeWindows();
    ASSERT_EQ(device_->GetList().GetItemCount(), kMonitors);
    ASSERT_EQ(icons_->Grid().GetItemCount(), kDevices);
    ASSERT_EQ(details_->List().GetItemCount(), kDevices);

    // The group shown: its devices change; the device page, which shows no child of the group,
    // keeps its rows as they were.
    std::vector<TreeData*> everything = DeviceNodes();
    for (TreeData* monitor : MonitorNodes()) everything.push_back(monitor);
    const auto deviceBefore = DeviceKeys();
    Burst(everything, 7);
    ExpectCurrent(IconKeys(), kDevices, "icon list");
    ExpectCurrent(DetailKeys(), kDevices, "detail list");
    EXPECT_EQ(DeviceKeys(), deviceBefore);

    // The device shown, its fetch thread running: its monitors change; the group's lists keep
    // what they showed.
    SetCurrentNode(Node("1.SG.1.SD.1"));
    device_->SendMessage(CHqDeviceDetailView::kShowDeviceMessage, 0, 0);
    const auto iconsBefore = IconKeys();
    const auto detailsBefore = DetailKeys();
    Burst(everything, 11);
    ExpectCurrent(DeviceKeys(), kMonitors, "device detail");
    EXPECT_EQ(IconKeys(), iconsBefore);
    EXPECT_EQ(DetailKeys(), detailsBefore);
    // Something did change in the second burst, so the comparison above means something.
    EXPECT_NE(DeviceKeys(), deviceBefore);
}

TEST_F(NodeNoticeStressTest, ANoticeRepaintsWithTheNextPaintNotAtOnce) {
    // A burst of notices must not paint a list once each: a notice changes the row and leaves
    // the paint to the next one, which shows the change.
    MakeWindows();
    for (int window = 0; window < 3; ++window) {
        SCOPED_TRACE(window);
        CWnd* target = window == 0   ? static_cast<CWnd*>(icons_.get())
                       : window == 1 ? static_cast<CWnd*>(details_.get())
                                     : static_cast<CWnd*>(device_.get());
        TreeData* node = nullptr;
        HWND list = nullptr;
        RECT rect{};
        if (window == 0) {
            node = Node("1.SG.1.SD.1");
            list = icons_->Grid().m_hWnd;
            ASSERT_TRUE(icons_->Grid().GetItemRect(icons_->ItemOf(node), rect));
        } else {
            CDSListCtrl& rows = window == 1 ? details_->List() : device_->GetList();
            node = reinterpret_cast<TreeData*>(rows.GetItemData(0));
            list = rows.m_hWnd;
            ASSERT_TRUE(rows.GetSubItemRect(0, 0, rect));
        }
        ASSERT_NE(node, nullptr);
        SetCurrentNode(window == 2 ? Node("1.SG.1.SD.1") : Node("1.SG.1"));
        const POINT picture{(rect.left + rect.right) / 2,
                            window == 0 ? rect.top + 24 : (rect.top + rect.bottom) / 2};
        node->m_nState = 1;
        target->SendMessage(CHqIconListView::kNodeStateChanged, 0, reinterpret_cast<LPARAM>(node));
        Pump();
        const std::uint32_t green = ShownPixel(list, picture);
        node->m_nState = 3;
        target->SendMessage(CHqIconListView::kNodeStateChanged, 0, reinterpret_cast<LPARAM>(node));
        EXPECT_EQ(ShownPixel(list, picture), green);
        Pump();
        EXPECT_NE(ShownPixel(list, picture), green);
    }
}

}  // namespace node_notice_stress_test

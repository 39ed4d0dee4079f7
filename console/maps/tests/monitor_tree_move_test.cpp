// A device moved in the monitor tree (cut, then paste into another group) takes its boxes on the
// topology maps along: the maps area's store re-keys them on the stand-in data server before the
// web service re-keys the lines and the source goes. A copy leaves the maps as they are.
#include "console/maps/map_keys.h"
#include "console/maps/register.h"
#include "console/maps/server_map_keys.h"
#include "console/navigation/topo_map_source.h"
#include "context_node_click.h"
#include "monitor_tree_fixture.h"

namespace left_test {
namespace {

class MonitorTreeMoveTest : public MonitorTreeTest {
protected:
    void SetUp() override {
        MonitorTreeTest::SetUp();
        if (HasFatalFailure()) return;
        // The core switch stands on the main map and on its child map.
        const std::filesystem::path extra = dir_ / "maps";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "boxes.txt") << "entity NNM Topo.1.topoobj\n"
                                              "prop 1.1.1 int 7\n"
                                              "entity NNM Topo.1.ST.1.topoobj\n"
                                              "prop 1.1.1 int 8\n";
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(extra.string(), &error)) << error;
        RegisterMaps();
        pane = &MakeView();
        moved = Add("1.2.9", TreeData::kKindDevice, "core-switch", 1);
        pane->SetDevicePaster([this](TreeData*, TreeData*) { return Node("1.2.9"); });
        pane->SetLineUpdater([this](const std::string& url) {
            urls.push_back(url);
            return std::string("ok");
        });
        pane->SetObjectDeleter([this](const std::string& id) {
            deleted.push_back(id);
            return 0;
        });
        pane->SetNoticeShower([](const std::string&, const std::string&, int) { return 6u; });
    }
    void TearDown() override {
        SetTopoMapSource({});
        MonitorTreeTest::TearDown();
    }
    int Box(const std::string& map, const std::string& object) {
        void* key = reinterpret_cast<void*>(-1);
        if (OpenKey(server, "NNM", "", key, 8) != 1) return -2;
        CServerMapKeys keys(key);
        int box = -1;
        if (keys.ReopenSubKey(map + ".topoobj", kMapModeDotted) == 1)
            box = GetMapInt(keys, object, -1);
        CloseCTHandle(key);
        return box;
    }
    void MoveOrCopy(UINT command) {
        RightClickNode(*display, *pane, Node("1.1.1"));
        display->PressKey(VK_ESCAPE);
        pane->SendMessage(WM_COMMAND, command, 0);
        RightClickNode(*display, *pane, Node("1.2"));
        display->PressKey(VK_ESCAPE);
        pane->SendMessage(WM_COMMAND, 263, 0);
        display->PumpUntilIdle();
    }

    CHqMonitorTreeView* pane = nullptr;
    CCommObj* moved = nullptr;
    std::vector<std::string> urls, deleted;
};

TEST_F(MonitorTreeMoveTest, CopyLeavesTheMapsAndTheSource) {
    MoveOrCopy(262);
    EXPECT_EQ(Box("Topo.1", "1.1.1"), 7);
    EXPECT_EQ(Box("Topo.1", "1.2.9"), -1);
    EXPECT_TRUE(urls.empty());
    EXPECT_TRUE(deleted.empty());
}

TEST_F(MonitorTreeMoveTest, CutAndPasteReKeysTheMapsThenTheLinesThenDeletesTheSource) {
    MoveOrCopy(261);
    for (const char* map : {"Topo.1", "Topo.1.ST.1"}) {
        EXPECT_EQ(Box(map, "1.1.1"), -1) << map;
    }
    EXPECT_EQ(Box("Topo.1", "1.2.9"), 7);
    EXPECT_EQ(Box("Topo.1.ST.1", "1.2.9"), 8);
    // The sample's own boxes stay.
    EXPECT_EQ(Box("Topo.1", "1.SD.4"), 1);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("updateLine.dyn?desid=1.2.9&idlist=1.1.1"), std::string::npos)
        << urls[0];
    EXPECT_EQ(deleted, (std::vector<std::string>{"1.1.1"}));
}

}  // namespace
}  // namespace left_test

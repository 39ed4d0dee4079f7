// The history button's menu on a headless screen: one item per entry with its title and the
// clear item, shown for the frame, whose command routing then opens the chosen entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bus_recorder.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/frame/custom_menu.h"
#include "console/frame/custom_menu_layout.h"
#include "console/frame/hq_navigation_history.h"
#include "console/frame/menu_wnd.h"
#include "skin/controls/ds_menu_item.h"
#include "skin_window_fixture.h"

namespace history_menu_test {

using frame_bus_test::BusRecorder;
using frame_bus_test::Received;

class NavigationHistoryMenuTest : public SkinWindowTest {};

TEST_F(NavigationHistoryMenuTest, TheMenuShowsTheEntriesAndTheChoiceReachesTheFrame) {
    CHqDataDocoment document;
    std::vector<std::unique_ptr<TreeData>> nodes;
    CHqNavigationHistory history(document);
    BusRecorder bus;
    HWND frame = bus.Add(1, true);
    ASSERT_NE(frame, nullptr);
    for (const char* name : {"Core switch", "Edge router"}) {
        auto node = std::make_unique<TreeData>();
        node->SetId(std::string("1.") + std::to_string(nodes.size()));
        node->SetName(name);
        node->m_nType = TreeData::kKindDevice;
        document.SetTreeData(node->GetId().str(), node.get());
        history.AddHistoryPage(19, node.get(), kHistoryKindTreeData, name, 0, 0);
        nodes.push_back(std::move(node));
    }
    history.AddHistoryPage(41, nullptr, "Report", "Weekly report", 3, 1);

    // The menu shows once the call returns: its rows, then Down twice and Return: the second
    // entry.
    history.ShowHistoryMenu(600, 300);
    display->PumpUntilIdle();
    std::vector<std::string> shown;  // the rows' texts (the commands come with the choice)
    HWND popup = display->FindByClass("CustomMenu");
    ASSERT_NE(popup, nullptr) << "no menu shows";
    ASSERT_TRUE(::IsWindowVisible(popup));
    auto* wnd = dynamic_cast<CMenuWnd*>(CWnd::FromHandlePermanent(::GetWindow(popup, GW_CHILD)));
    ASSERT_NE(wnd, nullptr);
    for (const auto& row : custom_menu_layout::Rows(wnd->GetRoot(), 100))
        shown.emplace_back(row.item->szCaption);
    for (int vk : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        display->PressKey(vk);
        display->PumpUntilIdle();
    }
    EXPECT_EQ(display->FindByClass("CustomMenu"), nullptr);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "Core switch");
    EXPECT_EQ(shown[1], "Edge router");
    EXPECT_EQ(shown[2], "Weekly report");

    std::vector<WPARAM> commands;
    for (const Received& r : bus.To(1))
        if (r.message == WM_COMMAND) commands.push_back(r.wParam & 0xFFFF);
    ASSERT_EQ(commands, std::vector<WPARAM>{633});
    // Then the menu's closed notice.
    ASSERT_FALSE(bus.To(1).empty());
    EXPECT_EQ(bus.To(1).back().message, CCustomMenu::kMenuClosed);
    // The frame routes it back to the history, which opens the entry.
    EXPECT_TRUE(history.OnHistoryCommand(static_cast<UINT>(commands[0])));
    EXPECT_EQ(history.GetCurrentIndex(), 1);
    EXPECT_EQ(document.m_pCurrentNode, nodes[1].get());
    bus.onMessage = nullptr;
    for (auto& node : nodes) document.RemoveTreeData(node->GetId().str());
}

}  // namespace history_menu_test

// Opens a node's context menu in the monitor tree as the operator does (a right click on its
// item, which the tree has selected first), for the tests of the menus' commands.
#pragma once

#include <gtest/gtest.h>

#include "console/navigation/hq_monitor_tree_view.h"
#include "platform/display.h"
#include "platform/window.h"

namespace left_test {

inline void RightClickNode(tarvex::display::HeadlessDisplay& display, CHqMonitorTreeView& pane,
                           TreeData* node) {
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage, reinterpret_cast<WPARAM>(node), 0);
    CDSTreeCtrl& tree = pane.GetTree();
    RECT r;
    ASSERT_TRUE(tree.LookupItemRect(pane.FindItem(node), &r));
    POINT p{r.left + tree.GetOrigin().x + 60, r.top + tree.GetOrigin().y + 10};
    ::ClientToScreen(tree.m_hWnd, &p);
    display.MoveMouse(p.x, p.y);
    display.PumpUntilIdle();
    display.Press(1);
    display.PumpUntilIdle();
    display.Release(1);
    display.PumpUntilIdle();
    ASSERT_EQ(pane.GetContextNode(), node);
}

}  // namespace left_test

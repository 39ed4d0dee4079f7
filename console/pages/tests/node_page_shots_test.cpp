// Screenshots of the monitor page and of a device's pop-up menu over the device page, in English
// and Chinese, as an operator sees them.
#include <gtest/gtest.h>

#include <string>

#include "console/frame/custom_menu.h"
#include "console/pages/node/hq_monitor_object_view.h"
#include "console/pages/node/hq_monitor_report_view.h"
#include "console/pages/node/operation_menus.h"
#include "node_pages_fixture.h"

namespace node_page_shots_test {

class NodePageShotsTest : public node_pages_test::NodePagesTest {};

TEST_F(NodePageShotsTest, MonitorPageAndDeviceMenuInBothLanguages) {
    // The tree has to exist before the loop, as both pages and the menu take their nodes from it.
    FillTree();
    for (LCID locale : {1033, 2052}) {
        // The language is switched before the pages and the menu are built, so their texts are
        // loaded in it. 1033 is US English and 2052 is simplified Chinese.
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        {
            // This page lives in its own block, so it is gone before the device page is made over
            // the same parent.
            auto page = MakePage<CHqMonitorReportView>();
            SetCurrentNode(Node("1.SG.1.SD.2.SubMonitor.1"));
            page->SetTitleText("mail-server: cpu");
            page->SelectTab(0);
            page->RecalcTitleLayout();
            page->Invalidate();
            PageShot("monitor_page_" + language);
            EXPECT_EQ(std::string(page->GetTabTitle(2)), Text(33066));
            page->DestroyWindow();
        }
        auto page = MakePage<CHqMonitorObjectView>();
        // The show message carries no node, so the device has to be current before it is sent.
        SetCurrentNode(Node("1.SG.1.SD.2"));
        page->SendMessage(CHqMonitorObjectView::kShowDeviceMessage, 0, 0);
        page->SetTitleText("mail-server");
        Pump();
        CCustomMenu menu;
        ASSERT_TRUE(menu.Create());
        DSMenuItem* tree = BuildDeviceMenu(Node("1.SG.1.SD.2"), {Node("1.SG.1.SD.2")});
        ASSERT_NE(tree, nullptr);
        menu.SetMenuItem(tree, true);
        ASSERT_TRUE(menu.TrackPopupMenu(0, 300, 200, page.get()));
        Pump();
        PageShot("device_menu_" + language);
        // The menu was opened over the page, so it is destroyed and the queue emptied before the
        // page goes.
        menu.DestroyMenuWindow();
        Pump();
        page->DestroyWindow();
    }
}

}  // namespace node_page_shots_test

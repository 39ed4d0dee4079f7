// The group page's detail list beside the pane: the opened group's children with a last
// "Loading" row while they are not all known, a device opened leaving the rows, single rows
// changed by the tree's notices and state changes, commands forwarded to the tree on the
// selected row or the group itself, and pictures in both languages.
#include "console/netconfig/net_detail_report_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/netconfig/net_cnf_tree.h"
#include "net_pane_fixture.h"

namespace left_test {
namespace {

class NetDetailListTest : public NetPaneTest {
protected:
    void SetUp() override {
        NetPaneTest::SetUp();
        MakePane();
    }
    void TearDown() override {
        if (view_ != nullptr && ::IsWindow(view_->m_hWnd)) view_->DestroyWindow();
        view_.reset();
        NetPaneTest::TearDown();
    }
    CNETDetailReportView& View() {
        view_ = std::make_unique<CNETDetailReportView>();
        view_->SetNodeDocument(nodes_.get());
        EXPECT_TRUE(view_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 275, 20, 520, 600,
                                    nullptr, nullptr));
        display->PumpUntilIdle();
        return *view_;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        CDSListCtrl& list = view_->List();
        for (int row = 0; row < list.GetItemCount(); ++row)
            out.push_back(list.GetItemText(row, 1).GetString());
        return out;
    }
    void Open(const std::string& id) {
        nodes_->SetCurrent(id == "1" ? nodes_->GetRoot() : Node(id));
        view_->SendMessage(CNETDetailReportView::kMsgReload, 0, 0);
    }
    std::unique_ptr<CNETDetailReportView> view_;
};

TEST_F(NetDetailListTest, AGroupsChildrenAreListedAndALoadingRowWhileTheyAreNotAllKnown) {
    CNETDetailReportView& view = View();
    Open("1.SG.1");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Core switch", "Server room", "Loading"}));
    EXPECT_EQ(view.List().GetItemText(1, 2).GetString(),
              Text(CNETDetailReportView::kGroupTypeText));
    EXPECT_EQ(view.List().GetItemData(0), reinterpret_cast<LPARAM>(Node("1.SG.1.SD.3")));
    // Once the tree has shown the children, no "Loading" row.
    pane->GetTree().ExpandNode(Node("1.SG.1"));
    Open("1.SG.1");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Core switch", "Server room"}));
    // A device opened keeps the rows.
    Open("1.SG.1.SD.3");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Core switch", "Server room"}));
}

TEST_F(NetDetailListTest, TheTreesNoticesChangeSingleRowsInPlace) {
    CNETDetailReportView& view = View();
    pane->GetTree().ExpandNode(Node("1.SG.1"));
    Open("1.SG.1");
    CNetNode* device = Node("1.SG.1.SD.3");
    device->m_nState = 3;
    view.SendMessage(CNETDetailReportView::kMsgNodeState, 0, reinterpret_cast<LPARAM>(device));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Core switch", "Server room"}));
    device->SetLabel("Core switch 2");
    view.SendMessage(CNETDetailReportView::kMsgNodeChanged, reinterpret_cast<WPARAM>(device), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Core switch 2", "Server room"}));
    view.SendMessage(CNETDetailReportView::kMsgNodeAdded,
                     reinterpret_cast<WPARAM>(Node("1.SG.6.SD.7")), 0);
    view.SendMessage(CNETDetailReportView::kMsgNodeRemoved, reinterpret_cast<WPARAM>(device), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Server room", "Branch switch"}));
    device->m_nState = 1;
}

TEST_F(NetDetailListTest, CommandsGoToTheTreeForTheSelectedRowElseTheGroup) {
    CNETDetailReportView& view = View();
    pane->GetTree().ExpandNode(Node("1.SG.1"));
    Open("1.SG.1");
    answer = 2;  // the removal question is declined
    view.SendMessage(WM_COMMAND, CNetCnfTree::kDeleteCommand, 0);
    display->PumpUntilIdle();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(Node("1.SG.1"), nullptr);
    EXPECT_EQ(view.CommandNode(), Node("1.SG.1"));
    view.List().SelectItem(1);
    EXPECT_EQ(view.CommandNode(), Node("1.SG.1.SG.2"));
    // Hidden, the view takes no command.
    view.ShowWindow(SW_HIDE);
    view.SendMessage(WM_COMMAND, CNetCnfTree::kDeleteCommand, 0);
    display->PumpUntilIdle();
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(NetDetailListTest, Screenshots) {
    pane->GetTree().ExpandNode(Node("1.SG.1"));
    for (int language : {1, 2}) {
        UseLanguage(language);
        View();
        Open("1.SG.1");
        Screenshot(std::string("netconfig_detail_list_") + (language == 1 ? "en" : "zh"));
        view_->DestroyWindow();
    }
    UseLanguage(1);
}

}  // namespace
}  // namespace left_test

// The tree's label list on the headless desktop: 2108 and command 615 read the node's labels
// and show them in one label list dialog, kept and refilled; a failed read shows an empty list;
// the export walks a snapshot of the node's path and subtree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_label_record.h"
#include "console/reports/label_list_dlg.h"
#include "net_pane_fixture.h"

namespace left_test {
namespace {

// Replaces the tree's label read with a callback that builds records out of `answer` and logs the
// asked id, so the tests need no data server. The callback reads the members each time it runs;
// assigning `answer` or `answered` between two requests is enough to change the next read.
class NetTreeLabelsTest : public NetPaneTest {
protected:
    void SetUp() override {
        NetPaneTest::SetUp();
        MakePane().GetTree().SetLabelListFetch(
            [this](const std::string& id, std::vector<std::unique_ptr<NetLabelRecord>>& list) {
                asked.push_back(id);
                for (const std::string& label : answer) {
                    auto record = std::make_unique<NetLabelRecord>();
                    record->label = label;
                    record->comment = "of " + id;
                    // Numbered by the list's size before the push, so an empty list gives .Label.1
                    // and then .Label.2. The key check in the first test relies on the tree
                    // handing over an empty list.
                    record->keyPart = ".Label." + std::to_string(list.size() + 1);
                    record->createTime = vorn::TimeFace(1798618500 + 60 * list.size());
                    list.push_back(std::move(record));
                }
                return answered;
            });
    }
    CNetCnfTree& Tree() { return pane->GetTree(); }
    // Joins columns 1 and 2 of each row with a bar, as in "after|of 1.SG.6". A missing dialog also
    // gives no rows, so a test that expects an empty list has to check the dialog separately.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        CLabelListDlg* dialog = Tree().GetLabelListDialog();
        if (dialog == nullptr) return rows;
        for (int row = 0; row < dialog->List().GetItemCount(); ++row)
            rows.push_back(std::string(dialog->List().GetItemText(row, 1).GetString()) + "|" +
                           dialog->List().GetItemText(row, 2).GetString());
        return rows;
    }

    std::vector<std::string> asked;
    std::vector<std::string> answer{"before upgrade", "after"};
    bool answered = true;
};

TEST_F(NetTreeLabelsTest, TheMessageAndTheCommandShowTheNodesLabelsInOneKeptDialog) {
    // The node pointer itself travels in the WPARAM; zero there stands for no node.
    Tree().SendMessage(CNetCnfTree::kMsgLabelList,
                       reinterpret_cast<WPARAM>(Node("1.SG.1.SG.2.SD.4")), 0);
    display->PumpUntilIdle();
    CLabelListDlg* dialog = Tree().GetLabelListDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(asked, std::vector<std::string>{"1.SG.1.SG.2.SD.4"});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"before upgrade|of 1.SG.1.SG.2.SD.4",
                                                "after|of 1.SG.1.SG.2.SD.4"}));
    // Fatal on a wrong count, because the next line indexes the second entry.
    ASSERT_EQ(Tree().GetLabelList().size(), 2u);
    EXPECT_EQ(Tree().GetLabelList()[1].key, ".Label.2");

    // Closed, then asked again by the menu command for a group: the same dialog, refilled.
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(dialog->IsWindowVisible());
    answer = {"group label"};
    EXPECT_TRUE(Tree().RunNodeCommand(CNetCnfTree::kLabelListCommand, Node("1.SG.6")));
    // Compares addresses: cancelling must hide the dialog and not destroy it, as `dialog` is used
    // again to the end of the test.
    EXPECT_EQ(Tree().GetLabelListDialog(), dialog);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(Rows(), std::vector<std::string>{"group label|of 1.SG.6"});

    // A read that failed still shows the list, empty.
    answer.clear();
    // The callback delivers whatever `answer` holds even when it reports failure, so `answer` is
    // emptied as well.
    answered = false;
    Tree().SendMessage(CNetCnfTree::kMsgLabelList, reinterpret_cast<WPARAM>(Node("1.SG.6")), 0);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_TRUE(Rows().empty());
    // No node: nothing is asked.
    Tree().SendMessage(CNetCnfTree::kMsgLabelList, 0, 0);
    // One request for the device and two for the group make three; the message without a node adds
    // none.
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(NetTreeLabelsTest, TheExportSnapshotHoldsThePathAndTheWholeSubtree) {
    // `top` owns the root and `chosen` points to a node below it, so `tree` has to live as long as
    // either is used.
    const LabelExportTree tree = CNetCnfTree::SnapshotForExport(Node("1.SG.1"));
    ASSERT_NE(tree.chosen, nullptr);
    ASSERT_NE(tree.top, nullptr);
    EXPECT_EQ(tree.top->id, "1");
    EXPECT_EQ(tree.top->kind, LabelExportNode::kKindRoot);
    EXPECT_EQ(tree.chosen->id, "1.SG.1");
    EXPECT_EQ(tree.chosen->parent, tree.top.get());
    std::vector<std::string> walked;
    // A std::function, since the lambda calls itself by name. It visits a node before its
    // children, which fixes the order of the expected list.
    std::function<void(const LabelExportNode&)> walk = [&](const LabelExportNode& node) {
        walked.push_back(node.id + " " + std::to_string(node.kind) + " " + node.label + " " +
                         CLabelListDlg::BuildNodeFileName(node));
        for (const auto& child : node.children) walk(*child);
    };
    walk(*tree.chosen);
    // File names join the labels from below the root down to the node, each followed by an
    // underscore: the border router gives "Head office_Server room_Border router_". The root's own
    // label does not appear.
    EXPECT_EQ(walked, (std::vector<std::string>{
                          "1.SG.1 3 Head office Head office_",
                          "1.SG.1.SD.3 2 Core switch Head office_Core switch_",
                          "1.SG.1.SG.2 3 Server room Head office_Server room_",
                          "1.SG.1.SG.2.SD.4 2 Border router Head office_Server room_Border router_",
                          "1.SG.1.SG.2.SD.5 2 Distribution Head office_Server room_Distribution_",
                      }));
    EXPECT_EQ(CNetCnfTree::SnapshotForExport(nullptr).chosen, nullptr);
}

}  // namespace
}  // namespace left_test

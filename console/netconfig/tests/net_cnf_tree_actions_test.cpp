// The tree's actions on the headless desktop with recording dialogs: groups added and edited,
// devices edited (and dropped when switched off), labels set, the commands that lead to them,
// and what reaches the operation log and the notices in each case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/add_device_request.h"
#include "console/common/requests/device_set_request.h"
#include "console/common/requests/edit_device_request.h"
#include "console/common/requests/edit_group_request.h"
#include "console/common/requests/group_add_request.h"
#include "console/common/requests/net_set_label_request.h"
#include "console/netconfig/net_cnf_tree.h"

#include "net_pane_fixture.h"

namespace left_test {
namespace {

// One record for the operation log, comparable as a whole so that a test can check type and text
// together.
struct Logged {
    int type;
    std::string text;
    bool operator==(const Logged&) const = default;
};

// The tree's outside effects are replaced by callbacks that record what they are given and answer
// with a result the test sets. They are read at each call, so a test can change addResult or
// saveResult between two actions.
class NetTreeActionsTest : public NetPaneTest {
protected:
    void SetUp() override {
        NetPaneTest::SetUp();
        CNetCnfTree& tree = MakePane().GetTree();
        tree.SetOperationLog([this](int type, const std::string& text) {
            logged.push_back({type, text});
        });
        tree.SetObjectAdder([this](CCommObj& object, const std::string& parent) {
            // Recorded before the result is looked at, so a refused add appears in the list too.
            added.push_back(object.m_strId.str() + " under " + parent);
            // The document files a taken object, which gives it its node.
            if (addResult == 0) nodes_->AddNode(object, 0);
            // 0 means the object was taken and any other value is a refusal, in which case no node
            // is made.
            return addResult;
        });
        tree.SetObjectSaver([this](CCommObj& object) {
            // The id is recorded whether or not the save is then refused.
            saved.push_back(object.m_strId.str());
            return saveResult;
        });
    }
    void TearDown() override {
        // The dialog handlers are registered globally and several capture locals of a test. Empty
        // ones replace them so that no later request calls into a finished test.
        RegisterDialog<GroupAddRequest>({});
        RegisterDialog<EditGroupRequest>({});
        RegisterDialog<AddDeviceRequest>({});
        RegisterDialog<DeviceSetRequest>({});
        RegisterDialog<EditDeviceRequest>({});
        RegisterDialog<NetSetLabelRequest>({});
        NetPaneTest::TearDown();
    }
    CNetCnfTree& Tree() { return pane->GetTree(); }
    void Pump() { display->PumpUntilIdle(); }

    std::vector<Logged> logged;
    std::vector<std::string> added;
    std::vector<std::string> saved;
    int addResult = 0;
    int saveResult = 0;
};

// Runs the same add three times: cancelled in the dialog, refused by the adder, then accepted.
// Only the last may leave a node, a tree item and a log record.
TEST_F(NetTreeActionsTest, AGroupAddedUnderAShownGroupGetsItsItemAndOneLogRecord) {
    Show("1.SG.1.SG.2");
    int opened = 0;
    INT_PTR answer = IDOK;
    // The handler captures by reference, so changing the answer between the rounds is enough. It
    // makes a new group each time because the request owns the one it is given.
    RegisterDialog<GroupAddRequest>([&](HWND, GroupAddRequest& request) {
        ++opened;
        EXPECT_EQ(request.parentId, "1.SG.1");
        if (answer == IDOK) {
            request.group = std::make_unique<CCommObj>("127.0.0.1", 1, "{g}");
            request.group->m_strId = "1.SG.1.SG.9";
            request.group->m_strName = "Lab";
            request.group->m_nType = 3;
            request.group->m_nIndex = 3;
        }
        return answer;
    });
    CNetNode* parent = Node("1.SG.1");
    answer = IDCANCEL;
    // The message carries the parent node in wParam and the kind to add in lParam; 3 is the kind
    // the handler gives its group.
    Tree().SendMessage(CNetCnfTree::kMsgAddNode, reinterpret_cast<WPARAM>(parent), 3);
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(logged.empty());

    answer = IDOK;
    // Any value but 0 serves as a refusal. The user is told, and neither the log nor the tree may
    // show the group.
    addResult = 5;
    Tree().SendMessage(CNetCnfTree::kMsgAddNode, reinterpret_cast<WPARAM>(parent), 3);
    EXPECT_EQ(notices, std::vector<std::string>{Text(CNetCnfTree::kGroupAddFailedText)});
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(Node("1.SG.1.SG.9"), nullptr);

    addResult = 0;
    notices.clear();
    Tree().SendMessage(CNetCnfTree::kMsgAddNode, reinterpret_cast<WPARAM>(parent), 3);
    EXPECT_EQ(opened, 3);
    // Only the last entry is compared, as the refused round has left one of its own.
    EXPECT_EQ(added.back(), "1.SG.1.SG.9 under 1.SG.1");
    EXPECT_EQ(logged, (std::vector<Logged>{{CNetCnfTree::kLogGroupAdded, "Lab"}}));
    ASSERT_NE(Node("1.SG.1.SG.9"), nullptr);
    // A node alone is not enough: it must have its item in the tree, and the item comes last among
    // the parent's children.
    EXPECT_NE(Node("1.SG.1.SG.9")->m_hTreeItem, nullptr);
    EXPECT_EQ(ChildTexts(Item("1.SG.1")).back(), "Lab");
    EXPECT_TRUE(notices.empty());
    // This object was made by the test's own dialog, so the test itself takes it out of the
    // document again.
    Document().RemoveCommObj("1.SG.1.SG.9");
}

// Both rounds accept the dialog and reach the saver; they differ in its answer. 0 gives a log
// record and no notice, 3 gives a notice and no record.
TEST_F(NetTreeActionsTest, EditsAreLoggedOnlyWhenTheServerTookTheSave) {
    RegisterDialog<EditGroupRequest>([](HWND, EditGroupRequest& request) {
        EXPECT_EQ(request.id, "1.SG.6");
        EXPECT_EQ(request.name, "Branch");
        return INT_PTR{IDOK};
    });
    struct Case {
        int saveResult;
        std::vector<Logged> logged;
        std::vector<std::string> notices;
    };
    for (const Case& c : {Case{0, {{CNetCnfTree::kLogGroupEdited, "Branch"}}, {}},
                          Case{3, {}, {Text(CNetCnfTree::kRemoveFailedText)}}}) {
        // Log and notices are emptied for each round so that one cannot satisfy the other's
        // expectation. The saves are left to gather, which is why only the last is read.
        logged.clear();
        notices.clear();
        saveResult = c.saveResult;
        // Command 257 on the selected group edits it.
        ASSERT_TRUE(Tree().RunNodeCommand(CNetCnfTree::kEditCommand, Node("1.SG.6")));
        EXPECT_EQ(saved.back(), "1.SG.6");
        EXPECT_EQ(logged, c.logged);
        EXPECT_EQ(notices, c.notices);
    }
}

TEST_F(NetTreeActionsTest, ADeviceSwitchedOffInItsSettingsLeavesTheTreeUnasked) {
    Show("1.SG.1.SG.2.SD.4");
    CCommObj* device = nullptr;
    // 0 means found. The pointer is the document's own object, which the handler below expects to
    // be handed for editing.
    ASSERT_EQ(Document().FindCommObj("1.SG.1.SG.2.SD.4", device), 0);
    // The edit dialog's template name is expected to come from this property.
    device->SetProp("", "zqdevicetype", false, PropertyValue("Network\\Router"));
    // What the dialog writes into zq_NetConfig when accepted. It is captured by reference, so each
    // round chooses whether the device stays managed.
    std::string switchTo = "1";
    RegisterDialog<EditDeviceRequest>([&](HWND, EditDeviceRequest& request) {
        EXPECT_EQ(request.object, device);
        EXPECT_EQ(request.templateName, "Network\\Router");
        request.object->SetProp("", "zq_NetConfig", false, PropertyValue(switchTo));
        return INT_PTR{IDOK};
    });
    int switches = 0;
    // Counts attempts to switch a device off. The count has to stay 0, because the dialog has by
    // then already written the new value and it was saved with the other settings.
    nodes_->SetNetConfigSwitch([&](CCommObj&) { return ++switches, 1; });
    CNetNode* node = Node("1.SG.1.SG.2.SD.4");

    // Saved but still managed: logged, kept.
    Tree().SendMessage(CNetCnfTree::kMsgEditNode, reinterpret_cast<WPARAM>(node), 0);
    // Work the edit has queued must run before the tree is examined, or a removal could be missed.
    Pump();
    EXPECT_EQ(logged, (std::vector<Logged>{{CNetCnfTree::kLogDeviceEdited, "Border router"}}));
    EXPECT_EQ(Node("1.SG.1.SG.2.SD.4"), node);

    // A refused save: its notice, no log, nothing removed.
    logged.clear();
    switchTo = "0";
    saveResult = 2;
    Tree().SendMessage(CNetCnfTree::kMsgEditNode, reinterpret_cast<WPARAM>(node), 0);
    Pump();
    EXPECT_EQ(notices, std::vector<std::string>{Text(CNetCnfTree::kDeviceSaveFailedText)});
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(Node("1.SG.1.SG.2.SD.4"), node);

    // Switched off and saved: gone without a question, and not switched off a second time.
    device->SetProp("", "zq_NetConfig", false, PropertyValue("1"));
    notices.clear();
    saveResult = 0;
    Tree().SendMessage(CNetCnfTree::kMsgEditNode, reinterpret_cast<WPARAM>(node), 0);
    Pump();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(Node("1.SG.1.SG.2.SD.4"), nullptr);
    EXPECT_EQ(node->m_hTreeItem, nullptr);
    EXPECT_EQ(logged, (std::vector<Logged>{{CNetCnfTree::kLogDeviceEdited, "Border router"}}));
}

// The first round cancels the choice of type, so the settings dialog must not open. The second
// accepts the type and cancels the settings, which then open exactly once.
TEST_F(NetTreeActionsTest, ADeviceAddCancelledAtEitherDialogAddsAndLogsNothing) {
    for (INT_PTR typeAnswer : {INT_PTR{IDCANCEL}, INT_PTR{IDOK}}) {
        int settings = 0;
        RegisterDialog<AddDeviceRequest>([&](HWND, AddDeviceRequest& request) {
            // The path is filled in even in the round that cancels, so it is the answer and not an
            // empty path that stops the add. When accepted, it reaches the settings dialog as the
            // template name.
            request.templatePath = "Network\\Switch";
            return typeAnswer;
        });
        RegisterDialog<DeviceSetRequest>([&](HWND, DeviceSetRequest& request) {
            ++settings;
            EXPECT_EQ(request.parentId, "1.SG.6");
            EXPECT_EQ(request.templateName, "Network\\Switch");
            EXPECT_EQ(request.title, Text(CNetCnfTree::kNewDeviceTitleText));
            return INT_PTR{IDCANCEL};
        });
        Tree().RunNodeCommand(CNetCnfTree::kAddDeviceCommand, Node("1.SG.6"));
        EXPECT_EQ(settings, typeAnswer == IDOK ? 1 : 0);
        EXPECT_TRUE(added.empty());
        EXPECT_TRUE(logged.empty());
    }
}

// The path lists the names from the root down to the node, with a backslash after each one, the
// last included. For the root alone it is therefore "Headquarters\".
TEST_F(NetTreeActionsTest, ALabelIsAskedWithTheNodesPathAndStored) {
    std::vector<std::string> stored;
    bool storeAnswer = true;
    Tree().SetLabelStore(
        [&](const std::string& id, const std::string& label, const std::string& comment) {
            stored.push_back(id + "|" + label + "|" + comment);
            return storeAnswer;
        });
    // 1 is the value of IDOK, so the first round accepts.
    INT_PTR answer = 1;
    RegisterDialog<NetSetLabelRequest>([&](HWND, NetSetLabelRequest& request) {
        EXPECT_EQ(request.path, "Headquarters\\Head office\\Server room\\Border router\\");
        request.label = "before upgrade";
        request.comment = "IOS 15.2";
        return answer;
    });
    CNetNode* node = Node("1.SG.1.SG.2.SD.4");
    EXPECT_EQ(CNetCnfTree::LabelPath(nodes_->GetRoot()), "Headquarters\\");
    Tree().SendMessage(CNetCnfTree::kMsgSetLabel, reinterpret_cast<WPARAM>(node), 0);
    EXPECT_EQ(stored, std::vector<std::string>{"1.SG.1.SG.2.SD.4|before upgrade|IOS 15.2"});
    EXPECT_TRUE(notices.empty());

    // The store is called and then reports failure, which brings the notice. This round goes
    // through the command and the one before through the message, so both ways into the action are
    // covered.
    storeAnswer = false;
    Tree().RunNodeCommand(CNetCnfTree::kSetLabelCommand, node);
    EXPECT_EQ(notices, std::vector<std::string>{Text(CNetCnfTree::kLabelFailedText)});

    answer = IDCANCEL;
    Tree().RunNodeCommand(CNetCnfTree::kSetLabelCommand, node);
    // The handler fills in label and comment even when it cancels. The counts stay at two stored
    // and one notice, so a cancelled label is neither stored nor reported as failed.
    EXPECT_EQ(stored.size(), 2u);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(NetTreeActionsTest, ABackupPlanTakenTellsTheTaskServersOfTheMonitor) {
    // The monitor's id is the device's id followed by ".SubMonitor.NetDevConfMgr"; under this id
    // the document must hold an object for the plan to open.
    const std::string monitorId = "1.SG.1.SD.3.SubMonitor.NetDevConfMgr";
    CCommObj monitor("127.0.0.1", 1, "{g}");
    monitor.m_strId = monitorId.c_str();
    // The document gets the address of a local object, so it has to be removed again before the
    // test ends.
    Document().SetCommObj(monitorId, &monitor);
    INT_PTR answer = IDCANCEL;
    std::vector<CCommObj*> planned;
    std::vector<std::string> told;
    Tree().SetBackupPlanRunner([&](HWND, CCommObj& object) {
        planned.push_back(&object);
        return answer;
    });
    Tree().SetMonitorNotice(
        [&](const std::string& queue, const std::string& label, const std::string& text) {
            told.push_back(queue + "|" + label + "|" + text);
        });
    Tree().RunNodeCommand(CNetCnfTree::kBackupPlanCommand, Node("1.SG.1.SD.3"));
    // Compares addresses: the runner must be given the document's own object, because the plan is
    // edited in place. A cancelled plan sends no notice.
    EXPECT_EQ(planned, std::vector<CCommObj*>{&monitor});
    EXPECT_TRUE(told.empty());
    answer = IDOK;
    // The same action reached by message, with the node in wParam. This time the plan is accepted,
    // and a single notice names the queue, the label and the monitor's id.
    Tree().SendMessage(CNetCnfTree::kMsgBackupPlan, reinterpret_cast<WPARAM>(Node("1.SG.1.SD.3")),
                       0);
    EXPECT_EQ(told, std::vector<std::string>{"VEVID-ConfigTrack_1|MONITOR:UPDATE|" + monitorId});
    // A group, or a device whose monitor the document does not hold, plans nothing.
    Tree().RunNodeCommand(CNetCnfTree::kBackupPlanCommand, Node("1.SG.1"));
    Tree().RunNodeCommand(CNetCnfTree::kBackupPlanCommand, Node("1.SG.6.SD.7"));
    // The two calls counted are the cancelled and the accepted one; the group and the device
    // without a filed monitor add none.
    EXPECT_EQ(planned.size(), 2u);
    Document().RemoveCommObj(monitorId);
}

}  // namespace
}  // namespace left_test

// CNodeDocument as the data document feeds it: which objects get nodes and where, the saves that
// enable a device, the version labels of the local tree file, removals, and the two threads'
// state changes reaching the pane.
#include "console/netconfig/node_document.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/node_document_maker.h"
#include "console/core/state_change_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/ver_node.h"
#include "console/netconfig/register.h"
#include "local_tree.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

class NodeDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNetConfig();
        document_ = &CHqBaseApp::GetInstance()->GetDataDocument();
        MakeDocumentNodeTree(*document_);
        nodes_ = document_->GetDocumentSlot<CNodeDocument>();
        ASSERT_NE(nodes_, nullptr);
        ASSERT_EQ(document_->GetObjectRegistry().GetNodeDocument(), nodes_);
        nodes_->SetNetConfigSwitch([this](CCommObj& device) {
            switchedOff_.push_back(device.m_strId.str());
            return switchResult_;
        });
        CCommObj& root = Make("1", 4, "Headquarters", 0, -1);
        document_->SetRootObject(root);
    }
    void TearDown() override {
        // The document stops and joins the node document's threads, then frees it.
        CHqBaseApp::DeleteInstance();
        objects_.clear();
    }

    CCommObj& Make(const std::string& id, int kind, const std::string& name, int order,
                   int netConfig, int state = 0) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 1, "{g}"));
        CCommObj& object = *objects_.back();
        object.m_strId = id;
        object.m_strName = name;
        object.m_nType = kind;
        object.m_nIndex = order;
        object.m_nState = state;
        object.SetProp("", "zqname", false, PropertyValue(name));
        if (netConfig >= 0)
            object.SetProp("", "zq_NetConfig", false, PropertyValue(std::to_string(netConfig)));
        return object;
    }
    // Files the object as the data document's load does.
    CCommObj& Add(const std::string& id, int kind, const std::string& name, int order = 100,
                  int netConfig = 1, int state = 0) {
        CCommObj& object = Make(id, kind, name, order, netConfig, state);
        document_->RegisterCommObj(object);
        return object;
    }
    std::vector<std::string> ChildIds(const std::string& id) {
        CNetNode* node = id == "1" ? nodes_->GetRoot() : nodes_->FindNode(id);
        std::vector<std::string> ids;
        if (node != nullptr)
            for (CNetNode* child : node->CopyChildren()) ids.push_back(child->m_strId);
        return ids;
    }

    CHqDataDocoment* document_ = nullptr;
    CNodeDocument* nodes_ = nullptr;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::string> switchedOff_;
    int switchResult_ = 1;
};

TEST_F(NodeDocumentTest, TheRootTakesItsObjectAndStartsBothThreads) {
    CNetNode* root = nodes_->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetId(), "1");
    EXPECT_EQ(root->GetLabel(), "Headquarters");
    EXPECT_EQ(root->m_nKind, 4);
    EXPECT_EQ(root->m_nState.load(), 1);
    EXPECT_EQ(root->m_nChildState.load(), CNetNode::kChildrenShown);
    EXPECT_NE(nodes_->LoaderThreadId(), 0u);
    EXPECT_NE(nodes_->StateThreadId(), 0u);
    EXPECT_EQ(document_->m_dwNodeDocumentThreadId.load(), nodes_->StateThreadId());
    EXPECT_EQ(nodes_->FindNode("1"), nullptr) << "the root stays out of the id map";
}

TEST_F(NodeDocumentTest, ObjectsGetNodesUnderTheirParentsOrTheRoot) {
    Add("1.SG.1", 3, "Branch", 5);
    Add("1.SG.1.SD.1", 2, "Core switch", 2);
    Add("1.SG.1.SD.2", 2, "Printer", 1, 0);  // flag off: no node
    Add("1.SG.1.SD.3", 2, "Edge", 2);
    Add("1.SG.9.SD.4", 2, "Orphan", 1);                // parent without a node: under the root
    Add("1.SG.1.SD.3.SubMonitor.Cpu_1", 1, "CPU", 1);  // monitors never get nodes
    Add("nodot", 3, "No parent", 1);
    EXPECT_EQ(ChildIds("1"), (std::vector<std::string>{"1.SG.9.SD.4", "1.SG.1"}));
    EXPECT_EQ(ChildIds("1.SG.1"), (std::vector<std::string>{"1.SG.1.SD.1", "1.SG.1.SD.3"}));
    EXPECT_EQ(nodes_->FindNode("1.SG.1.SD.2"), nullptr);
    EXPECT_EQ(nodes_->FindNode("nodot"), nullptr);
    EXPECT_EQ(nodes_->FindNode("1.SG.1.SD.3.SubMonitor.Cpu_1"), nullptr);
    CNetNode* device = nodes_->FindNode("1.SG.1.SD.1");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->m_pParent, nodes_->FindNode("1.SG.1"));
    EXPECT_EQ(device->m_nOrder, 2);
    EXPECT_EQ(device->GetLabel(), "Core switch");
    // The node document's value of a node: its number of children (GetNetConfigValue's
    // modes other than 2).
    EXPECT_EQ(document_->GetNetConfigValue("1.SG.1", 3), 2);
    EXPECT_EQ(document_->GetNetConfigValue("1.SG.77", 3), -1);
}

TEST_F(NodeDocumentTest, ALaterSaveThatEnablesADeviceAddsItsNodeAndRenames) {
    Add("1.SG.1", 3, "Branch");
    CCommObj& device = Add("1.SG.1.SD.1", 2, "Switch", 1, 0);
    ASSERT_EQ(nodes_->FindNode("1.SG.1.SD.1"), nullptr);
    // The flag is read at each call: the edit switched it on.
    device.SetProp("", "zq_NetConfig", false, PropertyValue("1"));
    EXPECT_EQ(nodes_->UpdateNodeResult(device), 0);
    ASSERT_NE(nodes_->FindNode("1.SG.1.SD.1"), nullptr);
    device.m_strName = "Renamed";
    EXPECT_EQ(nodes_->UpdateNodeResult(device), 1);
    EXPECT_EQ(nodes_->FindNode("1.SG.1.SD.1")->GetLabel(), "Renamed");
    // Switched off again: the node stays until the tree removes it; the answer says so.
    device.SetProp("", "zq_NetConfig", false, PropertyValue("0"));
    EXPECT_EQ(nodes_->UpdateNodeResult(device), 0);
}

TEST_F(NodeDocumentTest, MonitorsWhileLoadingColourTheirDevice) {
    Add("1.SD.1", 2, "Switch");
    CNetNode* device = nodes_->FindNode("1.SD.1");
    ASSERT_NE(device, nullptr);
    struct Case {
        const char* id;
        int fromLoad;
        int state;
        int expected;
    };
    // Rollup's display states of the object states (4 and 0 are white).
    const Case cases[] = {
        {"1.SD.1.SubMonitor.NetDevConfMgr", 1, 3, 3},
        {"1.SD.1.SubMonitor.NetDevConfMgr", 0, 1, 3},  // not from the load: unchanged
        {"1.SD.1.SubMonitor.Ping_1", 1, 1, 3},         // another kind of monitor
        {"1.SD.1.SubMonitor.NetDevConfMgr", 1, 4, 0},
        {"1.SD.1.SubMonitor.NetDevConfMgr", 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CCommObj& monitor = Make(c.id, 1, "monitor", 1, -1, c.state);
        nodes_->AddNode(monitor, c.fromLoad);
        EXPECT_EQ(device->m_nState.load(), c.expected);
    }
}

TEST_F(NodeDocumentTest, RemovalsSaveUnlessTheCallerDidAndUnlinkWhatTheServerTook) {
    Add("1.SG.1", 3, "Branch");
    Add("1.SG.1.SD.1", 2, "One");
    Add("1.SG.1.SD.2", 2, "Two");
    Add("1.SG.1.SD.3", 2, "Three");
    Add("1.SG.1.SD.4", 2, "Four");
    CNetNode* one = nodes_->FindNode("1.SG.1.SD.1");
    // Two removals in a row are both saved (switched off on the server) and both unlinked.
    EXPECT_EQ(nodes_->RemoveNode("1.SG.1.SD.1"), 1);
    EXPECT_EQ(nodes_->RemoveNode("1.SG.1.SD.2"), 1);
    // A refused save is the answer; the device is still managed and keeps its node.
    switchResult_ = 0;
    EXPECT_EQ(nodes_->RemoveNode("1.SG.1.SD.4"), 0);
    EXPECT_NE(nodes_->FindNode("1.SG.1.SD.4"), nullptr);
    EXPECT_EQ(switchedOff_,
              (std::vector<std::string>{"1.SG.1.SD.1", "1.SG.1.SD.2", "1.SG.1.SD.4"}));
    // A device the caller saved already is not saved again, and is unlinked.
    EXPECT_EQ(nodes_->RemoveNode("1.SG.1.SD.3", true), 1);
    EXPECT_EQ(switchedOff_.size(), 3u);
    EXPECT_EQ(ChildIds("1.SG.1"), (std::vector<std::string>{"1.SG.1.SD.4"}));
    for (const char* id : {"1.SG.1.SD.1", "1.SG.1.SD.2", "1.SG.1.SD.3"})
        EXPECT_EQ(nodes_->FindNode(id), nullptr) << id;
    // The removed node stays valid for whoever holds it.
    EXPECT_EQ(one->GetLabel(), "One");
    // A group answers 0 and still leaves; an id without object answers 0 and changes nothing.
    EXPECT_EQ(nodes_->RemoveNode("1.SG.1"), 0);
    EXPECT_TRUE(ChildIds("1").empty());
    EXPECT_EQ(nodes_->FindNode("1.SG.1"), nullptr);
    EXPECT_EQ(nodes_->RemoveNode("1.SG.5"), 0);
}

TEST_F(NodeDocumentTest, TheServerSwitchTurnsTheFlagOffEvenWhenNoServerAnswers) {
    nodes_->SetNetConfigSwitch(CNodeDocument::SwitchOffOnServer);
    CCommObj& device = Add("1.SD.1", 2, "Switch");
    EXPECT_EQ(nodes_->RemoveNode("1.SD.1"), 0) << "nothing listens at the object's server";
    EXPECT_EQ(device.GetPropText("zq_NetConfig"), "0");
    EXPECT_FALSE(device.IsNetConfigEnabled());
}

// The local tree file with the version labels of 1.SD.1 (dotted ZQSE keys).
void PutLabels(LocalTree& local, const std::vector<std::string>& labels) {
    local.Put("ZQSE", "1\\1.SD\\1.SD.1\\1.SD.1.Label");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string name = "1.SD.1.Label." + std::to_string(i + 1);
        local.Put(
            "ZQSE", "1\\1.SD\\1.SD.1\\1.SD.1.Label\\" + name,
            {{"Label", labels[i]}, {"Comment", "c" + std::to_string(i + 1)}, {"nIndex", "9"}});
    }
}

TEST_F(NodeDocumentTest, VersionLabelsBecomeNodesAfterTheDevicesChildren) {
    LocalTree local;
    PutLabels(local, {"first", "second"});
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(ARB_OpenKey(local.File(), key, "ZQSE", "1.SD.1.Label.2", 8 | 0x20), 1);
    vorn::VariableData when;
    when.SetTimeFace(vorn::TimeFace(2026, 12, 1, 8, 30, 0));
    ASSERT_EQ(ARB_AppendProperty(key, "CreateTime", when), 1);
    ARB_CloseARBHandle(key);
    document_->m_hGroupCache = local.File();

    // A device outside the document's threads, as the loader sees one.
    CNetNode device;
    device.SetId("1.SD.1");
    device.m_nKind = 2;
    CNetNode* plain = new CNetNode();
    plain->SetId("1.SD.1.x");
    plain->m_nOrder = 7;
    CNetNode::AddChild(&device, plain);
    nodes_->LoadVersionNodes(&device);
    EXPECT_EQ(device.m_nVersionsLoaded.load(), 1);
    std::vector<CNetNode*> children = device.CopyChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], plain);
    EXPECT_EQ(children[1]->GetId(), "1.SD.1.Label.1");
    EXPECT_EQ(children[1]->GetLabel(), "first");
    EXPECT_EQ(children[1]->m_nKind, 8);
    EXPECT_EQ(children[1]->m_pObject, nullptr);
    ASSERT_NE(children[2]->m_pVersionInfo, nullptr);
    EXPECT_EQ(children[2]->m_pVersionInfo->GetSecondText(), "c2");
    EXPECT_EQ(children[2]->m_pVersionInfo->m_tmCreate.GetDay(), 1);
    EXPECT_EQ(nodes_->FindNode("1.SD.1.Label.1"), nullptr) << "versions stay out of the map";

    // A device without a label key stays not loaded and gets nothing.
    CNetNode other;
    other.SetId("1.SD.2");
    other.m_nKind = 2;
    nodes_->LoadVersionNodes(&other);
    EXPECT_EQ(other.m_nVersionsLoaded.load(), 0);
    EXPECT_EQ(other.ChildCount(), 0u);
    document_->m_hGroupCache = reinterpret_cast<void*>(-1);
}

TEST_F(NodeDocumentTest, TheLoaderThreadReadsTheLabelsOfAQueuedDevice) {
    LocalTree local;
    PutLabels(local, {"only"});
    document_->m_hGroupCache = local.File();
    Add("1.SD.1", 2, "Switch");
    CNetNode* device = nodes_->FindNode("1.SD.1");
    ASSERT_NE(device, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device->m_nVersionsLoaded.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(device->m_nVersionsLoaded.load(), 1);
    ASSERT_EQ(device->ChildCount(), 1u);
    EXPECT_EQ(device->CopyChildren()[0]->GetLabel(), "only");
    // The loader is done with the file before the test lets it go.
    CHqBaseApp::GetInstance()->GetDataDocument().StopThreads();
    document_->m_hGroupCache = reinterpret_cast<void*>(-1);
}

// While the data document's load fills the local copy, the queued devices wait; once it is
// filled they are read.
TEST_F(NodeDocumentTest, QueuedDevicesWaitWhileTheLocalCopyIsFilled) {
    LocalTree local;
    PutLabels(local, {"only"});
    document_->m_hGroupCache = local.File();
    nodes_->SetGroupCacheFilling(true);
    Add("1.SD.1", 2, "Switch");
    CNetNode* device = nodes_->FindNode("1.SD.1");
    ASSERT_NE(device, nullptr);
    // The loader got the queue's message; it leaves the device queued.
    const DWORD loader = nodes_->LoaderThreadId();
    ASSERT_NE(loader, 0u);
    PostThreadMessage(loader, CNodeDocument::kMsgPendingDevices, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(device->m_nVersionsLoaded.load(), 0);
    EXPECT_EQ(device->ChildCount(), 0u);

    nodes_->SetGroupCacheFilling(false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device->m_nVersionsLoaded.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(device->m_nVersionsLoaded.load(), 1);
    ASSERT_EQ(device->ChildCount(), 1u);
    EXPECT_EQ(device->CopyChildren()[0]->GetLabel(), "only");
    CHqBaseApp::GetInstance()->GetDataDocument().StopThreads();
    document_->m_hGroupCache = reinterpret_cast<void*>(-1);
}

// A window at the pane's view code that keeps the nodes of the 2047s it gets.
class PaneRecorder {
public:
    PaneRecorder() {
        WNDCLASS wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "NetNodePaneRecorder";
        RegisterClass(&wc);
        hwnd_ = CreateWindowEx(0, "NetNodePaneRecorder", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
        s_self = this;
        RegisterViewWindow(kViewCodeNetworkConfig, hwnd_);
    }
    ~PaneRecorder() {
        RegisterViewWindow(kViewCodeNetworkConfig, nullptr);
        DestroyWindow(hwnd_);
        s_self = nullptr;
    }
    // Pumps this thread's messages until `count` nodes came or a 10 s timer fired.
    const std::vector<CNetNode*>& WaitFor(std::size_t count) {
        const UINT_PTR timer = SetTimer(hwnd_, 1, 10000, nullptr);
        timedOut_ = false;
        MSG msg{};
        while (nodes_.size() < count && !timedOut_ && GetMessage(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        KillTimer(hwnd_, timer);
        return nodes_;
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (s_self != nullptr && message == CNodeDocument::kMsgNodeState) {
            s_self->nodes_.push_back(reinterpret_cast<CNetNode*>(lParam));
            return 0;
        }
        if (s_self != nullptr && message == WM_TIMER) s_self->timedOut_ = true;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    static inline PaneRecorder* s_self = nullptr;
    HWND hwnd_ = nullptr;
    std::vector<CNetNode*> nodes_;
    bool timedOut_ = false;
};

TEST_F(NodeDocumentTest, StateChangesReachThePaneForKnownDevicesOnly) {
    PaneRecorder pane;
    Add("1.SD.1", 2, "Switch");
    Add("1.SD.2", 2, "Off", 1, 0);  // known object, no node
    CNetNode* device = nodes_->FindNode("1.SD.1");
    struct Case {
        const char* id;
        int state;
        bool told;
    };
    const Case cases[] = {
        {"1.SD.9.SubMonitor.NetDevConfMgr", 2, false},  // no such device
        {"1.SD.2.SubMonitor.NetDevConfMgr", 2, false},  // device without node
        {"1.SD.1.SubMonitor.NetDevConfMgr", 3, true},
        {"nodot", 2, false},
    };
    std::size_t told = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* record = new StateChangeData();
        record->SetId(c.id);
        record->m_nState = c.state;
        ASSERT_TRUE(PostThreadMessage(nodes_->StateThreadId(), CNodeDocument::kMsgNodeState, 0,
                                      reinterpret_cast<LPARAM>(record)));
        if (c.told) ++told;
    }
    // The thread handles them in order: the last one told proves the earlier ones were seen.
    const std::vector<CNetNode*>& got = pane.WaitFor(told);
    ASSERT_EQ(got.size(), told);
    EXPECT_EQ(got.back(), device);
    EXPECT_EQ(device->m_nState.load(), 3);
}

}  // namespace

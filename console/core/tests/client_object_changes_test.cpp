// Object changes announced by other consoles: an added object is loaded only under a parent
// this console has, a changed one only when loaded here, a deleted one leaves the maps, and the
// monitor tree hears of each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/client_update_handlers.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_records.h"
#include "console/core/state_change_thread.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "data_server_fixture.h"
#include "platform/display.h"
#include "platform/wnd.h"

namespace client_object_changes_test {

// Stands in for the monitor tree's window and records what is sent to it. Messages from 2170 to
// 2189 are kept with their lParam in the order of arrival, and everything still goes on to the
// base class.
class TreeWnd : public CWnd {
public:
    // The second value is a node's address kept as a plain number. The tests compare it and never
    // follow it, since the node of a removed object may be gone.
    std::vector<std::pair<UINT, LPARAM>> got;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= 2170 && message < 2190) got.emplace_back(message, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // A popup without a parent that is never shown. It exists only to have a handle to which
    // messages can be posted.
    bool Make() {
        return CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
    }
};

// Gives a document two loaded objects, the group "1" and the device "1.SD.1", and feeds it
// announcements as if another console had made the change. Each test then looks at two results:
// which objects the document knows, and which messages reached the tree window.
class ClientObjectChangesTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        InitViewEventBus();
        document_ = std::make_unique<CHqDataDocoment>();
        document_->GetLoadContext().server = server;
        // This console has loaded the top group and the first device.
        root_ = Load("1");
        document_->SetRootObject(*root_);
        device_ = Load("1.SD.1");
        // Only this device is registered. "1.SD.2" is not, so objects below it have no loaded
        // parent here.
        document_->RegisterCommObj(*device_);
        ASSERT_TRUE(tree_.Make());
        // The window must exist before this call, because its handle is what gets registered.
        RegisterViewWindow(kViewCodeMonitorTree, tree_.m_hWnd);
    }
    void TearDown() override {
        // The window goes first, then the bus is initialised again, so the document is taken down
        // with no registered window left to notify.
        tree_.DestroyWindow();
        InitViewEventBus();
        document_.reset();
        DataServerFixture::TearDown();
    }
    CCommObj* Load(const std::string& id) {
        auto object = std::make_unique<CCommObj>(server, 8121, document_->GetClientGuid());
        object->LoadFromTree(server.c_str(), id.c_str(), 0);
        // Ownership moves to the document and the caller gets a plain pointer, valid only while
        // the document keeps the object. Making it known by its id is a separate step in SetUp.
        return document_->KeepCommObj(std::move(object));
    }
    // The operations used here are 1 for added, 2 for changed and 3 for deleted.
    void Announce(const std::string& id, int operation) {
        auto* record = new ClientUpdateRecord();
        record->Init();
        record->SetKind(1);
        // The key text ends each id with a semicolon: "1.SD.1" is sent as "1.SD.1;".
        record->SetKey(id + ";");
        record->SetOperation(operation);
        // The record is handed over to the document and is not deleted here.
        document_->AddMultiClientObj(record);
        // Posted messages reach the tree window only when they are dispatched. Emptying the queue
        // here means `got` is up to date when Announce returns.
        MSG msg{};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
    bool Known(const std::string& id) const {
        CCommObj* object = nullptr;
        // FindCommObj answers 0 when it finds the object.
        return document_->FindCommObj(id, object) == 0;
    }

    // Declared before the window, so it is constructed first and destroyed last.
    tarvex::display::HeadlessDisplay display_;
    std::unique_ptr<CHqDataDocoment> document_;
    CCommObj* root_ = nullptr;
    CCommObj* device_ = nullptr;
    TreeWnd tree_;
};

TEST_F(ClientObjectChangesTest, AnAddedObjectIsLoadedOnlyBelowALoadedParent) {
    Announce("1.SD.1.SubMonitor.Ping_1", 1);
    ASSERT_TRUE(Known("1.SD.1.SubMonitor.Ping_1"));
    TreeData* node = document_->LookupTreeData("1.SD.1.SubMonitor.Ping_1");
    ASSERT_NE(node, nullptr);
    // The new node hangs below the device's node, not just in the map of objects.
    EXPECT_EQ(node->m_pParent, document_->LookupTreeData("1.SD.1"));
    ASSERT_EQ(tree_.got.size(), 1u);
    EXPECT_EQ(tree_.got[0].first, kMsgTreeObjectAdded);
    EXPECT_EQ(tree_.got[0].second, reinterpret_cast<LPARAM>(node));

    // Its parent is not loaded here: ignored. Announced twice: loaded once.
    Announce("1.SD.2.SubMonitor.Ping_1", 1);
    EXPECT_FALSE(Known("1.SD.2.SubMonitor.Ping_1"));
    CCommObj* first = nullptr;
    document_->FindCommObj("1.SD.1.SubMonitor.Ping_1", first);
    Announce("1.SD.1.SubMonitor.Ping_1", 1);
    CCommObj* again = nullptr;
    document_->FindCommObj("1.SD.1.SubMonitor.Ping_1", again);
    // The same address shows that the second announcement did not replace the object, and the
    // unchanged count that the tree was not told twice.
    EXPECT_EQ(first, again);
    EXPECT_EQ(tree_.got.size(), 1u);
}

TEST_F(ClientObjectChangesTest, ChangesAndDeletionsTouchOnlyLoadedObjects) {
    Announce("1.SD.1.SubMonitor.Cpu_1", 2);  // not loaded here: ignored
    EXPECT_FALSE(Known("1.SD.1.SubMonitor.Cpu_1"));
    EXPECT_TRUE(tree_.got.empty());

    Announce("1.SD.1.SubMonitor.Cpu_1", 1);
    Announce("1.SD.1.SubMonitor.Cpu_1", 2);
    ASSERT_EQ(tree_.got.size(), 2u);
    // Entry 0 is the message for the addition, so the change is entry 1.
    EXPECT_EQ(tree_.got[1].first, kMsgTreeObjectChanged);
    CCommObj* cpu = nullptr;
    ASSERT_EQ(document_->FindCommObj("1.SD.1.SubMonitor.Cpu_1", cpu), 0);
    EXPECT_EQ(tree_.got[1].second,
              reinterpret_cast<LPARAM>(document_->LookupTreeData("1.SD.1.SubMonitor.Cpu_1")));

    // The address is fetched before the deletion, because afterwards the lookup could no longer
    // give it for the comparison below.
    TreeData* node = document_->LookupTreeData("1.SD.1.SubMonitor.Cpu_1");
    Announce("1.SD.1.SubMonitor.Cpu_1", 3);
    EXPECT_FALSE(Known("1.SD.1.SubMonitor.Cpu_1"));
    ASSERT_EQ(tree_.got.size(), 3u);
    EXPECT_EQ(tree_.got[2].first, kMsgTreeObjectRemoved);
    EXPECT_EQ(tree_.got[2].second, reinterpret_cast<LPARAM>(node));
    Announce("1.SD.1.SubMonitor.Cpu_1", 3);  // gone already: nothing
    EXPECT_EQ(tree_.got.size(), 3u);
}

}  // namespace client_object_changes_test

// The sample administrator end to end against the stand-ins, logged in through the user check:
// the document opens every view collection, adds and saves a view of each kind, and a reload
// finds them as saved; the group tree loads, a device is pasted into a group and a self-get job
// fetches the new device's properties from its task server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/core/document_collections.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/self_get_property.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/entity_tree.h"
#include "console/data/hqu_cluster.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/pair_data.h"
#include "console/data/web_handle_pool.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "login_fixture.h"
#include "platform/display.h"
#include "platform/wnd.h"
#include "standins/hqu_server.h"
#include "testing/test_paths.h"

namespace {

class ViewsIntegrationTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        standins::HqUServerOptions options;
        options.data_port = port_;
        options.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
        hqu_ = std::make_unique<standins::HqUServer>(options);
        std::string error;
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        SetHqUPortAndTimeout(hqu_->port(), 5);
    }
    void TearDown() override {
        DestroyKeyPoolRegistry();
        hqu_.reset();
        LoginFixture::TearDown();
    }
    std::unique_ptr<standins::HqUServer> hqu_;
};

TEST_F(ViewsIntegrationTest, AdministratorOpensEveryCollectionAndSavesAViewOfEachKind) {
    CUser admin;
    ASSERT_EQ(CheckUserOnServer(admin, "admin", "admin", server, webPort_, 0), kUserCheckPassed);
    host_.serverAddress = server;
    host_.userId = std::to_string(admin.m_nId);
    ASSERT_EQ(host_.userId, "1");

    CHqDataDocoment document;
    ManageViewList* manage = document.GetManageViews(FALSE);
    MonitorViewList* monitor = document.GetMonitorViews(FALSE);
    MyViewList* mine = document.GetMyViews(FALSE);
    CHandtailorSet* hand = document.GetHandtailorData(FALSE);
    ASSERT_TRUE(manage && monitor && mine && hand);
    ASSERT_NE(document.GetHqUObject(), nullptr);
    ASSERT_NE(document.GetMonitorRecord(), nullptr);
    ASSERT_NE(document.GetPassiveLogRecord(), nullptr);
    ASSERT_EQ(document.GetPollingServers()->size(), 3u);  // the sample registry's TS1-TS3
    ASSERT_EQ(manage->size(), 1u);
    ASSERT_EQ(monitor->size(), 1u);
    ASSERT_EQ(mine->m_views.size(), 2u);
    ASSERT_EQ(hand->m_views.size(), 1u);

    // A view of each kind, added and then saved changed.
    ViewGroupData group;
    group.zqLable = "Night shift";
    group.members = {"1.SD.1"};
    ASSERT_TRUE(AddManageView(server, group));
    group.members.push_back("1.SD.4");
    ASSERT_TRUE(SaveManageView(server, group));

    MonitorGroupData checks;
    checks.zqLable = "Pings";
    ASSERT_TRUE(AddMonitorView(server, checks));
    checks.members = {"1.SD.1.SubMonitor.Ping_1", "1.SD.2.SubMonitor.Ping_1"};
    ASSERT_TRUE(SaveMonitorView(server, checks));

    HqMyView view;
    view.m_strUserId = mine->m_strUserId;
    view.m_strLabel = "Overview";
    view.m_nWindowStyle = 2;
    {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", server), 1);
        ASSERT_EQ(AddMyView(view, lease.Key(), server), 2);
    }
    auto pane = std::make_unique<MyViewWindow>();
    pane->m_nViewType = 2;
    pane->m_nViewId = group.zqId;
    pane->m_nWindowNum = 0;
    view.m_windows.push_back(std::move(pane));
    ASSERT_EQ(SaveMyView(view, server), 2);

    CHandtailorReport report;
    report.m_strLabel = "Trends";
    ASSERT_TRUE(AddHandtailorReport(report, server));
    report.m_nInterval = 90;
    {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", server), 1);
        ASSERT_TRUE(SaveHandtailorReport(report, lease.Key()));
    }

    // Reloaded, the collections hold what was saved.
    manage = document.GetManageViews(TRUE);
    ASSERT_EQ(manage->size(), 2u);
    EXPECT_EQ(manage->back()->zqLable, "Night shift");
    EXPECT_EQ(manage->back()->members.size(), 2u);
    monitor = document.GetMonitorViews(TRUE);
    ASSERT_EQ(monitor->size(), 2u);
    EXPECT_EQ(monitor->back()->members.size(), 2u);
    ASSERT_EQ(document.GetMyViews(TRUE), mine);
    HqMyView* found = nullptr;
    ASSERT_TRUE(FindMyViewByNumber(*mine, 2, found));
    ASSERT_EQ(found->m_windows.size(), 1u);
    EXPECT_EQ(found->m_windows.front()->m_nViewId, group.zqId);
    ASSERT_EQ(document.GetHandtailorData(TRUE), hand);
    ASSERT_EQ(hand->m_views.size(), 2u);
    EXPECT_EQ(hand->m_views.back()->m_strLabel, "Trends");
    EXPECT_EQ(hand->m_views.back()->m_nInterval, 90);
}

// A window that keeps what the self-get jobs it asked for report (and frees the texts).
class JobDoneWnd : public CWnd {
public:
    std::vector<std::string> texts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kSelfGetDoneMessage) {
            char* text = reinterpret_cast<char*>(lParam);
            texts.push_back(text != nullptr ? text : "<null>");
            std::free(text);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ViewsIntegrationTest, AdministratorLoadsTheGroupTreePastesADeviceAndFetchesItsProperties) {
    LoadCipherpad();
    CUser admin;
    ASSERT_EQ(CheckUserOnServer(admin, "admin", "admin", server, webPort_, 0), kUserCheckPassed);
    host_.serverAddress = server;
    host_.webPort = webPort_;
    host_.userId = std::to_string(admin.m_nId);

    // The group tree below the administrators' group, with its accounts.
    admin.Load(false);
    const CUserGroupTree& tree = admin.m_groupTree;
    ASSERT_TRUE(tree.IsLoaded());
    ASSERT_NE(tree.FindGroup("UG"), nullptr);
    ASSERT_NE(tree.FindGroup("UG.1"), nullptr);
    EXPECT_EQ(tree.FindGroup("UG.1")->m_strParentKey, "UG");
    EXPECT_EQ(tree.m_users.count(1), 1u);

    // The device names its task server, so the pasted copy does too.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQSE", "1.SD.1", key, 0x28), 1);
    ASSERT_TRUE(PutKeyPropertyString("zq_fixtsserver", server, key));
    CloseCTHandle(key);

    // The objects the paste works on, as the monitor loader files them.
    InitWebHandlePool();
    CreateWebHandles();
    CHqDataDocoment document;
    std::vector<std::unique_ptr<CCommObj>> objects;
    for (const char* id : {"1", "1.SG.1", "1.SD.1", "1.SD.1.SubMonitor.Ping_1",
                           "1.SD.1.SubMonitor.Cpu_1", "1.SD.1.SubMonitor.Memory_1"}) {
        objects.push_back(std::make_unique<CCommObj>(server, webPort_, document.GetClientGuid()));
        ASSERT_EQ(objects.back()->LoadFromTree(server.c_str(), id, 0), 1) << id;
        document.RegisterCommObj(*objects.back());
    }
    document.LookupTreeData("1.SD.1")->m_nState = 3;
    TreeData* pasted =
        document.PasteDevice(document.LookupTreeData("1.SD.1"), document.LookupTreeData("1.SG.1"));
    ASSERT_NE(pasted, nullptr);
    const std::string id = pasted->GetId().str();
    EXPECT_EQ(pasted->m_pParent, document.LookupTreeData("1.SG.1"));
    EXPECT_EQ(pasted->m_nState.load(), 3);
    // Its five monitors: Ping, Cpu, Memory and the two interface monitors.
    EXPECT_EQ(pasted->m_lstChildren.View().size(), 5u);
    CCommObj* device = nullptr;
    ASSERT_EQ(document.FindCommObj(id, device), 0);
    EXPECT_EQ(device->GetPropByName("zq_fixtsserver").str(), server);

    // A self-get job on the new device, answered by its task server's TalkWithQueue page.
    host_.single = true;
    tarvex::display::HeadlessDisplay display;
    JobDoneWnd window;
    ASSERT_TRUE(window.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    auto* job = new PropertyFetchJob;
    job->m_pObject = device;
    job->m_pWindow = &window;
    job->m_pDocument = &document;
    job->m_pFunctions = new std::list<PairData>{{"SelfGet.dll", "GetBaseInfo"}};
    EXPECT_EQ(SelfGetPropertyThreadProc(job), 0u);
    host_.single = false;
    // The report is posted: delivered once this thread looks at its queue.
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessage(&msg);
    EXPECT_EQ(window.texts, (std::vector<std::string>{"<null>"}));
    EntityTreeNode* node =
        EntityTreeNode::FindPath(*device->Parts().m_deviceData, "Auto\\BaseInfo");
    ASSERT_NE(node, nullptr);
    std::string vendor;
    EXPECT_TRUE(EntityTreeNode::GetProp(*node, "Vendor", vendor));
    EXPECT_EQ(vendor, "Tarvex");
    bool saved = false;
    for (const standins::RequestLogEntry& entry : web_->log().Entries())
        saved = saved || (entry.request == "SaveDeviceProperty" && entry.status == 1);
    EXPECT_TRUE(saved);
    window.DestroyWindow();
    FreeWebHandlePool();
}

}  // namespace

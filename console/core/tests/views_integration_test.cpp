// The views of the sample administrator end to end: logged in through the user check against
// the stand-ins, the document opens every view collection, adds and saves a view of each kind,
// and a reload finds them as saved.
#include <gtest/gtest.h>

#include <memory>

#include "console/core/document_collections.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "console/data/hqu_cluster.h"
#include "console/data/key_handle_pool.h"
#include "hubclient/hubclient.h"
#include "login_fixture.h"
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
    ASSERT_EQ(document.GetPollingServers()->size(), 1u);
    ASSERT_EQ(manage->size(), 1u);
    ASSERT_EQ(monitor->size(), 1u);
    ASSERT_EQ(mine->m_views.size(), 1u);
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
        ASSERT_EQ(AddMyView(view, lease.Key(), server), 1);
    }
    auto pane = std::make_unique<MyViewWindow>();
    pane->m_nViewType = 2;
    pane->m_nViewId = group.zqId;
    pane->m_nWindowNum = 0;
    view.m_windows.push_back(std::move(pane));
    ASSERT_EQ(SaveMyView(view, server), 1);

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
    ASSERT_TRUE(FindMyViewByNumber(*mine, 1, found));
    ASSERT_EQ(found->m_windows.size(), 1u);
    EXPECT_EQ(found->m_windows.front()->m_nViewId, group.zqId);
    ASSERT_EQ(document.GetHandtailorData(TRUE), hand);
    ASSERT_EQ(hand->m_views.size(), 2u);
    EXPECT_EQ(hand->m_views.back()->m_strLabel, "Trends");
    EXPECT_EQ(hand->m_views.back()->m_nInterval, 90);
}

}  // namespace
